#include "schoolserver.h"

#include "media.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#ifdef Q_OS_UNIX
#include <sys/socket.h>

#include <array>
#endif

namespace velk::school
{

namespace
{

// Compact output (indent -1) with non-ASCII left as UTF-8. Invalid UTF-8 in a text is replaced
// instead of making dump throw.
QByteArray dump(const Json &value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 206:
        return "Partial Content";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Methods not listed become "OTHER", which answer() sends to a 404.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Parameters and case are ignored, so "Application/JSON; charset=utf-8" and
// "application/problem+json" both count as JSON.
bool isJsonType(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type == "application/json" || type == "text/json" || type.endsWith("+json");
}

// The value of `key` in a header such as `form-data; name="a"; filename="b"`.
std::optional<QByteArray> headerParameter(const QByteArray &header, const QByteArray &key)
{
    // Items are cut at semicolons outside double quotes, so `form-data; name="a;b"` yields a;b for
    // name. The first item whose key matches wins, and items without a key before '=' are skipped.
    qsizetype pos = 0;
    while (pos < header.size()) {
        qsizetype semicolon = pos;
        // Find the next ';' outside quotes.
        bool quoted = false;
        while (semicolon < header.size() && (quoted || header.at(semicolon) != ';')) {
            if (header.at(semicolon) == '"')
                quoted = !quoted;
            ++semicolon;
        }
        const QByteArray item = header.mid(pos, semicolon - pos).trimmed();
        const qsizetype eq = item.indexOf('=');
        // The item's key is lowercased before the comparison, so `key` must be passed in lowercase
        // to match.
        if (eq > 0 && item.left(eq).trimmed().toLower() == key) {
            QByteArray value = item.mid(eq + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
                value = value.mid(1, value.size() - 2);
                value.replace("\\\"", "\"");
                value.replace("\\\\", "\\");
            }
            return value;
        }
        pos = semicolon + 1;
    }
    return std::nullopt;
}

/// `reply` as a web server answers `range` (the Range header) for a file:
/// one byte range gives 206 with that part and its Content-Range, a range
/// past the end 416, anything else (no range, several, malformed) the
/// whole file. Every answer says that ranges are served.
Reply servedRange(Reply reply, const QByteArray &range)
{
    const qsizetype size = reply.body.size();
    reply.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    const QByteArray asked = range.trimmed();
    if (!asked.startsWith("bytes=") || asked.contains(','))
        return reply;
    const QByteArray value = asked.mid(6).trimmed();
    const qsizetype dash = value.indexOf('-');
    if (dash < 0)
        return reply;
    bool okFirst = false;
    bool okLast = false;
    const QByteArray firstText = value.left(dash).trimmed();
    const QByteArray lastText = value.mid(dash + 1).trimmed();
    qint64 first = firstText.isEmpty() ? -1 : firstText.toLongLong(&okFirst);
    qint64 last = lastText.isEmpty() ? -1 : lastText.toLongLong(&okLast);
    // Text that is not a number, or a bare "bytes=-", falls back to the whole file with 200.
    if ((!firstText.isEmpty() && !okFirst) || (!lastText.isEmpty() && !okLast) || (firstText.isEmpty() && lastText.isEmpty()))
        return reply;
    if (firstText.isEmpty()) {
        // "bytes=-N": the last N bytes.
        first = std::max<qint64>(0, size - last);
        last = size - 1;
    } else if (lastText.isEmpty() || last >= size) {
        last = size - 1;
    }
    if (first >= size || first > last) {
        reply.status = 416;
        reply.body.clear();
        reply.headers.append(qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)));
        return reply;
    }
    reply.status = 206;
    reply.body = reply.body.mid(first, last - first + 1);
    reply.headers.append(
        qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' + QByteArray::number(size)));
    return reply;
}

} // namespace

// Sets only the status and body. handle writes a Content-Type header only when contentType is
// non-empty.
Reply Reply::json(const Json &value, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = dump(value);
    return reply;
}

Reply Reply::ok(const Json &data, int status)
{
    Json body = Json::object();
    body["success"] = true;
    body["data"] = data;
    return json(body, status);
}

// The "code" member is left out when code is empty, so the failure then carries only success and
// message.
Reply Reply::fail(const QString &message, const QString &code, int status)
{
    Json body = Json::object();
    body["success"] = false;
    body["message"] = utf8(message);
    if (!code.isEmpty())
        body["code"] = utf8(code);
    return json(body, status);
}

Reply Reply::raw(int status, const QByteArray &contentType, const QByteArray &body)
{
    Reply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    return reply;
}

// With an empty content type and body, handle sends just the status, the Location header and
// Content-Length 0. The location's UTF-8 bytes go into the header as they are.
Reply Reply::redirect(const QString &location, int status)
{
    Reply reply = raw(status, QByteArray(), QByteArray());
    reply.headers.append({ "Location", location.toUtf8() });
    return reply;
}

// The first header whose name matches without regard to case. An absent header and an empty one
// both give an empty result, which is why hasHeader exists.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Only the exact prefix "Bearer " with one space is accepted, so "bearer x" gives nullopt. "Bearer
// " alone gives an empty token.
std::optional<QString> RecordedRequest::bearerToken() const
{
    if (!hasHeader("Authorization"))
        return std::nullopt;
    const QByteArray value = header("Authorization");
    if (!value.startsWith("Bearer "))
        return std::nullopt;
    return QString::fromUtf8(value.mid(7));
}

// The first part with that name. The pointer stays valid only while `parts` is not changed.
const FormPart *RecordedRequest::part(const QByteArray &name) const
{
    for (const FormPart &p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// A JSON object body takes precedence: when there is one, form parts are never consulted. A
// missing member or null gives an empty text. Numbers and other values come back as their JSON
// text, so 5 gives "5" and true gives "true".
QString RecordedRequest::field(const char *name) const
{
    if (json && json->is_object()) {
        const auto it = json->find(name);
        if (it == json->end() || it->is_null())
            return {};
        if (it->is_string())
            return QString::fromStdString(it->get<std::string>());
        return QString::fromUtf8(dump(*it));
    }
    if (const FormPart *p = part(name))
        return QString::fromUtf8(p->data);
    return {};
}

// A key present with no value gives "" and not nullopt. The value is percent-decoded once from the
// query, which is stored fully encoded.
std::optional<QString> RecordedRequest::queryItem(const QString &name) const
{
    const QUrlQuery items(query);
    if (!items.hasQueryItem(name))
        return std::nullopt;
    return items.queryItemValue(name, QUrl::FullyDecoded);
}

std::optional<QByteArray> RecordedRequest::cookie(const QByteArray &name) const
{
    // Several Cookie headers may arrive (one per cookie over some transports); each holds "a=1; b=2".
    for (const auto &[key, value] : headers) {
        if (key.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &pair : value.split(';')) {
            // Cookie names are compared exactly, case included. The first match over all Cookie
            // headers wins, and its value is trimmed.
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0 && pair.left(eq).trimmed() == name)
                return pair.mid(eq + 1).trimmed();
        }
    }
    return std::nullopt;
}

// Walks the body from delimiter to delimiter. The headers run up to the blank line, and the data
// runs up to the CRLF before the next delimiter. A closing "--", a missing blank line or a missing
// next delimiter ends the walk, keeping the parts found so far. A body that is not multipart, or
// has no boundary, gives no parts.
std::vector<FormPart> parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    std::vector<FormPart> parts;
    if (!contentType.trimmed().toLower().startsWith("multipart/"))
        return parts;
    const std::optional<QByteArray> boundary = headerParameter(contentType, "boundary");
    if (!boundary || boundary->isEmpty())
        return parts;
    const QByteArray delimiter = "--" + *boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        FormPart part;
        // Header lines are split at '\n' and trimmed, which also drops the '\r' of CRLF endings.
        // Keys are lowercased, so header case does not matter.
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray key = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (key == "content-disposition") {
                // A part without a name parameter gets an empty name.
                part.name = headerParameter(value, "name").value_or(QByteArray());
                // hasFileName tells filename="" apart from no filename at all.
                if (const auto fileName = headerParameter(value, "filename")) {
                    part.fileName = *fileName;
                    part.hasFileName = true;
                }
            } else if (key == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.push_back(std::move(part));
        // pos now points at the next delimiter, so the next pass steps over it just as it did over
        // the first.
        pos = next + 2;
    }
    return parts;
}

namespace
{

// Each status gives two fault names: http_N_json, a JSON failure, and http_N_bare, an HTML page.
const int faultStatuses[] = { 401, 403, 404, 500, 502 };

// nested(3, "x") gives "[[[x]]]".
QByteArray nested(int depth, const QByteArray &inner = {})
{
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

} // namespace

QString faultMessage(int status)
{
    return QStringLiteral("خطای سرور %1").arg(status);
}

// These are the 36 names that faultOn accepts. The list feeds the --fault help and the "unknown
// fault" error text.
QStringList faultNames()
{
    QStringList names { QStringLiteral("delay"), QStringLiteral("trickle"), QStringLiteral("close_mid_body"), QStringLiteral("reset"),
        QStringLiteral("wrong_content_type"), QStringLiteral("invalid_json"), QStringLiteral("success_text"), QStringLiteral("success_one"),
        QStringLiteral("success_null"), QStringLiteral("data_array"), QStringLiteral("data_number"), QStringLiteral("deep_nesting"),
        QStringLiteral("deep_failure"), QStringLiteral("deep_body") };
    for (int status : faultStatuses)
        names << QStringLiteral("http_%1_json").arg(status) << QStringLiteral("http_%1_bare").arg(status);
    names << QStringLiteral("huge_body") << QStringLiteral("until_close_huge") << QStringLiteral("redirect") << QStringLiteral("redirect_307")
          << QStringLiteral("redirect_308") << QStringLiteral("stall_mid_body") << QStringLiteral("ignore_range") << QStringLiteral("corrupt_body")
          << QStringLiteral("svg_image") << QStringLiteral("no_playable_track") << QStringLiteral("foreign_ticket") << QStringLiteral("long_lists");
    return names;
}

namespace
{

// Each of the five arrays gets `count` entries numbered from 1. Shortcut icons cycle through the
// six names, so i = 7 takes "attendance". The same news array fills both slider and news.
Json longLists(int count)
{
    // Short items, so that the whole reply stays within what the client
    // reads (4 MiB): only the number of items is hostile.
    Json news = Json::array(), messages = Json::array(), shortcuts = Json::array(), stats = Json::array(), items = Json::array();
    const std::array<const char *, 6> icons { "grade", "attendance", "calendar", "chat", "quiz", "library" };
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        news.push_back({ { "title", "خبر " + n }, { "ago", "امروز" } });
        messages.push_back({ { "title", "پیام " + n }, { "text", "متن " + n } });
        shortcuts.push_back(
            { { "key", "k" + n }, { "title", "میانبر " + n }, { "icon", icons.at(std::size_t(i) % icons.size()) }, { "type", "web" }, { "page", "p.php" } });
        stats.push_back({ { "label", "آمار " + n }, { "value", n } });
        items.push_back({ { "title", "اعلان " + n }, { "text", "متن " + n }, { "kind", "news" } });
    }
    return { { "user", { { "fullname", "سارا محمدی" }, { "school_name", "دبستان نمونه" } } }, { "greeting", "روز بخیر" }, { "slider", news }, { "news", news },
        { "messages", messages }, { "shortcuts", shortcuts }, { "stats", stats }, { "unread_notifications", count }, { "items", items } };
}

} // namespace

// Faults that only change delivery (delay, trickle and the like) act on this canned success.
// Faults that replace the body ignore it.
std::optional<Reply> faultReply(const QString &name, const FaultOptions &options)
{
    // A well-formed success, for the faults that break the transport only.
    const QByteArray success = R"({"success":true,"data":{"api_token":"fault-token","message":"ok"}})";
    return faultOn(name, Reply::raw(200, "application/json", success), options);
}

// Returns nullopt for an unknown name, and only then. setFault relies on this to test a name with
// an empty Reply. The delivery, range, corrupt_body and wrong_content_type faults keep `original`
// and change one aspect of it. Every other name returns a reply of its own.
std::optional<Reply> faultOn(const QString &name, Reply original, const FaultOptions &options)
{
    const int deep = 100000; // far past any sane nesting, as seen crash a client
    if (name == QLatin1String("delay"))
        return original.delayed(options.delayMs);
    if (name == QLatin1String("trickle"))
        return original.trickled(options.trickleBytes, options.trickleIntervalMs);
    if (name == QLatin1String("close_mid_body"))
        return original.deliveredAs(Delivery::CloseMidBody);
    if (name == QLatin1String("reset"))
        return original.deliveredAs(Delivery::ResetBeforeAnswer);
    if (name == QLatin1String("stall_mid_body"))
        return original.deliveredAs(Delivery::StallMidBody);
    if (name == QLatin1String("ignore_range"))
        return original.withRanges(false);
    if (name == QLatin1String("corrupt_body")) {
        // The first bytes (a file's signature, the opening of a JSON
        // object) stay, so that only reading further finds the damage.
        QByteArray body = original.body;
        // Bytes from index 12 on are overwritten by (i*151+7)&0xFF; index 12 becomes 1819 & 255 =
        // 27. A body of 12 bytes or fewer stays as it was.
        for (qsizetype i = 12; i < body.size(); ++i)
            body[i] = char((i * 151 + 7) & 0xFF);
        original.body = body;
        return original;
    }
    if (name == QLatin1String("svg_image"))
        return Reply::raw(200, "image/svg+xml", svgNamingALocalFile());
    if (name == QLatin1String("no_playable_track"))
        return Reply::raw(200, "video/x-msvideo", aviClip(64, 36, 4, 4, "QZXV")).withRanges();
    if (name == QLatin1String("foreign_ticket")) {
        // The ticket URL is built on options.foreignBase instead of this server's address.
        return Reply::ok({ { "url", utf8(options.foreignBase + QStringLiteral("weblogin.php?ticket=fault-ticket")) } });
    }
    if (name == QLatin1String("wrong_content_type")) {
        original.contentType = "text/html; charset=utf-8";
        return original;
    }
    if (name == QLatin1String("invalid_json"))
        return Reply::raw(200, "application/json", R"({"success":true,"data":{"api_token":)");
    if (name == QLatin1String("success_text"))
        return Reply::raw(200, "application/json", R"({"success":"true","data":{"api_token":"t"}})");
    if (name == QLatin1String("success_one"))
        return Reply::raw(200, "application/json", R"({"success":1,"data":{"api_token":"t"}})");
    if (name == QLatin1String("success_null"))
        return Reply::raw(200, "application/json", R"({"success":null,"data":{"api_token":"t"}})");
    if (name == QLatin1String("data_array"))
        return Reply::raw(200, "application/json", R"({"success":true,"data":[{"api_token":"t"}]})");
    if (name == QLatin1String("data_number"))
        return Reply::raw(200, "application/json", R"({"success":true,"data":5})");
    if (name == QLatin1String("deep_nesting"))
        return Reply::raw(200, "application/json", R"({"success":true,"data":{"user":)" + nested(deep) + "}}");
    if (name == QLatin1String("deep_failure"))
        return Reply::raw(401, "application/json", R"({"success":false,"message":"x","code":"invalid_token","detail":)" + nested(deep) + "}");
    if (name == QLatin1String("deep_body"))
        return Reply::raw(200, "application/json", nested(deep));
    for (int status : faultStatuses) {
        // "http_502_json" gives status 502 with code "fault_502" and the server-error message for
        // 502.
        if (name == QStringLiteral("http_%1_json").arg(status))
            return Reply::fail(faultMessage(status), QStringLiteral("fault_%1").arg(status), status);
        if (name == QStringLiteral("http_%1_bare").arg(status))
            return Reply::raw(status, "text/html", "<html><body><h1>" + QByteArray::number(status) + "</h1></body></html>");
    }
    if (name == QLatin1String("huge_body") || name == QLatin1String("until_close_huge")) {
        // A valid success of 20 MB: only its size is wrong.
        const QByteArray prefix = R"({"success":true,"data":{"blob":")";
        // 20 * 1024 * 1024 = 20971520 'a' bytes inside one JSON text.
        const QByteArray huge = prefix + QByteArray(qsizetype(20) * 1024 * 1024, 'a') + R"("}})";
        Reply reply = Reply::raw(200, "application/json", huge);
        if (name == QLatin1String("until_close_huge"))
            reply.deliveredAs(Delivery::UntilClose);
        return reply;
    }
    if (name == QLatin1String("long_lists")) {
        // Built once, on first use, and reused for every later reply.
        static const Json lists = longLists(10000);
        return Reply::ok(lists);
    }
    if (name == QLatin1String("redirect"))
        return Reply::redirect(options.location, 302);
    if (name == QLatin1String("redirect_307"))
        return Reply::redirect(options.location, 307);
    if (name == QLatin1String("redirect_308"))
        return Reply::redirect(options.location, 308);
    return std::nullopt;
}

// A "fault" entry is built by faultReply. Beside the name, only "location" and "delayMs" are read
// there, and a non-text location or non-integer delay is ignored. Otherwise "status",
// "contentType", "body", "delayMs" and "location" fill a plain Reply, and missing keys keep
// Reply's defaults. A text body is sent as it is, and any other JSON body as its compact text, so
// {"a":1} is sent as those bytes. On failure *reply is left untouched and *error, if given, says
// why.
bool replyFromJson(const Json &entry, Reply *reply, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!entry.is_object())
        return fail(QStringLiteral("a reply must be an object"));
    if (const auto it = entry.find("fault"); it != entry.end()) {
        if (!it->is_string())
            return fail(QStringLiteral("\"fault\" must be a text"));
        FaultOptions options;
        if (const auto location = entry.find("location"); location != entry.end() && location->is_string())
            options.location = QString::fromStdString(location->get<std::string>());
        if (const auto delay = entry.find("delayMs"); delay != entry.end() && delay->is_number_integer())
            options.delayMs = delay->get<int>();
        const QString name = QString::fromStdString(it->get<std::string>());
        std::optional<Reply> hostile = faultReply(name, options);
        if (!hostile)
            return fail(QStringLiteral("unknown fault \"%1\" (known: %2)").arg(name, faultNames().join(QStringLiteral(", "))));
        *reply = std::move(*hostile);
        return true;
    }
    Reply result;
    if (const auto it = entry.find("status"); it != entry.end()) {
        if (!it->is_number_integer())
            return fail(QStringLiteral("\"status\" must be an integer"));
        result.status = it->get<int>();
    }
    if (const auto it = entry.find("contentType"); it != entry.end()) {
        if (!it->is_string())
            return fail(QStringLiteral("\"contentType\" must be a text"));
        result.contentType = QByteArray::fromStdString(it->get<std::string>());
    }
    if (const auto it = entry.find("body"); it != entry.end()) {
        result.body = it->is_string() ? QByteArray::fromStdString(it->get<std::string>()) : dump(*it);
    }
    if (const auto it = entry.find("delayMs"); it != entry.end()) {
        if (!it->is_number_integer() || it->get<int>() < 0)
            return fail(QStringLiteral("\"delayMs\" must be a whole number of milliseconds"));
        result.delayMs = it->get<int>();
    }
    if (const auto it = entry.find("location"); it != entry.end()) {
        if (!it->is_string())
            return fail(QStringLiteral("\"location\" must be a text"));
        // Added as a header, not as a redirect: the status stays whatever "status" set.
        result.headers.append({ "Location", QByteArray::fromStdString(it->get<std::string>()) });
    }
    *reply = std::move(result);
    return true;
}

// The HTTP front: hands each parsed request to the server and writes the
// answer itself, so that any status, header set and delay can be produced.
class SchoolServer::Http : public QAbstractHttpServer
{
public:
    // The owner must outlive this object, because every request is handed to it.
    explicit Http(SchoolServer *owner)
        : m_owner(owner)
    {
    }
    // Holds the key and certificate that start() generates. The folder lives as long as the HTTP
    // front does.
    QTemporaryDir certificateDir;

protected:
    // Always returns true, so the base class treats every request as handled and missingHandler
    // never answers. The owner writes the reply to `socket` itself. The query is stored fully
    // encoded, so queryItem decodes it exactly once.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path();
        recorded.query = request.url().query(QUrl::FullyEncoded);
        recorded.headers = request.headers();
        recorded.body = request.body();
        m_owner->handle(std::move(recorded), socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }

private:
    SchoolServer *m_owner;
};

// clearRoutes also installs /generate_204, so even a new server answers that path.
SchoolServer::SchoolServer(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<Http>(this))
{
    clearRoutes();
}

SchoolServer::~SchoolServer() = default;

bool SchoolServer::start(quint16 port, bool https, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (https) {
        if (!m_http->certificateDir.isValid())
            return fail(QStringLiteral("no temporary folder for the certificate"));
        const QString keyPath = m_http->certificateDir.filePath(QStringLiteral("key.pem"));
        const QString certPath = m_http->certificateDir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath, QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost") });
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            return fail(QStringLiteral("openssl could not make a certificate: ") + QString::fromLocal8Bit(openssl.readAllStandardError()));
        QFile certFile(certPath);
        QFile keyFile(keyPath);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("the generated certificate cannot be read"));
        m_certificatePem = certFile.readAll();
        const QSslCertificate certificate(m_certificatePem, QSsl::Pem);
        const QSslKey key(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
        if (certificate.isNull() || key.isNull())
            return fail(QStringLiteral("the generated certificate is not usable"));
        m_http->sslSetup(certificate, key);
    }
    m_port = m_http->listen(QHostAddress::LocalHost, port);
    if (m_port == 0)
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));
    m_https = https;
    return true;
}

bool SchoolServer::isListening() const
{
    return m_port != 0;
}
quint16 SchoolServer::port() const
{
    return m_port;
}
bool SchoolServer::isHttps() const
{
    return m_https;
}
QByteArray SchoolServer::certificatePem() const
{
    return m_certificatePem;
}

QUrl SchoolServer::baseUrl() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(m_https ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port));
}

// Resolving "api/" against the base keeps the trailing slash: ".../api/". Scripts are then
// addressed as api/<script>.
QUrl SchoolServer::apiBase() const
{
    return baseUrl().resolved(QUrl(QStringLiteral("api/")));
}

// Each request gets a copy of the same stored reply.
void SchoolServer::setReply(const QString &script, const QString &action, Reply reply)
{
    setHandler(script, action, [reply = std::move(reply)](const RecordedRequest &) { return reply; });
}

// With "GET" as the script, `action` is a path. The fault then wraps that path's existing handler,
// so each answer is the handler's own reply with the fault applied, and a path without a route is
// refused. try_emplace keeps the first saved handler, so a second fault on the same path replaces
// the first instead of stacking on it. For POST routes the fixed faultReply answer replaces the
// route, which need not exist yet.
bool SchoolServer::setFault(const QString &script, const QString &action, const QString &name, const FaultOptions &options)
{
    if (script == QLatin1String("GET")) {
        const auto route = m_gets.find(action);
        if (route == m_gets.end() || !faultOn(name, Reply(), options))
            return false;
        const Handler original = m_unfaultedGets.try_emplace(action, route->second).first->second;
        // The dereference always holds, because the name was checked above and faultOn returns
        // nullopt only for unknown names.
        route->second = [original, name, options](const RecordedRequest &request) { return *faultOn(name, original(request), options); };
        return true;
    }
    std::optional<Reply> reply = faultReply(name, options);
    if (!reply)
        return false;
    setReplyUntilCleared(script, action, std::move(*reply));
    return true;
}

// The handler in place is saved only when there is one and nothing was saved before. A route that
// had no handler keeps this reply even after clearFaults.
void SchoolServer::setReplyUntilCleared(const QString &script, const QString &action, Reply reply)
{
    if (const auto found = m_posts.find(script); found != m_posts.end()) {
        if (const auto handler = found->second.find(action); handler != found->second.end())
            m_unfaultedPosts.try_emplace({ script, action }, handler->second);
    }
    setReply(script, action, std::move(reply));
}

bool SchoolServer::delayAnswers(const QString &script, const QString &action, int ms)
{
    const auto found = m_posts.find(script);
    if (found == m_posts.end())
        return false;
    const auto handler = found->second.find(action);
    if (handler == found->second.end())
        return false;
    // The delay wraps the saved unfaulted handler, not the current one. A delay therefore replaces
    // an earlier fault or delay on the route instead of adding to it.
    const Handler original = m_unfaultedPosts.try_emplace({ script, action }, handler->second).first->second;
    handler->second = [original, ms](const RecordedRequest &request) { return original(request).delayed(ms); };
    return true;
}

// Each saved handler is moved back to its route, and the saved maps are emptied, so calling this
// twice is harmless.
void SchoolServer::clearFaults()
{
    for (auto &[path, handler] : m_unfaultedGets)
        m_gets[path] = std::move(handler);
    m_unfaultedGets.clear();
    for (auto &[route, handler] : m_unfaultedPosts)
        m_posts[route.first][route.second] = std::move(handler);
    m_unfaultedPosts.clear();
}

// Leaves m_unfaultedPosts alone. If the route was faulted, a later clearFaults puts the saved
// handler back over this one.
void SchoolServer::setHandler(const QString &script, const QString &action, Handler handler)
{
    m_posts[script][action] = std::move(handler);
}

void SchoolServer::setGet(const QString &path, Reply reply)
{
    setGetHandler(path, [reply = std::move(reply)](const RecordedRequest &) { return reply; });
}

void SchoolServer::setGetHandler(const QString &path, Handler handler)
{
    m_gets[path] = std::move(handler);
}

// Recorded requests and answer counts are kept. Only the routes and the saved handlers go.
// /generate_204 comes back answering 204 with no body.
void SchoolServer::clearRoutes()
{
    m_posts.clear();
    m_gets.clear();
    m_unfaultedGets.clear();
    m_unfaultedPosts.clear();
    setGet(QStringLiteral("/generate_204"), Reply::raw(204, QByteArray(), QByteArray()));
}

// Shape: {"auth.php": {"login": {…reply…}}, "GET": {"/page": {…reply…}}}. Loading stops at the
// first bad entry, and the entries installed before it stay in place.
bool SchoolServer::loadScenario(const Json &scenario, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!scenario.is_object())
        return fail(QStringLiteral("a scenario must be a JSON object"));
    for (const auto &[script, actions] : scenario.items()) {
        if (!actions.is_object())
            return fail(QStringLiteral("\"%1\" must map actions (or paths) to replies").arg(QString::fromStdString(script)));
        for (const auto &[name, entry] : actions.items()) {
            Reply reply;
            QString why;
            if (!replyFromJson(entry, &reply, &why))
                return fail(QStringLiteral("%1 %2: %3").arg(QString::fromStdString(script), QString::fromStdString(name), why));
            if (script == "GET")
                setGet(QString::fromStdString(name), std::move(reply));
            else
                setReply(QString::fromStdString(script), QString::fromStdString(name), std::move(reply));
        }
    }
    return true;
}

bool SchoolServer::loadScenarioFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Parsing without exceptions turns bad JSON into a discarded value, which is checked next.
    const Json scenario = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (scenario.is_discarded()) {
        if (error)
            *error = QStringLiteral("%1 is not valid JSON").arg(path);
        return false;
    }
    return loadScenario(scenario, error);
}

// An empty action matches every request to the script. The matches are returned as copies, oldest
// first.
std::vector<RecordedRequest> SchoolServer::requestsFor(const QString &script, const QString &action) const
{
    std::vector<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.script == script && (action.isEmpty() || request.action == action))
            found.push_back(request);
    }
    return found;
}

// Runs the event loop in 10 ms slices, so the server keeps accepting and answering while a test on
// the same thread waits. It returns false once the limit has passed without reaching the count.
bool SchoolServer::waitForRequests(int count, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (requestCount() < count) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Counts replies actually written. A delayed reply whose client has already gone is not counted,
// and neither is any request outside /api/.
int SchoolServer::answerCount(const QString &script, const QString &action) const
{
    const auto it = m_answers.find({ script, action });
    return it == m_answers.end() ? 0 : it->second;
}

// GET and HEAD share the path routes. A POST needs a script, taken from /api/<script>. Every other
// method or path gets a plain-text 404, and an unknown script or action gets a JSON failure with
// status 404 that names the action.
Reply SchoolServer::answer(const RecordedRequest &request)
{
    if (request.method == "GET" || request.method == "HEAD") {
        if (const auto it = m_gets.find(request.path); it != m_gets.end())
            return it->second(request);
        return Reply::raw(404, "text/plain", "not found");
    }
    if (request.method != "POST" || request.script.isEmpty())
        return Reply::raw(404, "text/plain", "not found");
    if (const auto script = m_posts.find(request.script); script != m_posts.end()) {
        if (const auto action = script->second.find(request.action); action != script->second.end())
            return action->second(request);
    }
    return Reply::fail(QStringLiteral("عملیات ناشناخته: ") + request.action, QStringLiteral("unknown_action"), 404);
}

void SchoolServer::handle(RecordedRequest request, QTcpSocket *socket)
{
    static const QString apiPrefix = QStringLiteral("/api/");
    // Only a single segment after /api/ names a script: "/api/auth.php" gives "auth.php", while
    // "/api/" and "/api/a/b" give none.
    if (request.path.startsWith(apiPrefix) && request.path.size() > apiPrefix.size() && !request.path.mid(apiPrefix.size()).contains(u'/'))
        request.script = request.path.mid(apiPrefix.size());
    const QByteArray contentType = request.header("Content-Type");
    // A body with no Content-Type is also tried as JSON. A body that does not parse leaves json
    // empty, and parseMultipart still gets its chance below.
    if (isJsonType(contentType) || (contentType.isEmpty() && !request.body.isEmpty())) {
        const Json parsed = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
        if (!parsed.is_discarded())
            request.json = parsed;
    }
    request.parts = parseMultipart(contentType, request.body);
    // An "action" member of a JSON object wins over an "action" form part. A JSON body that is not
    // an object falls through to the form part.
    if (request.json && request.json->is_object()) {
        const auto it = request.json->find("action");
        if (it != request.json->end() && it->is_string())
            request.action = QString::fromStdString(it->get<std::string>());
    } else if (const FormPart *part = request.part("action")) {
        request.action = QString::fromUtf8(part->data);
    }

    // The request is recorded before it is answered, so requestsFor already sees it inside a
    // handler, and it is counted even if the reply is never written.
    m_requests.push_back(request);
    Reply reply = answer(m_requests.back());
    // Ranges are served only on a 200 answer to GET or HEAD for a reply that allows them.
    // Redirects, errors and POSTs always go out whole.
    if (reply.ranges && reply.status == 200 && (request.method == "GET" || request.method == "HEAD"))
        reply = servedRange(std::move(reply), request.header("Range"));

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[key, value] : reply.headers)
        head += key + ": " + value + "\r\n";
    // For 204, 304 and HEAD no body is written and no Content-Length is sent.
    const bool noBody = reply.status == 204 || reply.status == 304 || request.method == "HEAD";
    // An UntilClose reply sends no Content-Length, so the client can find the end only when the
    // connection closes.
    if (reply.delivery == Delivery::UntilClose)
        head += "Connection: close\r\n";
    else if (!noBody)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "\r\n";
    const QByteArray body = noBody ? QByteArray() : reply.body;

    // The client may give up (cancel, time-out) while the reply waits: the
    // socket is then gone and nothing is written.
    QPointer<QTcpSocket> target(socket);
    auto connected = [target] { return target && target->state() == QAbstractSocket::ConnectedState; };
    const std::pair<QString, QString> answered { request.script, request.action };
    // Everything the sender needs is copied into the lambda, because it may run after handle() has
    // returned and `reply` is gone.
    auto send
        = [this, answered, target, connected, head, body, delivery = reply.delivery, trickleBytes = reply.trickleBytes, interval = reply.trickleIntervalMs]() {
              if (!connected())
                  return;
              // Only API requests are counted, under their script and action.
              if (!answered.first.isEmpty())
                  ++m_answers[answered];
              switch (delivery) {
              case Delivery::Whole:
                  target->write(head + body);
                  break;
              case Delivery::UntilClose:
                  target->write(head + body);
                  target->disconnectFromHost(); // after what is written has gone
                  break;
              case Delivery::CloseMidBody:
                  // Half of the body is written, rounded down, so a 101-byte body stops after 50
                  // bytes.
                  target->write(head + body.left(body.size() / 2));
                  target->disconnectFromHost();
                  break;
              case Delivery::StallMidBody:
                  // Nothing more ever comes; the client has to give up by itself.
                  target->write(head + body.left(body.size() / 2));
                  break;
              case Delivery::ResetBeforeAnswer:
#ifdef Q_OS_UNIX
              {
                  // A zero linger time makes the close a reset instead of an orderly end.
                  const struct linger hard {
                      1, 0
                  };
                  ::setsockopt(static_cast<int>(target->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
              }
#endif
                  // Nothing of the reply is written before the connection is dropped.
                  target->abort();
                  break;
              case Delivery::Trickle: {
                  target->write(head);
                  // The timer is a child of the socket, so it is deleted along with the socket if
                  // the client goes away first.
                  auto *timer = new QTimer(target.data());
                  auto sent = std::make_shared<qsizetype>(0);
                  // At least one byte a tick: trickleBytes 0 still sends a byte every interval.
                  const qsizetype step = std::max(1, trickleBytes);
                  QObject::connect(timer, &QTimer::timeout, timer, [timer, target, connected, body, sent, step] {
                      // The timer stops once the whole body has gone out or the socket is no
                      // longer connected.
                      if (!connected() || *sent >= body.size()) {
                          timer->stop();
                          timer->deleteLater();
                          return;
                      }
                      target->write(body.mid(*sent, step));
                      *sent += step;
                  });
                  timer->start(interval);
                  break;
              }
              }
          };
    // The server is the context of the single shot, so a delayed reply is dropped if the server is
    // destroyed first.
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, send);
    else
        send();
    // Emitted as soon as the reply is written or scheduled, not when a delayed reply actually goes
    // out.
    Q_EMIT requestReceived(requestCount());
}

} // namespace velk::school
