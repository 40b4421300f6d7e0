#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

namespace velk::school
{

using Json = nlohmann::ordered_json;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

/// How an answer's bytes leave the server: whole, or in one of the broken
/// ways a real network or a hostile server produces.
enum class Delivery {
    /// Status line, headers and body at once, with a Content-Length.
    Whole,
    /// Headers at once, then the body `trickleBytes` at a time every `trickleIntervalMs`.
    Trickle,
    /// Headers with the full Content-Length, half the body, then the connection is closed.
    CloseMidBody,
    /// The connection is reset (TCP RST) before anything is answered.
    ResetBeforeAnswer,
    /// No Content-Length: the body ends when the server closes the connection.
    UntilClose,
    /// Headers with the full Content-Length, half the body, then nothing
    /// more while the connection stays open (a host stalled mid-stream).
    StallMidBody,
};

/// One answer of the server: any status, content type and bytes, sent after
/// an optional delay.
struct Reply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    int delayMs = 0;
    /// Further headers (a redirect's Location, for example).
    HeaderList headers;
    Delivery delivery = Delivery::Whole;
    int trickleBytes = 1;
    int trickleIntervalMs = 100;
    /// Answers a GET's `Range: bytes=...` with 206 and that part, as a web
    /// server does for its files (a 200 reply only).
    bool ranges = false;

    Reply &delayed(int ms)
    {
        delayMs = ms;
        return *this;
    }
    Reply &deliveredAs(Delivery how)
    {
        delivery = how;
        return *this;
    }
    Reply &trickled(int bytesPerStep, int intervalMs)
    {
        delivery = Delivery::Trickle;
        trickleBytes = bytesPerStep;
        trickleIntervalMs = intervalMs;
        return *this;
    }
    /// Serves byte ranges (see `ranges`).
    Reply &withRanges(bool on = true)
    {
        ranges = on;
        return *this;
    }
    /// Adds one response header (a Set-Cookie, a Content-Disposition, ...).
    Reply &header(const QByteArray &name, const QByteArray &value)
    {
        headers.append({ name, value });
        return *this;
    }

    static Reply json(const Json &value, int status = 200);
    /// {"success": true, "data": data}
    static Reply ok(const Json &data = Json::object(), int status = 200);
    /// {"success": false, "message": message, "code": code}; code omitted when empty.
    static Reply fail(const QString &message, const QString &code = {}, int status = 200);
    static Reply raw(int status, const QByteArray &contentType, const QByteArray &body);
    static Reply redirect(const QString &location, int status = 302);
};

/// Settings of the hostile answers below.
struct FaultOptions {
    /// Where "redirect" points (another local server standing in for a foreign host).
    QString location;
    /// The wait of "delay", in milliseconds.
    int delayMs = 5000;
    /// The pace of "trickle": bytes per step and the pause between steps.
    int trickleBytes = 1;
    int trickleIntervalMs = 200;
    /// The other host that "foreign_ticket" names.
    QString foreignBase = QStringLiteral("http://foreign.example/");
};

/// The hostile answers by name, for the fault table of the client's tests
/// and for development runs (`--fault`). Each name is one switch:
/// delay, trickle, close_mid_body, reset, wrong_content_type, invalid_json,
/// success_text, success_one, success_null, data_array, data_number,
/// deep_nesting, deep_failure, deep_body, http_<401|403|404|500|502>_json,
/// http_<401|403|404|500|502>_bare, huge_body (20 MB), until_close_huge,
/// redirect (302 to `location`), redirect_307, redirect_308,
/// stall_mid_body (half the body, then silence), ignore_range (the whole
/// body whatever range was asked), corrupt_body (the first bytes kept, the
/// rest scrambled), svg_image (an SVG picture naming a file of the
/// client's machine), no_playable_track (a video file whose only stream no
/// decoder knows), foreign_ticket (a web ticket on another host),
/// long_lists (a dashboard with 10,000 items in each list and 10,000
/// notifications in `items`: one answer for both actions).
/// None for an unknown name.
std::optional<Reply> faultReply(const QString &name, const FaultOptions &options = {});
/// The switch `name` applied to `original`, the answer of a route: the
/// switches that break the delivery (delay, trickle, close_mid_body, reset,
/// stall_mid_body, until_close_huge's ending, ignore_range, corrupt_body)
/// keep its bytes; every other switch replaces it. None for an unknown name.
std::optional<Reply> faultOn(const QString &name, Reply original, const FaultOptions &options = {});
/// Every name faultReply knows, in the order above.
QStringList faultNames();
/// The message of the JSON failure replies of the http_*_json faults.
QString faultMessage(int status);

/// One part of a multipart form, as received.
struct FormPart {
    QByteArray name;
    QByteArray fileName; // empty when the part carried none
    bool hasFileName = false;
    QByteArray contentType;
    QByteArray data;
};

/// Everything the server received in one request.
struct RecordedRequest {
    QByteArray method; // "GET", "POST", ...
    QString path; // "/api/auth.php"
    /// The query of the address as received, without "?" ("ticket=a1&x=%20"); empty when none.
    QString query;
    HeaderList headers;
    QByteArray body;
    /// The parsed body when it was a JSON document.
    std::optional<Json> json;
    /// The parts in order when the body was multipart/form-data.
    std::vector<FormPart> parts;
    /// The server script ("auth.php") of a POST to /api/<script>, else empty.
    QString script;
    /// The `action` member of the JSON body, or the `action` part.
    QString action;

    /// The first header of that name (case-insensitive), empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    /// The token of "Authorization: Bearer <token>", none when the header is absent or of another kind.
    std::optional<QString> bearerToken() const;
    /// The first part of that name, nullptr when absent.
    const FormPart *part(const QByteArray &name) const;
    /// A member of the JSON body as text ("" when absent), or the text of a multipart part.
    QString field(const char *name) const;
    /// The decoded value of the first query item of that name, none when absent.
    std::optional<QString> queryItem(const QString &name) const;
    /// The value of the first cookie of that name in the Cookie headers, none when absent.
    std::optional<QByteArray> cookie(const QByteArray &name) const;
};

using Handler = std::function<Reply(const RecordedRequest &)>;

/// A stand-in of the school's server for tests and development runs. It
/// answers POST /api/<script> by the request's action from a scenario,
/// answers configured GETs, and records every request it received.
class SchoolServer : public QObject
{
    Q_OBJECT
public:
    explicit SchoolServer(QObject *parent = nullptr);
    ~SchoolServer() override;

    /// Listens on 127.0.0.1 (port 0 picks a free one). With `https` a
    /// self-signed certificate is generated for this run with openssl.
    /// Returns false (and fills `error`) when it cannot start.
    bool start(quint16 port = 0, bool https = false, QString *error = nullptr);
    bool isListening() const;
    quint16 port() const;
    bool isHttps() const;
    /// "http://127.0.0.1:<port>/" (or https).
    QUrl baseUrl() const;
    /// baseUrl() + "api/"
    QUrl apiBase() const;
    /// The generated certificate in PEM form (https only).
    QByteArray certificatePem() const;

    /// A fixed answer to POST /api/<script> with that action.
    void setReply(const QString &script, const QString &action, Reply reply);
    /// A hostile answer by name (see faultReply); false for an unknown name.
    /// The script "GET" with a path for the action (`--fault
    /// GET:/media/clip.avi:stall_mid_body`) turns that route's own answer
    /// hostile (see faultOn); false when the route does not exist.
    bool setFault(const QString &script, const QString &action, const QString &name, const FaultOptions &options = {});
    /// The action's own answer (the demo's computed one too) sent `ms` later,
    /// as a slow school server answers; false when the action has no answer.
    /// `clearFaults` takes it back.
    bool delayAnswers(const QString &script, const QString &action, int ms);
    /// Answers the action with `reply` until `clearFaults` gives it its own
    /// answer back: a school whose reply differs from the demo's.
    void setReplyUntilCleared(const QString &script, const QString &action, Reply reply);
    /// Gives every route its own answer back, without the switches set on it.
    void clearFaults();
    /// A computed answer; handlers may keep state between requests.
    void setHandler(const QString &script, const QString &action, Handler handler);
    /// An answer to GET <path> ("/generate_204"), matched by the path alone: the
    /// query is in RecordedRequest::query.
    void setGet(const QString &path, Reply reply);
    void setGetHandler(const QString &path, Handler handler);
    /// Forgets every POST and GET answer (the default GET /generate_204 comes back).
    void clearRoutes();

    /// Loads a scenario object: {"<script>": {"<action>": {"status", "contentType", "body", "delayMs"}}}
    /// (or {"fault": "<name>", "location", "delayMs"} for a hostile answer)
    /// and an optional "GET": {"<path>": {...same, "location"}}. A JSON body
    /// that is not a text is sent as JSON; a text body is sent as it is.
    bool loadScenario(const Json &scenario, QString *error = nullptr);
    bool loadScenarioFile(const QString &path, QString *error = nullptr);

    const std::vector<RecordedRequest> &requests() const { return m_requests; }
    /// The requests whose script (and action, when given) match.
    std::vector<RecordedRequest> requestsFor(const QString &script, const QString &action = {}) const;
    int requestCount() const { return static_cast<int>(m_requests.size()); }
    void clearRequests() { m_requests.clear(); }
    /// Runs the event loop until at least `count` requests arrived or `limit` passed.
    bool waitForRequests(int count, std::chrono::milliseconds limit = std::chrono::seconds(10));
    /// How many answers to POSTs of that script and action the server has
    /// written: a delayed answer counts once it went out, one whose client
    /// left before it never does. Tests of "nothing happened" after a late
    /// answer wait for it instead of sleeping.
    int answerCount(const QString &script, const QString &action) const;

Q_SIGNALS:
    void requestReceived(int count);

private:
    class Http;
    friend class Http;
    void handle(RecordedRequest request, QTcpSocket *socket);
    Reply answer(const RecordedRequest &request);

    std::unique_ptr<Http> m_http;
    quint16 m_port = 0;
    bool m_https = false;
    QByteArray m_certificatePem;
    std::map<QString, std::map<QString, Handler>> m_posts;
    std::map<QString, Handler> m_gets;
    /// The routes' own answers while a switch is set on them, by path
    /// (GET) or by "script action".
    std::map<QString, Handler> m_unfaultedGets;
    std::map<std::pair<QString, QString>, Handler> m_unfaultedPosts;
    std::vector<RecordedRequest> m_requests;
    std::map<std::pair<QString, QString>, int> m_answers;
};

/// Parses a multipart/form-data body; an empty list when it is none.
std::vector<FormPart> parseMultipart(const QByteArray &contentType, const QByteArray &body);

/// The reply that a scenario entry describes.
bool replyFromJson(const Json &entry, Reply *reply, QString *error);

} // namespace velk::school
