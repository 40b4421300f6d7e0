#pragma once

#include "core/network/apiexception.h"
#include "core/network/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace velk
{

namespace detail
{
struct Verdict;
}

/// Per-phase limits of one exchange. Qt has a single transfer time-out, so
/// the client runs its own timers and knows which phase ran out.
struct ApiTimeouts {
    std::chrono::milliseconds connect { 20000 };
    std::chrono::milliseconds send { 20000 };
    std::chrono::milliseconds receive { 40000 };
    std::chrono::milliseconds uploadSend { 600000 };
    std::chrono::milliseconds uploadReceive { 120000 };
    /// The whole of one exchange without a file, however steadily the answer
    /// trickles in (the receive limit restarts on every chunk): far above
    /// any real reply.
    std::chrono::milliseconds exchange { 90000 };
};

/// Lets a caller abort a running transfer. Cheap to copy; all copies share
/// one flag.
class CancelToken
{
public:
    CancelToken();
    void cancel() const;
    bool isCancelled() const;
    /// Runs `callback` on cancel (at once if already cancelled). One listener at a time.
    void onCancel(std::function<void()> callback) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

/// A file to upload that cannot be opened; raised before anything is sent.
class UploadFileError : public std::runtime_error
{
public:
    UploadFileError(const QString &path, const QString &reason)
        : std::runtime_error(("cannot open " + path + ": " + reason).toStdString())
        , m_path(path)
    {
    }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

/// Whether a Content-Type names JSON: application/json, text/json or a
/// "+json" subtype, parameters allowed, any case.
bool isJsonContentType(const QByteArray &contentType);

struct CallOptions {
    bool auth = true;
    Json body = Json::object();
    /// Sent instead of the session's token; an empty text sends no token.
    std::optional<QString> overrideToken;
    /// Whether an unauthorized reply may sign the user out.
    bool retryOn401 = true;
    std::optional<CancelToken> cancel;
};

/// The one client of the school's server: every request is a POST of JSON
/// to the API base plus a script name, judged in one place.
class ApiClient : public QObject
{
    Q_OBJECT
public:
    using TokenSource = std::function<std::optional<QString>()>;
    /// Called with the token that the failed request carried (none when it
    /// carried none), so that the session controller can ignore replies to
    /// an older session.
    using UnauthorizedHook = std::function<QCoro::Task<void>(std::optional<QString> sentToken)>;
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    /// Turns a successful reply's `data` into what the caller keeps. It runs
    /// where the reply was decoded, a worker thread for a long reply, so it
    /// must touch nothing but its argument.
    using Convert = std::function<QVariant(const Json &data)>;

    /// `apiBase` defaults to the active brand's API base.
    explicit ApiClient(QObject *parent = nullptr, QUrl apiBase = {}, ApiTimeouts timeouts = {});
    ~ApiClient() override;

    void configure(UnauthorizedHook onUnauthorized, TokenSource tokenSource);

    /// Posts {"action": action, ...body} to apiBase + script; returns the
    /// reply's `data` map or throws ApiException.
    QCoro::Task<Json> call(QString script, QString action, CallOptions options);
    /// The same with the default options. An overload and not a default
    /// argument: GCC 12 destroys a defaulted argument of a coroutine call
    /// wrongly when the coroutine's frame goes away.
    QCoro::Task<Json> call(QString script, QString action);
    /// The same, handing back `convert(data)`: a long reply is decoded, judged
    /// and converted off the calling thread, and its JSON never comes back to
    /// it, so a list of thousands holds the window for none of that.
    QCoro::Task<QVariant> call(QString script, QString action, CallOptions options, Convert convert);

    /// Posts a multipart form (action=upload, the fields in order, then the
    /// file part when `filePath` is not empty) to classroom.php. Throws
    /// UploadFileError, before sending, when the file cannot be opened; a
    /// cancel fails with code "cancelled". Never runs the unauthorized hook.
    QCoro::Task<Json> upload(std::vector<std::pair<QString, QString>> fields, QString filePath, QString fileName, CancelToken cancel, Progress progress);
    /// The same without a progress callback (an overload, as for `call`).
    QCoro::Task<Json> upload(std::vector<std::pair<QString, QString>> fields, QString filePath, QString fileName, CancelToken cancel);

    /// The most of one reply that is read: far above any real answer (the
    /// largest, a full dashboard, is about 1 MB). A JSON reply beyond it is
    /// a bad response; reading stops there.
    static constexpr qint64 maxReplyBytes = qint64(4) * 1024 * 1024;
    /// Replies shorter than this are decoded where they arrive: a worker
    /// thread would only add its hand-over to a few milliseconds of work.
    /// Longer ones (a dashboard with long lists) take the window's thread
    /// for most of a second in a debug build, and go to a worker.
    static constexpr qsizetype inlineDecodeBytes = qsizetype(64) * 1024;

    QUrl apiBase() const { return m_apiBase; }
    const ApiTimeouts &timeouts() const { return m_timeouts; }

private:
    QCoro::Task<std::shared_ptr<detail::Verdict>> post(QString script, QString action, CallOptions options, Convert convert);
    QUrl scriptUrl(const QString &script) const;
    std::optional<QString> sessionToken() const;

    QNetworkAccessManager *m_http;
    QUrl m_apiBase;
    ApiTimeouts m_timeouts;
    UnauthorizedHook m_onUnauthorized;
    TokenSource m_tokenSource;
};

} // namespace velk
