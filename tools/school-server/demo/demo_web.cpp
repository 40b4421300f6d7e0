#include "demo/demo.h"

#include <QRegularExpression>

// The demo school's web pages, as the client's embedded view meets them. A
// one-time ticket (auth.php web_ticket) is turned by weblogin.php into a web
// session cookie and a redirect to the ticket's page; the signed-in pages
// answer only with that cookie and send everyone else to the logged-out home.
// Every page is self-contained: no scripts, fonts or images from elsewhere.
namespace velk::school::demo
{

namespace
{

const QByteArray sessionCookie = "velk_web";
const QString loggedOutHome = QStringLiteral("/index.php");

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A text member of the account's user object; "" when missing or not a text.
QString userText(const Account &account, const char *key)
{
    const auto it = account.user.find(key);
    return it != account.user.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

const char *const style = "body{font-family:Vazirmatn,Tahoma,sans-serif;margin:0;background:#f5f7fb;color:#1d2433}"
                          "header{background:#2f5bea;color:#fff;padding:12px 16px}header p{margin:2px 0}"
                          "main{padding:16px}a{color:#2f5bea;display:block;margin:8px 0}iframe{border:1px solid #ccd;width:100%;height:80px}";

// `body` is HTML already; `title` is escaped here.
Reply htmlPage(const QString &title, const QString &body)
{
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\">\n<head>\n<meta charset=\"utf-8\">\n"
                                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>%1</title>\n"
                                        "<style>%2</style>\n</head>\n<body>\n%3\n</body>\n</html>\n")
                             .arg(escaped(title), QString::fromLatin1(style), body);
    return Reply::raw(200, "text/html; charset=utf-8", page.toUtf8()).header("Cache-Control", "no-store");
}

Reply toLoggedOutHome()
{
    return Reply::redirect(loggedOutHome).header("Cache-Control", "no-store");
}

QByteArray cookieAttributes(const SchoolServer &server)
{
    // Secure only over https, or the browser would drop the cookie on plain http.
    return QByteArrayLiteral("; Path=/; HttpOnly; SameSite=Lax") + (server.isHttps() ? QByteArrayLiteral("; Secure") : QByteArray());
}

using Content = std::function<QString(const Account &, const RecordedRequest &)>;

// A page that needs the web session. Its title, "<page> | <username>", tells
// tests who is signed in; the header shows the user's name and the page.
Handler signedInPage(const std::shared_ptr<DemoState> &state, const QString &name, const QString &heading, Content content)
{
    return [state, name, heading, content = std::move(content)](const RecordedRequest &request) {
        const Account *account = state->accountForWebSession(request.cookie(sessionCookie));
        if (!account)
            return toLoggedOutHome();
        const QString body = QStringLiteral("<header><p id=\"fullname\">%1</p><p id=\"page\">%2</p></header>\n<main>\n<h1>%3</h1>\n%4</main>")
                                 .arg(escaped(userText(*account, "fullname")), escaped(name), escaped(heading), content(*account, request));
        return htmlPage(name + QStringLiteral(" | ") + account->username, body);
    };
}

QString link(const char *id, const char *href, const QString &text, const char *target = nullptr)
{
    const QString targetAttribute = target ? QStringLiteral(" target=\"%1\"").arg(QLatin1String(target)) : QString();
    return QStringLiteral("<a id=\"%1\" href=\"%2\"%3>%4</a>\n").arg(QLatin1String(id), QLatin1String(href), targetAttribute, escaped(text));
}

} // namespace

bool isPlainPageName(const QString &page)
{
    if (page.isEmpty() || page.startsWith(u'/') || page.contains(u'\\') || page.contains(QLatin1String("//")) || page.contains(QLatin1String("..")))
        return false;
    // The name ends up in a Location header: printable ASCII only.
    for (const QChar c : page) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    // The name before its query: letters, digits and "._-/" only, which leaves
    // no room for a scheme ("https:") or an encoded ".." ("%2e%2e").
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.\\-/]+$"));
    const qsizetype end = page.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return name.match(page.left(end < 0 ? page.size() : end)).hasMatch();
}

void registerWeb(SchoolServer &server, const std::shared_ptr<DemoState> &state)
{
    // A good ticket opens a web session and goes on to its page (with the
    // page's own query); any other ticket ends on the logged-out home.
    server.setGetHandler(QStringLiteral("/weblogin.php"), [state, &server](const RecordedRequest &request) {
        const std::optional<QString> ticket = request.queryItem(QStringLiteral("ticket"));
        const std::optional<WebTicket> found = ticket ? state->redeemWebTicket(*ticket) : std::nullopt;
        if (!found)
            return toLoggedOutHome();
        if (const std::optional<QByteArray> old = request.cookie(sessionCookie))
            state->webSessions.erase(QString::fromLatin1(*old));
        const QString session = state->openWebSession(found->account);
        return Reply::redirect(QStringLiteral("/") + found->page)
            .header("Set-Cookie", sessionCookie + '=' + session.toLatin1() + cookieAttributes(server))
            .header("Cache-Control", "no-store");
    });

    server.setGetHandler(QStringLiteral("/weblogout.php"), [state, &server](const RecordedRequest &request) {
        if (const std::optional<QByteArray> session = request.cookie(sessionCookie))
            state->webSessions.erase(QString::fromLatin1(*session));
        return toLoggedOutHome().header("Set-Cookie", sessionCookie + "=; Max-Age=0" + cookieAttributes(server));
    });

    // Ends on the logged-out home whatever the request carries.
    server.setGetHandler(QStringLiteral("/always_out.php"), [](const RecordedRequest &) { return toLoggedOutHome(); });

    server.setGetHandler(QStringLiteral("/index.php"),
        [](const RecordedRequest &) { return htmlPage(QStringLiteral("index.php"), QStringLiteral("<main>\n<h1>از سامانه خارج شدید</h1>\n</main>")); });

    server.setGetHandler(QStringLiteral("/frame.php"),
        [](const RecordedRequest &) { return htmlPage(QStringLiteral("frame.php"), QStringLiteral("<p id=\"frame\">قاب داخلی صفحه</p>")); });

    // A file to download: the view hands it to the system instead of showing it.
    server.setGetHandler(QStringLiteral("/download.php"), [](const RecordedRequest &) {
        static const QByteArray pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
        return Reply::raw(200, "application/pdf", pdf).header("Content-Disposition", "attachment; filename=\"report.pdf\"");
    });

    server.setGetHandler(QStringLiteral("/chatroom.php"),
        signedInPage(state, QStringLiteral("chatroom.php"), QStringLiteral("گفتگوها"), [](const Account &, const RecordedRequest &request) {
            QString body;
            if (const std::optional<QString> contact = request.queryItem(QStringLiteral("contactid")))
                body += QStringLiteral("<p id=\"contact\">مخاطب: %1</p>\n").arg(escaped(*contact));
            body += link("foreign-blank", "https://example.org/news", QStringLiteral("خبرها (پنجره تازه، سایت دیگر)"), "_blank");
            body += link("mailto", "mailto:office@school.example", QStringLiteral("نامه به دفتر مدرسه"));
            body += link("same-blank", "/menuapp.php", QStringLiteral("سامانه‌ها (پنجره تازه)"), "_blank");
            body += link("next", "/home.php", QStringLiteral("وب اپلیکیشن"));
            body += link("signout", "/weblogout.php", QStringLiteral("خروج"));
            body += link("custom", "velkfoo://run", QStringLiteral("برنامه دیگر"));
            body += QStringLiteral("<iframe id=\"frame\" src=\"/frame.php\" title=\"frame.php\"></iframe>\n");
            return body;
        }));

    server.setGetHandler(QStringLiteral("/home.php"),
        signedInPage(state, QStringLiteral("home.php"), QStringLiteral("وب اپلیکیشن"), [](const Account &account, const RecordedRequest &) {
            return QStringLiteral("<p id=\"role\">%1</p>\n").arg(escaped(userText(account, "role_label")))
                + link("menu", "/menuapp.php", QStringLiteral("سامانه‌ها")) + link("chat", "/chatroom.php", QStringLiteral("گفتگوها"));
        }));

    server.setGetHandler(QStringLiteral("/admin_dashboard.php"),
        signedInPage(state, QStringLiteral("admin_dashboard.php"), QStringLiteral("وب اپلیکیشن معاون"), [](const Account &account, const RecordedRequest &) {
            return QStringLiteral("<p id=\"role\">%1</p>\n").arg(escaped(userText(account, "role_label")))
                + link("menu", "/menuapp.php", QStringLiteral("سامانه‌ها")) + link("chat", "/chatroom.php", QStringLiteral("گفتگوها"));
        }));

    // The guide that the account page's menu opens inside the client.
    server.setGetHandler(QStringLiteral("/guide.php"),
        signedInPage(state, QStringLiteral("guide.php"), QStringLiteral("راهنمای سامانه"), [](const Account &, const RecordedRequest &) {
            return QStringLiteral("<ol id=\"steps\">\n<li>از نوار پایین بخش مورد نظر را انتخاب کنید.</li>\n"
                                  "<li>برای به‌روزرسانی، صفحه را به پایین بکشید.</li>\n</ol>\n")
                + link("menu", "/menuapp.php", QStringLiteral("سامانه‌ها"));
        }));

    server.setGetHandler(QStringLiteral("/menuapp.php"),
        signedInPage(state, QStringLiteral("menuapp.php"), QStringLiteral("سامانه‌ها"), [](const Account &, const RecordedRequest &) {
            return link("chat", "/chatroom.php", QStringLiteral("گفتگوها")) + link("home", "/home.php", QStringLiteral("وب اپلیکیشن"))
                + link("admin", "/admin_dashboard.php", QStringLiteral("وب اپلیکیشن معاون"))
                + link("download", "/download.php", QStringLiteral("کارنامه (PDF)")) + link("signout", "/weblogout.php", QStringLiteral("خروج"));
        }));
}

} // namespace velk::school::demo
