/*
 * Gives QML tests a backend object that runs a demo school server and builds a state container for
 * each test. prepare() sets per-test switches (offline, update, saved account, refused sign-in),
 * registers a new container with the engine, and points the single web session at that container's
 * auth. The other methods let QML change server replies, create files and pictures, and read back
 * recorded requests, opened URLs and the process's memory use. installTestServices puts the
 * backend and the image providers on an engine.
 */
#include "testservices.h"

#include "core/services/websessionhost.h"
#include "core/storage/accountstore.h"
#include "core/storage/securestore.h"
#include "core/widgets/basics/kitimages.h"
#include "core/widgets/media/networkimages.h"
#include "demo/demo.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/bidilayout.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <vector>

namespace velk::test
{

namespace
{

using school::RecordedRequest;
using school::Reply;

// Containers live to the end of the process: QML objects of an engine that
// is being torn down may still read them.
std::vector<std::unique_ptr<StateContainer>> &containers()
{
    // The vector is heap-allocated and never deleted, so no static destructor frees the containers
    // when the process exits.
    static auto *list = new std::vector<std::unique_ptr<StateContainer>>;
    return *list;
}

// Timeouts are kept short so tests fail fast. The probe goes to the server's own "probe" path,
// with each probe (800 ms) allowed less time than the whole probe (1200 ms).
StateContainerOptions optionsFor(const school::SchoolServer &server)
{
    StateContainerOptions options;
    options.secureStore = std::make_unique<MemorySecureStore>();
    options.apiBase = server.apiBase();
    options.apiTimeouts.connect = std::chrono::milliseconds(3000);
    options.apiTimeouts.send = std::chrono::milliseconds(3000);
    options.apiTimeouts.receive = std::chrono::milliseconds(5000);
    options.probe.endpoints = { server.baseUrl().resolved(QUrl(QStringLiteral("probe"))) };
    options.probe.perProbe = std::chrono::milliseconds(800);
    options.probe.overall = std::chrono::milliseconds(1200);
    options.auth.restoreLimit = std::chrono::milliseconds(5000);
    return options;
}

} // namespace

TestBackend::TestBackend(QQmlEngine &engine)
    : QObject(&engine)
    , m_engine(engine)
    , m_server(std::make_unique<school::SchoolServer>())
    , m_opener(*this)
{
    // The server starts and gets the demo before the probe handler is added; prepare({}) then sets
    // every switch to its default and registers the first container.
    m_server->start();
    m_demo = school::demo::installDemo(*m_server);
    m_server->setGetHandler(
        QStringLiteral("/probe"), [this](const RecordedRequest &) { return m_offline ? Reply::raw(503, {}, {}) : Reply::raw(204, {}, {}); });
    prepare({});
}

TestBackend::~TestBackend() = default;

QString TestBackend::apiBase() const
{
    return m_server->apiBase().toString();
}

// Returns false, without registering a new container, if the saved-account sign-in fails.
bool TestBackend::prepare(const QVariantMap &options)
{
    setOffline(options.value(QStringLiteral("offline")).toBool());
    setUpdate(options.value(QStringLiteral("update")).toString());
    // A hostile switch lasts until the next test prepares.
    m_server->clearFaults();

    StateContainerOptions built = optionsFor(*m_server);
    const QString saved = options.value(QStringLiteral("savedAccount")).toString();
    if (!saved.isEmpty()) {
        // Sign in once with a container of its own, then give the new one
        // a store holding what that sign-in saved.
        containers().push_back(std::make_unique<StateContainer>(optionsFor(*m_server)));
        StateContainer &first = *containers().back();
        // Every demo sign-in here uses the password "1234".
        if (!await(first.authProvider()->login(saved, QStringLiteral("1234"))))
            return false;
        const QList<SavedAccount> accounts = await(first.accountStoreProvider().accounts());
        AccountStore copy(*built.secureStore);
        // The accounts are written into the new container's secure store before that store is
        // moved into its container.
        for (const SavedAccount &account : accounts)
            await(copy.upsert(account, true));
    }
    if (options.value(QStringLiteral("refuseSignIn")).toBool())
        setRefuseSignIn(true);
    containers().push_back(std::make_unique<StateContainer>(std::move(built)));
    containers().back()->registerWithQml(m_engine);
    // One web session per engine, as in the application: its profiles are
    // made once and serve every state the file prepares.
    if (!m_web) {
        m_web = WebSessionHost::install(m_engine, containers().back()->authProvider(), &m_opener);
    } else {
        m_web->setAuth(containers().back()->authProvider());
    }
    // Opened URLs and recorded requests are cleared last, so the sign-in above does not count
    // toward a test's request totals.
    m_opened.clear();
    m_server->clearRequests();
    return true;
}

void TestBackend::setFeature(const QString &name, bool on)
{
    // The demo's feature map is keyed by the UTF-8 name, so any name is accepted and added if
    // missing.
    m_demo->features[name.toStdString()] = on;
}

void TestBackend::setRefuseSignIn(bool refuse)
{
    // Each file has a server of its own: the refusal is never taken back.
    if (!refuse)
        return;
    m_server->setReply(
        QStringLiteral("auth.php"), QStringLiteral("token_login"), Reply::fail(QStringLiteral("نشست شما منقضی شده است"), QStringLiteral("invalid_token"), 401));
    m_server->setReply(QStringLiteral("auth.php"), QStringLiteral("login"),
        Reply::fail(QStringLiteral("نام کاربری یا رمز عبور اشتباه است"), QStringLiteral("invalid_credentials")));
}

bool TestBackend::setFault(const QString &script, const QString &action, const QString &name)
{
    school::FaultOptions options;
    // The fault's location is built from the script name; what it does with it is up to the
    // server's fault handling.
    options.location = QStringLiteral("http://127.0.0.1:9/api/") + script;
    return m_server->setFault(script, action, name, options);
}

void TestBackend::servePictures(int width, int height, int count)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x2f, 0x5b, 0xea));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded once, and the same bytes are served at /pictures/0.png up to
    // /pictures/(count-1).png.
    image.save(&buffer, "PNG");
    for (int i = 0; i < count; ++i)
        m_server->setGet(QStringLiteral("/pictures/%1.png").arg(i), Reply::raw(200, "image/png", png));
}

namespace
{

// A "Name:   1234 kB" line of /proc/self/status, in MiB.
double statusMiB(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // For example, "VmRSS:   2048 kB" has its name and colon cut off and is trimmed to "2048 kB";
    // the first word then gives 2048 / 1024 = 2.0. The function returns 0 when the file cannot be
    // opened or the line is missing.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

double TestBackend::residentMiB() const
{
    return statusMiB("VmRSS");
}

double TestBackend::peakMiB() const
{
    return statusMiB("VmHWM");
}

void TestBackend::resetPeakMemory()
{
    // Writing 5 sets the peak back to the resident size now.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void TestBackend::clearFaults()
{
    m_server->clearFaults();
}

void TestBackend::setOffline(bool offline)
{
    m_offline = offline;
}

void TestBackend::setUpdate(const QString &kind)
{
    if (kind.isEmpty()) {
        m_server->setReply(QStringLiteral("settings.php"), QStringLiteral("app_update"), Reply::ok({ { "has_update", false }, { "force_update", false } }));
        return;
    }
    // An empty kind means no update. "forced" sets a forced update, and any other non-empty kind
    // sets an optional one with an empty URL.
    const bool forced = kind == QStringLiteral("forced");
    m_server->setReply(
        QStringLiteral("settings.php"), QStringLiteral("app_update"), Reply::ok({ { "has_update", true }, { "force_update", forced }, { "update_url", "" } }));
}

bool TestBackend::signIn(const QString &username)
{
    // Signs in through the newest container, which is the one prepare() last registered with QML.
    return await(containers().back()->authProvider()->login(username, QStringLiteral("1234")));
}

void TestBackend::clearWebSession()
{
    await(containers().back()->authProvider()->clearWebSession());
}

QString TestBackend::webBase() const
{
    return m_server->baseUrl().toString();
}

QStringList TestBackend::requestLog() const
{
    QStringList log;
    for (const RecordedRequest &request : m_server->requests())
        log.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    return log;
}

QStringList TestBackend::openedUrls() const
{
    return m_opened;
}

bool TestBackend::readsRightToLeft(QObject *textItem, const QStringList &parts) const
{
    if (!textItem)
        return false;
    // Uses the item's own text and font; a null item gives false.
    return test::readsRightToLeft(textItem->property("text").toString(), parts, textItem->property("font").value<QFont>());
}

bool TestBackend::RecordingOpener::openUrl(const QUrl &url)
{
    // Records the URL and reports success without opening anything.
    m_owner.m_opened.append(url.toString());
    return true;
}

bool TestBackend::delayAnswers(const QString &script, const QString &action, int ms)
{
    return m_server->delayAnswers(script, action, ms);
}

void TestBackend::answerWith(const QString &script, const QString &action, const QVariantMap &data)
{
    // The map goes through compact JSON text to become the server's Json type, and the reply stays
    // in place until cleared.
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact);
    m_server->setReplyUntilCleared(script, action, Reply::ok(Json::parse(json.toStdString())));
}

QVariantMap TestBackend::lastBody(const QString &script, const QString &action) const
{
    const auto requests = m_server->requestsFor(script, action);
    // Reads only the latest matching request; if there is none, or it had no JSON body, the result
    // is an empty map.
    if (requests.empty() || !requests.back().json)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(requests.back().json->dump())).object().toVariantMap();
}

QVariantMap TestBackend::lastForm(const QString &script, const QString &action) const
{
    const auto requests = m_server->requestsFor(script, action);
    if (requests.empty() || requests.back().parts.empty())
        return {};
    QVariantMap form;
    QStringList names;
    // A file part adds "fileName" and "fileSize" rather than its own name, while other parts map
    // their name to their text; "names" keeps every part name in order.
    for (const school::FormPart &part : requests.back().parts) {
        names << QString::fromUtf8(part.name);
        if (part.hasFileName) {
            form.insert(QStringLiteral("fileName"), QString::fromUtf8(part.fileName));
            form.insert(QStringLiteral("fileSize"), part.data.size());
        } else {
            form.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.data));
        }
    }
    form.insert(QStringLiteral("names"), names);
    return form;
}

QUrl TestBackend::makeFile(const QString &name, qint64 bytes)
{
    // The temporary folder is made on first use and removed together with the backend.
    if (!m_files)
        m_files = std::make_unique<QTemporaryDir>();
    // One folder per file, so that a file dialog opened there finds it alone.
    const QString folder = m_files->filePath(QString::number(++m_fileCount));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QByteArray chunk(64 * 1024, 'v');
    // Writes in 64 KiB blocks of 'v', so 100000 bytes becomes 65536 + 34464; with a size of 0 or
    // less, the file is left empty.
    for (qint64 left = bytes; left > 0; left -= chunk.size())
        file.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    return QUrl::fromLocalFile(file.fileName());
}

int TestBackend::requestCount(const QString &script, const QString &action) const
{
    return static_cast<int>(m_server->requestsFor(script, action).size());
}

bool TestBackend::typeRegistered(const QString &uri, const QString &name) const
{
    // Looks the type up at version 1.0; a negative id means no type by that name is registered
    // under the URI.
    return qmlTypeId(uri.toUtf8().constData(), 1, 0, name.toUtf8().constData()) >= 0;
}

QString TestBackend::foreignBase()
{
    // A second server, made on first use, stands in for an outside host, and its requests are
    // counted apart from the school's.
    if (!m_foreign) {
        m_foreign = std::make_unique<school::SchoolServer>();
        m_foreign->start();
    }
    return m_foreign->baseUrl().toString();
}

int TestBackend::foreignRequestCount() const
{
    // Gives 0 if foreignBase() has never been called.
    return m_foreign ? m_foreign->requestCount() : 0;
}

void TestBackend::setUpdateNotice(const QString &kind, const QString &title, const QString &message, const QString &url)
{
    m_server->setReply(QStringLiteral("settings.php"), QStringLiteral("app_update"),
        Reply::ok({ { "has_update", true }, { "force_update", kind == QStringLiteral("forced") }, { "update_url", url.toStdString() },
            { "title", title.toStdString() }, { "message", message.toStdString() } }));
}

void TestBackend::setSignInFailure(const QString &message)
{
    // Both sign-in routes fail with the same message; the token route also gets status 401 and the
    // invalid_token code.
    m_server->setReply(QStringLiteral("auth.php"), QStringLiteral("token_login"), Reply::fail(message, QStringLiteral("invalid_token"), 401));
    m_server->setReply(QStringLiteral("auth.php"), QStringLiteral("login"), Reply::fail(message, QStringLiteral("invalid_credentials")));
}

// The backend is parented to the engine, so it is destroyed along with the engine.
void installTestServices(QQmlEngine *engine)
{
    // Every file gets its own school and state: the root window reads
    // `AppState` as soon as it loads.
    engine->rootContext()->setContextProperty(QStringLiteral("testBackend"), new TestBackend(*engine));
    // Server pictures as the client loads them, cached in a folder of this run's.
    static QTemporaryDir pictures;
    ServerImages::install(*engine, pictures.path() + QStringLiteral("/images"));
    KitImages::install(*engine);
}

} // namespace velk::test
