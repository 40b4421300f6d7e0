// The installed tree runs on its own: the host program finds data/app.so
// beside itself, the library finds the web view's plugin in the qml folder
// beside it, and the plugin finds the library, all by paths relative to the
// installed files. Nothing is found through the build tree, the current
// folder or a variable the user did not set: the client starts from a
// folder of its own with a bare environment, and the test reads which files
// the running client mapped.
#include "demo/demo.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::await;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

const QString buildDir = QStringLiteral(VELK_BUILD_DIR);
const QString sourceDir = QStringLiteral(VELK_SOURCE_DIR);

QString run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
    }
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

/// The dynamic section's run paths of an installed file ("" when none).
QString runPaths(const QString &file)
{
    int code = 0;
    const QString out = run(QStringLiteral("readelf"), { QStringLiteral("-d"), file }, &code);
    QStringList paths;
    const QRegularExpression path(QStringLiteral(R"(\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\])"));
    for (auto it = path.globalMatch(out); it.hasNext();)
        paths << it.next().captured(1);
    return paths.join(QLatin1Char(';'));
}

/// The installed client, started as a user would start it.
class InstalledClient
{
public:
    InstalledClient(const QString &program, const QString &webBase, bool memoryStore, const QString &workDir)
    {
        QProcessEnvironment env;
        const QProcessEnvironment outer = QProcessEnvironment::systemEnvironment();
        // What a desktop session gives every program, and nothing that points
        // at libraries, plugins or QML modules.
        for (const char *name : { "PATH", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS", "LANG" }) {
            if (outer.contains(QString::fromLatin1(name)))
                env.insert(QString::fromLatin1(name), outer.value(QString::fromLatin1(name)));
        }
        // A runtime folder of its own: a client already running for this
        // user (the one instance per user) would take the start over.
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("VELK_WEB_BASE"), webBase);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velk.startup.frame.debug=true"));
        if (memoryStore)
            env.insert(QStringLiteral("VELK_SECURE_STORE"), QStringLiteral("memory"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(workDir);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { m_log += QString::fromUtf8(m_process.readAllStandardError()); });
        m_process.start(program, {});
    }
    ~InstalledClient()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    InstalledClient(const InstalledClient &) = delete;
    InstalledClient &operator=(const InstalledClient &) = delete;

    bool logged(const QString &text) const { return m_log.contains(text); }
    const QString &log() const { return m_log; }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    /// How the process ended, for a failure's message.
    std::string ending() const
    {
        return QStringLiteral("state %1, exit %2, error %3: %4")
            .arg(int(m_process.state()))
            .arg(m_process.exitCode())
            .arg(int(m_process.error()))
            .arg(m_process.errorString())
            .toStdString();
    }
    /// The files the running client has mapped (libraries and plugins).
    QStringList mappedFiles() const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
        QStringList files;
        if (!maps.open(QIODevice::ReadOnly))
            return files;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const int slash = line.indexOf('/');
            if (slash >= 0)
                files << QString::fromLocal8Bit(line.mid(slash));
        }
        files.removeDuplicates();
        return files;
    }

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
    QString m_log;
};

} // namespace

TEST(Install, TheInstalledTreeRunsToTheSignInPageAndAWebTab)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    int code = 0;
    const QString out = run(QStringLiteral(VELK_CMAKE_COMMAND), { QStringLiteral("--install"), buildDir, QStringLiteral("--prefix"), prefix.path() }, &code);
    ASSERT_EQ(code, 0) << out.toStdString();

    // The layout: the program with data/ beside it, and bin/velk_app.
    const QString folder = prefix.filePath(QStringLiteral(VELK_INSTALLED_PROGRAM_DIR));
    const QString data = folder + QStringLiteral("/data");
    const QString plugin = data + QStringLiteral("/qml/Velk/Features/WebView");
    for (const QString &file : { folder + QStringLiteral("/velk_app"), data + QStringLiteral("/app.so"), data + QStringLiteral("/libapp.so"),
             plugin + QStringLiteral("/qmldir"), plugin + QStringLiteral("/libvelk_feature_webviewplugin.so"),
             plugin + QStringLiteral("/libvelk_feature_webview.so"), prefix.filePath(QStringLiteral("bin/velk_app")) })
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/engine_assets")).isDir());
    EXPECT_EQ(
        QFileInfo(prefix.filePath(QStringLiteral("bin/velk_app"))).canonicalFilePath(), QFileInfo(folder + QStringLiteral("/velk_app")).canonicalFilePath());
    // No installed file looks for anything in the build or the sources.
    for (const QString &file : { folder + QStringLiteral("/velk_app"), data + QStringLiteral("/libapp.so"),
             plugin + QStringLiteral("/libvelk_feature_webviewplugin.so"), plugin + QStringLiteral("/libvelk_feature_webview.so") }) {
        const QString paths = runPaths(file);
        EXPECT_FALSE(paths.contains(buildDir) || paths.contains(sourceDir)) << file.toStdString() << ": " << paths.toStdString();
    }
    EXPECT_EQ(runPaths(plugin + QStringLiteral("/libvelk_feature_webviewplugin.so")), QStringLiteral("$ORIGIN:$ORIGIN/../../../.."));

    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    school::demo::installDemo(server);
    const QString webBase = server.baseUrl().toString();
    QTemporaryDir elsewhere;
    const QString program = prefix.filePath(QStringLiteral("bin/velk_app"));

    // A first start: the sign-in page.
    {
        InstalledClient client(program, webBase, true, elsewhere.path());
        ASSERT_TRUE(waitUntil([&] { return client.logged(QStringLiteral("first frame: page=sign-in")) || !client.running(); }, std::chrono::seconds(60)))
            << client.log().toStdString();
        ASSERT_TRUE(client.logged(QStringLiteral("first frame: page=sign-in")))
            << "the client ended (" << client.ending() << "): " << client.log().toStdString();
    }

    // A deputy saved on this machine: the start resumes the account and
    // opens the web-application tab, whose view loads the school's page
    // through the plugin in the installed qml folder.
    {
        StateContainerOptions options;
        options.apiBase = server.apiBase();
        options.probe.endpoints = { server.baseUrl() };
        StateContainer saving(std::move(options));
        ASSERT_TRUE(await(saving.authProvider()->login(QStringLiteral("d200"), QStringLiteral("1234"))));
    }
    InstalledClient client(program, webBase, false, elsewhere.path());
    const auto webPageLoaded = [&] {
        for (const school::RecordedRequest &r : server.requests())
            if (r.method == "GET" && r.path == QStringLiteral("/weblogin.php"))
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil([&] { return webPageLoaded() || !client.running(); }, std::chrono::seconds(90))) << client.log().toStdString();
    ASSERT_TRUE(webPageLoaded()) << client.log().toStdString();
    const QStringList mapped = client.mappedFiles();
    const auto mappedLike = [&](const QString &name) { return std::find_if(mapped.begin(), mapped.end(), [&](const QString &f) { return f.endsWith(name); }); };
    const auto webPlugin = mappedLike(QStringLiteral("/libvelk_feature_webviewplugin.so"));
    ASSERT_NE(webPlugin, mapped.end()) << mapped.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(webPlugin->startsWith(prefix.path())) << webPlugin->toStdString();
    const auto library = mappedLike(QStringLiteral("/libapp.so"));
    ASSERT_NE(library, mapped.end());
    EXPECT_TRUE(library->startsWith(prefix.path())) << library->toStdString();
    for (const QString &file : mapped)
        EXPECT_FALSE(file.startsWith(buildDir + QLatin1Char('/')) || file.startsWith(sourceDir + QLatin1Char('/'))) << file.toStdString();
}
