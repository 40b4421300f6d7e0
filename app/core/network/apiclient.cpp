#include "core/network/apiclient.h"

#include "core/brand/brandconfig.h"
#include "core/utils/displaytext.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

Q_LOGGING_CATEGORY(lcHttp, "velk.http")

namespace velk
{

struct CancelToken::State {
    bool cancelled = false;
    std::function<void()> listener;
};

CancelToken::CancelToken()
    : m_state(std::make_shared<State>())
{
}

void CancelToken::cancel() const
{
    if (m_state->cancelled)
        return;
    m_state->cancelled = true;
    if (auto listener = std::move(m_state->listener))
        listener();
}

bool CancelToken::isCancelled() const
{
    return m_state->cancelled;
}

void CancelToken::onCancel(std::function<void()> callback) const
{
    if (m_state->cancelled) {
        if (callback)
            callback();
        return;
    }
    m_state->listener = std::move(callback);
}

bool isJsonContentType(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    if (type == "application/json" || type == "text/json")
        return true;
    // application/problem+json, application/vnd.school+json, ...
    const qsizetype slash = type.indexOf('/');
    return slash > 0 && type.endsWith("+json") && type.size() > slash + 1 + 5;
}

namespace
{

enum class FailureKind { Timeout, BadCertificate, BadResponse, Cancelled, Connection, Unknown };

QString failureText(FailureKind kind)
{
    switch (kind) {
    case FailureKind::Timeout:
        return ApiTexts::timeout;
    case FailureKind::BadCertificate:
        return ApiTexts::badCertificate;
    case FailureKind::BadResponse:
        return ApiTexts::noConnection;
    case FailureKind::Cancelled:
        return ApiTexts::cancelled;
    case FailureKind::Connection:
        return ApiTexts::offline;
    case FailureKind::Unknown:
        return ApiTexts::noConnection;
    }
    return ApiTexts::noConnection;
}

FailureKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return FailureKind::Connection;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return FailureKind::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return FailureKind::BadCertificate;
    case QNetworkReply::OperationCanceledError:
        return FailureKind::Cancelled;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
        return FailureKind::BadResponse;
    default:
        return FailureKind::Unknown;
    }
}

// Errors below the HTTP layer: with one of these the exchange did not end in
// a complete answer, even if a status line was read.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError) || error == QNetworkReply::ProtocolFailure
        || (error >= QNetworkReply::ProxyConnectionRefusedError && error <= QNetworkReply::UnknownProxyError);
}

// Qt offers one time-out for a whole transfer; the client needs three
// phases, each with its own limit, and to know which one ran out.
class PhaseWatch : public QObject
{
public:
    /// `overall` 0 sets no limit on the whole exchange.
    PhaseWatch(QNetworkReply *reply, std::chrono::milliseconds connect, std::chrono::milliseconds send, std::chrono::milliseconds receive,
        std::chrono::milliseconds overall)
        : QObject(reply)
        , m_reply(reply)
        , m_send(send)
        , m_receive(receive)
    {
        m_timer.setSingleShot(true);
        auto expire = [this] {
            m_timedOut = true;
            m_reply->abort();
        };
        connect_(&m_timer, &QTimer::timeout, this, expire);
        if (overall.count() > 0) {
            m_overall.setSingleShot(true);
            connect_(&m_overall, &QTimer::timeout, this, expire);
            m_overall.start(overall);
        }
        connect_(reply, &QNetworkReply::encrypted, this, [this] { toSend(); });
        connect_(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
            if (sent > 0)
                toSend();
            if (m_phase == Phase::Send)
                m_timer.start(m_send); // each chunk written resets the send limit
        });
        connect_(reply, &QNetworkReply::requestSent, this, [this] { toReceive(); });
        connect_(reply, &QNetworkReply::metaDataChanged, this, [this] { toReceive(); });
        connect_(reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64) { toReceive(); });
        connect_(reply, &QNetworkReply::finished, this, [this] {
            m_timer.stop();
            m_overall.stop();
        });
        m_timer.start(connect);
    }

    bool timedOut() const { return m_timedOut; }

private:
    enum class Phase { Connect, Send, Receive };

    template <typename Sender, typename Signal, typename Slot> void connect_(Sender *sender, Signal signal, QObject *context, Slot slot)
    {
        QObject::connect(sender, signal, context, std::move(slot));
    }

    void toSend()
    {
        if (m_phase != Phase::Connect)
            return;
        m_phase = Phase::Send;
        m_timer.start(m_send);
    }

    void toReceive()
    {
        // Restarts on every sign of the answer, so a slow but steady reply is not cut off.
        m_phase = Phase::Receive;
        if (!m_reply->isFinished())
            m_timer.start(m_receive);
    }

    QNetworkReply *m_reply;
    std::chrono::milliseconds m_send;
    std::chrono::milliseconds m_receive;
    QTimer m_timer;
    QTimer m_overall;
    Phase m_phase = Phase::Connect;
    bool m_timedOut = false;
};

// A 3xx answer that points elsewhere. Never followed (see the constructor).
bool isRedirect(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && (reply->hasRawHeader("Location") || reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid());
}

// A header value with a control character (CR and LF above all) would end
// the header early and let the rest pass as headers of its own: such a
// value is never sent.
bool isSafeHeaderValue(const QString &value)
{
    return std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The Authorization header of `token`, or the failure raised before anything is sent.
QByteArray bearerHeader(const QString &token)
{
    if (!isSafeHeaderValue(token)) {
        qCWarning(lcHttp) << "a token with control characters was refused before sending";
        throw ApiException(ApiTexts::generic);
    }
    return "Bearer " + token.toUtf8();
}

struct Answer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

QString quoteHeaderValue(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'"', QStringLiteral("\\\""));
    quoted.remove(u'\r');
    quoted.remove(u'\n');
    return u'"' + quoted + u'"';
}

} // namespace

// What a reply came to: its data (or what the caller's conversion made of
// it) or its failure.
struct detail::Verdict {
    std::optional<Json> data;
    QVariant converted;
    std::optional<ApiException> failure;
    bool objectReply = false;
};

namespace
{

using detail::Verdict;

// Judges an answer (any HTTP status): only a JSON object whose `success` is
// the JSON value true succeeds.
Verdict judge(const Answer &answer)
{
    Verdict verdict;
    Json decoded;
    if (isJsonContentType(answer.contentType) && !answer.body.trimmed().isEmpty()) {
        bool ok = false;
        decoded = parseJson(answer.body, &ok);
        if (!ok) {
            // A body that says it is JSON but is not counts as a failed exchange.
            verdict.failure = ApiException(failureText(FailureKind::Unknown), QString(), 0);
            return verdict;
        }
    }
    if (!decoded.is_object()) {
        verdict.failure = ApiException(ApiTexts::generic, QString(), answer.status);
        return verdict;
    }
    verdict.objectReply = true;
    const Json &success = J::at(decoded, "success");
    if (success.is_boolean() && success.get<bool>()) {
        // Moved out, not copied: a reply may be megabytes.
        const auto data = decoded.find("data");
        verdict.data = data != decoded.end() && data->is_object() ? std::move(*data) : Json::object();
        return verdict;
    }
    const Json &message = J::at(decoded, "message");
    QString text = ApiTexts::generic;
    if (message.is_string()) {
        const QString given = DisplayText::fromServer(toQString(message.get_ref<const std::string &>()));
        if (!given.trimmed().isEmpty())
            text = given;
    }
    const Json &code = J::at(decoded, "code");
    verdict.failure = ApiException(text, code.is_null() ? QString() : J::str(code), answer.status);
    return verdict;
}

// Judges `reply` and converts a success's data when there is a
// conversion, which then frees the JSON where it was made.
std::shared_ptr<Verdict> judgeAndConvert(const Answer &reply, const ApiClient::Convert &conversion)
{
    auto verdict = std::make_shared<Verdict>(judge(reply));
    if (verdict->data && conversion) {
        try {
            verdict->converted = conversion(*verdict->data);
        } catch (const std::exception &) {
            verdict->failure = ApiException(ApiTexts::generic);
        }
        verdict->data.reset();
    }
    return verdict;
}

// The same on a worker thread. Not a coroutine: GCC 12 mishandles a
// lambda's captures made inside a coroutine's co_await expression.
QFuture<std::shared_ptr<Verdict>> judgedOnWorker(Answer reply, ApiClient::Convert conversion)
{
    return QtConcurrent::run([reply = std::move(reply), conversion = std::move(conversion)] { return judgeAndConvert(reply, conversion); });
}

// A long answer is judged on a worker thread, so the window keeps drawing
// while megabytes are decoded; the verdict is shared because a QFuture
// hands its result out by copy.
QCoro::Task<std::shared_ptr<Verdict>> judgeAnswer(Answer answer, ApiClient::Convert convert)
{
    if (answer.body.size() < ApiClient::inlineDecodeBytes)
        co_return judgeAndConvert(answer, convert);
    QFuture<std::shared_ptr<Verdict>> judged = judgedOnWorker(std::move(answer), std::move(convert));
    co_return co_await judged;
}

} // namespace

ApiClient::ApiClient(QObject *parent, QUrl apiBase, ApiTimeouts timeouts)
    : QObject(parent)
    , m_http(new QNetworkAccessManager(this))
    , m_apiBase(apiBase.isEmpty() ? QUrl(BrandRegistry::active().apiBase()) : std::move(apiBase))
    , m_timeouts(timeouts)
{
    // The client keeps its own per-phase limits.
    m_http->setTransferTimeout(0);
    // The server's interface has no redirects, and every request carries a
    // token or a password: a redirect is never followed (it would carry both
    // to wherever it points) and the answer is judged as a bad response.
    m_http->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ApiClient::~ApiClient() = default;

void ApiClient::configure(UnauthorizedHook onUnauthorized, TokenSource tokenSource)
{
    m_onUnauthorized = std::move(onUnauthorized);
    m_tokenSource = std::move(tokenSource);
}

QUrl ApiClient::scriptUrl(const QString &script) const
{
    QUrl base = m_apiBase;
    if (!base.path().endsWith(u'/'))
        base.setPath(base.path() + u'/');
    return base.resolved(QUrl(script, QUrl::StrictMode));
}

std::optional<QString> ApiClient::sessionToken() const
{
    if (!m_tokenSource)
        return std::nullopt;
    return m_tokenSource();
}

namespace
{

// Takes what the reply holds now, up to one byte past the cap. Never more
// than is there: QIODevice::read(n) makes a buffer of n bytes whatever
// arrived, and the body kept that 4 MiB buffer for every reply in flight.
void takeArrived(QNetworkReply *reply, QByteArray &body)
{
    const qint64 room = ApiClient::maxReplyBytes + 1 - body.size();
    const qint64 take = std::min(room, reply->bytesAvailable());
    if (take > 0)
        body.append(reply->read(take));
}

// Runs one exchange; returns the answer (any HTTP status) or throws the
// ApiException of a failure before an answer.
QCoro::Task<Answer> exchange(QNetworkReply *reply, std::optional<CancelToken> cancel, std::chrono::milliseconds connect, std::chrono::milliseconds send,
    std::chrono::milliseconds receive, std::chrono::milliseconds overall, const QString &cancelledText, const QString &cancelledCode,
    const ApiClient::Progress &progress)
{
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply, [](QNetworkReply *r) { r->deleteLater(); });
    auto *watch = new PhaseWatch(reply, connect, send, receive, overall);
    // Shared with the cancel listener, which may outlive this frame.
    auto cancelled = std::make_shared<bool>(false);
    if (progress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [progress](qint64 sent, qint64 total) {
            // Qt closes a transfer with a 0 of 0 report, which would send a progress bar back to the start.
            if (sent != 0 || total != 0)
                progress(sent, total);
        });
    if (cancel) {
        QPointer<QNetworkReply> guarded(reply);
        cancel->onCancel([guarded, cancelled] {
            *cancelled = true;
            if (guarded)
                guarded->abort();
        });
    }
    // The body is taken as it arrives, so that reading can stop at the cap
    // instead of Qt holding whatever the server sends.
    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    auto overCap = [reply, tooLarge] {
        *tooLarge = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, overCap] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > ApiClient::maxReplyBytes)
            overCap();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, tooLarge, overCap] {
        if (*tooLarge)
            return;
        takeArrived(reply, *body);
        if (body->size() > ApiClient::maxReplyBytes)
            overCap();
    });
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    if (cancel)
        cancel->onCancel({});

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (watch->timedOut())
        throw ApiException(ApiTexts::timeout);
    if (*cancelled)
        throw ApiException(cancelledText, cancelledCode);
    if (*tooLarge) {
        // Too long to be any answer of the server's: a JSON one is a bad
        // response; any other body would be ignored anyway.
        if (isJsonContentType(reply->rawHeader("Content-Type")) || !status.isValid())
            throw ApiException(failureText(FailureKind::BadResponse));
        Answer answer;
        answer.status = status.toInt();
        answer.contentType = reply->rawHeader("Content-Type");
        co_return answer;
    }
    if (error != QNetworkReply::NoError && (!status.isValid() || isTransportError(error))) {
        const FailureKind kind = kindOf(error);
        if (kind == FailureKind::Cancelled)
            throw ApiException(cancelledText, cancelledCode);
        throw ApiException(failureText(kind));
    }
    if (isRedirect(reply))
        throw ApiException(failureText(FailureKind::BadResponse));
    // 4xx and 5xx are errors to Qt but answers to this client: the body decides.
    Answer answer;
    answer.status = status.isValid() ? status.toInt() : 0;
    answer.contentType = reply->rawHeader("Content-Type");
    takeArrived(reply, *body);
    if (body->size() > ApiClient::maxReplyBytes) {
        if (isJsonContentType(answer.contentType))
            throw ApiException(failureText(FailureKind::BadResponse));
        body->clear();
    }
    answer.body = std::move(*body);
    co_return answer;
}

void logExchange(const char *method, const QString &script, const QString &action, int status, const QElapsedTimer &timer)
{
    qCInfo(lcHttp).noquote() << method << script << action << "->" << status << QStringLiteral("(%1 ms)").arg(timer.elapsed());
}

} // namespace

QCoro::Task<Json> ApiClient::call(QString script, QString action, CallOptions options)
{
    Convert keepJson;
    const std::shared_ptr<Verdict> verdict = co_await post(std::move(script), std::move(action), std::move(options), std::move(keepJson));
    co_return std::move(*verdict->data);
}

QCoro::Task<QVariant> ApiClient::call(QString script, QString action, CallOptions options, Convert convert)
{
    const std::shared_ptr<Verdict> verdict = co_await post(std::move(script), std::move(action), std::move(options), std::move(convert));
    co_return std::move(verdict->converted);
}

QCoro::Task<std::shared_ptr<Verdict>> ApiClient::post(QString script, QString action, CallOptions options, Convert convert)
{
    // {"action": ..., body members in order}; a body member named action
    // gives the value but the member stays first.
    Json payload = Json::object();
    payload["action"] = toStd(action);
    if (options.body.is_object()) {
        for (const auto &[key, value] : options.body.items())
            payload[key] = value;
    }

    std::optional<QString> token = options.overrideToken ? options.overrideToken : sessionToken();
    std::optional<QString> sentToken;
    QNetworkRequest request(scriptUrl(script));
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (options.auth && token && !token->isEmpty()) {
        request.setRawHeader("Authorization", bearerHeader(*token));
        sentToken = token;
    }

    if (options.cancel && options.cancel->isCancelled())
        throw ApiException(ApiTexts::cancelled);

    QElapsedTimer timer;
    timer.start();
    Answer answer;
    try {
        QNetworkReply *reply = m_http->post(request, dumpJson(payload));
        answer = co_await exchange(
            reply, options.cancel, m_timeouts.connect, m_timeouts.send, m_timeouts.receive, m_timeouts.exchange, ApiTexts::cancelled, QString(), {});
    } catch (const ApiException &e) {
        qCInfo(lcHttp).noquote() << "POST" << script << action << "failed:" << e.message() << QStringLiteral("(%1 ms)").arg(timer.elapsed());
        throw;
    } catch (const std::exception &) {
        throw ApiException(ApiTexts::generic);
    }
    logExchange("POST", script, action, answer.status, timer);

    // Taken before the answer is judged: the client may be gone by the time a worker has.
    const UnauthorizedHook onUnauthorized = m_onUnauthorized;
    std::shared_ptr<Verdict> verdict = co_await judgeAnswer(std::move(answer), std::move(convert));
    if (!verdict->failure)
        co_return verdict;
    if (verdict->objectReply && verdict->failure->isUnauthorized() && options.retryOn401 && options.auth && onUnauthorized) {
        // The hook's own failure replaces the server's.
        co_await onUnauthorized(sentToken);
    }
    throw *verdict->failure;
}

QCoro::Task<Json> ApiClient::call(QString script, QString action)
{
    // Not a coroutine: the options live in a named variable of this frame
    // and are moved into the coroutine's own frame.
    CallOptions options;
    return call(std::move(script), std::move(action), std::move(options));
}

QCoro::Task<Json> ApiClient::upload(std::vector<std::pair<QString, QString>> fields, QString filePath, QString fileName, CancelToken cancel)
{
    Progress progress;
    return upload(std::move(fields), std::move(filePath), std::move(fileName), std::move(cancel), std::move(progress));
}

QCoro::Task<Json> ApiClient::upload(std::vector<std::pair<QString, QString>> fields, QString filePath, QString fileName, CancelToken cancel, Progress progress)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    auto addText = [&multipart](const QString &name, const QString &value) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoteHeaderValue(name).toUtf8());
        part.setBody(value.toUtf8());
        multipart->append(part);
    };
    addText(QStringLiteral("action"), QStringLiteral("upload"));
    for (const auto &[name, value] : fields)
        addText(name, value);
    if (!filePath.isEmpty()) {
        auto *file = new QFile(filePath, multipart.get());
        if (!file->open(QIODevice::ReadOnly))
            throw UploadFileError(filePath, file->errorString());
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"file\"; filename=" + quoteHeaderValue(fileName).toUtf8());
        part.setRawHeader("Content-Type", "application/octet-stream");
        part.setBodyDevice(file);
        multipart->append(part);
    }

    QNetworkRequest request(scriptUrl(QStringLiteral("classroom.php")));
    request.setRawHeader("Accept", "application/json");
    const std::optional<QString> token = sessionToken();
    if (token && !token->isEmpty())
        request.setRawHeader("Authorization", bearerHeader(*token));

    if (cancel.isCancelled())
        throw ApiException(ApiTexts::uploadCancelled, QStringLiteral("cancelled"));

    QElapsedTimer timer;
    timer.start();
    Answer answer;
    try {
        QNetworkReply *reply = m_http->post(request, multipart.get());
        multipart.release()->setParent(reply);
        // A file may take long on a slow line; without one the form is as small as any call.
        const std::chrono::milliseconds overall = filePath.isEmpty() ? m_timeouts.exchange : std::chrono::milliseconds(0);
        answer = co_await exchange(reply, cancel, m_timeouts.connect, m_timeouts.uploadSend, m_timeouts.uploadReceive, overall, ApiTexts::uploadCancelled,
            QStringLiteral("cancelled"), progress);
    } catch (const ApiException &e) {
        qCInfo(lcHttp).noquote() << "POST classroom.php upload failed:" << e.message() << QStringLiteral("(%1 ms)").arg(timer.elapsed());
        throw;
    }
    logExchange("POST", QStringLiteral("classroom.php"), QStringLiteral("upload"), answer.status, timer);

    Convert keepJson;
    std::shared_ptr<Verdict> verdict = co_await judgeAnswer(std::move(answer), std::move(keepJson));
    if (!verdict->failure)
        co_return std::move(*verdict->data);
    throw *verdict->failure;
}

} // namespace velk
