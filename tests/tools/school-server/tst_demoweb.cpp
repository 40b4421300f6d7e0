/*
 * Drives the demo school's web pages through a real QNetworkAccessManager against an in-process
 * SchoolServer. A bearer-token POST to auth.php asks for a one-time ticket address, a GET of that
 * address trades the ticket for a velk_web session cookie, and later GETs carry that cookie by
 * hand. Before each test, the DemoWeb fixture installs the demo, starts the server (DemoWebHttps
 * starts it with TLS and trusts its certificate) and issues a token for the first demo account.
 * Every request turns off redirect following and the cookie jar, so status, Location and
 * Set-Cookie are read straight off each reply.
 */
#include "demo/demo.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <gtest/gtest.h>

using namespace velk;
using school::Json;

namespace
{

// One reply reduced to what the tests compare. A header that was not sent leaves its field empty,
// which is how a test asserts that no cookie was set.
struct Answer {
    int status = 0;
    QByteArray location;
    QByteArray setCookie;
    QByteArray contentType;
    QByteArray disposition;
    QByteArray body;
};

// The demo's web pages over real HTTP. Redirects are not followed and
// cookies are sent by hand, so each step shows exactly what the server said.
class DemoWeb : public ::testing::Test
{
protected:
    // Plain HTTP. DemoWebHttps overrides this to start the same fixture with TLS.
    void SetUp() override { start(false); }

    // Port 0 is passed, so the tests never assume a port: every address is read back through
    // baseUrl and apiBase.
    void start(bool https)
    {
        state = school::demo::installDemo(server);
        QString error;
        ASSERT_TRUE(server.start(0, https, &error)) << error.toStdString();
        // setCaCertificates replaces the default authorities with the server's own certificate, so
        // the TLS handshake verifies against it. Storing the configuration in tls makes request()
        // apply it to every request.
        if (https) {
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setCaCertificates(QSslCertificate::fromData(server.certificatePem(), QSsl::Pem));
            tls = config;
        }
        // The first demo account's token, which webTicket sends as a bearer. That account's name
        // 1001 is what the page titles are later expected to show.
        token = state->issueToken(state->accounts[0]); // 1001, زهرا محمدی
    }

    QNetworkRequest request(const QUrl &url) const
    {
        QNetworkRequest r(url);
        // Manual redirects keep the 302 and its Location visible. Manual cookie load and save keep
        // the manager's jar out of it, so a session exists only when a test passes its value to
        // get.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        if (tls)
            r.setSslConfiguration(*tls);
        return r;
    }

    Answer finish(QNetworkReply *reply)
    {
        // waitUntil gives up after its default ten seconds. deleteLater still lets the reply be
        // read below, because the deletion waits for the event loop.
        EXPECT_TRUE(test::waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        // The network error codes start at ContentAccessDenied for HTTP-level errors, so a 4xx or
        // 5xx answer passes this check. A refused connection or a failed TLS handshake has a lower
        // code and fails the test.
        EXPECT_TRUE(reply->error() == QNetworkReply::NoError || reply->error() >= QNetworkReply::ContentAccessDenied) << reply->errorString().toStdString();
        // The fields are filled in the order Answer declares them.
        return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("Location"), reply->rawHeader("Set-Cookie"),
            reply->rawHeader("Content-Type"), reply->rawHeader("Content-Disposition"), reply->readAll() };
    }

    /// GET of a path with its query ("/weblogin.php?ticket=x"), with the web session cookie when given.
    Answer get(const QString &pathAndQuery, const QByteArray &session = {})
    {
        // A path with a leading slash replaces the base's path when resolved against baseUrl.
        QNetworkRequest r = request(server.baseUrl().resolved(QUrl(pathAndQuery)));
        if (!session.isEmpty())
            r.setRawHeader("Cookie", "other=1; velk_web=" + session);
        return finish(http.get(r));
    }

    /// The whole reply of auth.php web_ticket for `page`.
    Json webTicket(const QString &page)
    {
        QNetworkRequest r = request(server.apiBase().resolved(QUrl(QStringLiteral("auth.php"))));
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        r.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        const Json body = { { "action", "web_ticket" }, { "page", page.toStdString() } };
        const Answer answer = finish(http.post(r, QByteArray::fromStdString(body.dump())));
        // Parsing with exceptions off means a body that is not JSON does not throw here; the
        // caller's checks fail instead.
        return Json::parse(answer.body.toStdString(), nullptr, false);
    }

    /// The ticket address for `page` (fails the test when refused).
    QString ticketUrl(const QString &page)
    {
        const Json reply = webTicket(page);
        // A reply without success counts as refused.
        EXPECT_TRUE(reply.value("success", false)) << reply.dump();
        // A missing data or url gives an empty address, which then fails the callers' address
        // checks.
        return QString::fromStdString(reply.value("data", Json::object()).value("url", std::string()));
    }

    /// Signs in to the web pages through a ticket; the session cookie's value.
    QByteArray signIn(const QString &page = QStringLiteral("menuapp.php"))
    {
        const Answer answer = get(ticketUrl(page));
        // For "velk_web=ab12; Path=/", the first piece split on ';' is "velk_web=ab12". sizeof
        // counts the terminating NUL, so mid skips 10 - 1 = 9 characters and leaves "ab12".
        return answer.setCookie.split(';').first().mid(int(sizeof("velk_web=")) - 1);
    }

    school::SchoolServer server;
    std::shared_ptr<school::demo::DemoState> state;
    QString token;
    std::optional<QSslConfiguration> tls;
    QNetworkAccessManager http;
};

// Over plain HTTP the cookie carries no Secure attribute; the HTTPS test expects it added at the
// end.
const QRegularExpression sessionCookie(QStringLiteral("^velk_web=[0-9a-f]{32}; Path=/; HttpOnly; SameSite=Lax$"));

TEST_F(DemoWeb, TicketAddressStaysOnThisServerAndIsFreshEachTime)
{
    const QString first = ticketUrl(QStringLiteral("chatroom.php"));
    const QString second = ticketUrl(QStringLiteral("chatroom.php"));
    // Anchored at both ends, so the address must be exactly this server's weblogin.php followed by
    // a 32-character lowercase hex ticket.
    const QRegularExpression form("^" + QRegularExpression::escape(server.baseUrl().toString()) + "weblogin\\.php\\?ticket=[0-9a-f]{32}$");
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    // Two tickets asked for the same page still differ.
    EXPECT_NE(first, second);
}

// A ticket goes to its page once (with the page's own query) and opens a web
// session; used again it ends on the logged-out home.
TEST_F(DemoWeb, TicketOpensItsPageOnce)
{
    // An empty page name lands on /menuapp.php, and a page's query string is carried through to
    // the Location.
    const struct {
        const char *page;
        const char *location;
    } cases[] = {
        { "chatroom.php?contactid=-4", "/chatroom.php?contactid=-4" },
        { "home.php", "/home.php" },
        { "", "/menuapp.php" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const QString url = ticketUrl(QString::fromUtf8(c.page));
        const Answer first = get(url);
        EXPECT_EQ(first.status, 302);
        EXPECT_EQ(first.location, c.location);
        EXPECT_TRUE(sessionCookie.match(QString::fromLatin1(first.setCookie)).hasMatch()) << first.setCookie.toStdString();

        // The same ticket a second time is refused, redirects to /index.php and sets no cookie.
        const Answer again = get(url);
        EXPECT_EQ(again.status, 302);
        EXPECT_EQ(again.location, "/index.php");
        EXPECT_TRUE(again.setCookie.isEmpty());
    }
}

TEST_F(DemoWeb, UnknownOrExpiredTicketEndsLoggedOut)
{
    // A well-formed but unknown ticket, an empty ticket and a missing parameter all end the same
    // way.
    for (const char *address : { "/weblogin.php?ticket=0123456789abcdef0123456789abcdef", "/weblogin.php?ticket=", "/weblogin.php" }) {
        SCOPED_TRACE(address);
        const Answer answer = get(QString::fromLatin1(address));
        EXPECT_EQ(answer.status, 302);
        EXPECT_EQ(answer.location, "/index.php");
        EXPECT_TRUE(answer.setCookie.isEmpty());
    }

    // Two minutes of life: a second before the end it works, at the end it does not.
    auto clock = std::chrono::steady_clock::now();
    // state->now now reads the local clock, so the test moves time forward without sleeping.
    state->now = [&clock] { return clock; };
    // Each round issues a fresh ticket at the current clock and then advances by age. The first
    // ticket is issued at +0 and used at +119 s, and it is accepted. The second is issued at +119
    // s and used at +239 s, 120 s after issue, and it is refused.
    for (const auto &[age, location] : { std::pair { std::chrono::seconds(119), "/chatroom.php" }, std::pair { std::chrono::seconds(120), "/index.php" } }) {
        SCOPED_TRACE(age.count());
        const QString url = ticketUrl(QStringLiteral("chatroom.php"));
        clock += age;
        const Answer answer = get(url);
        EXPECT_EQ(answer.location, location);
        // A cookie is set only when the ticket was accepted.
        EXPECT_EQ(answer.setCookie.isEmpty(), QByteArray(location) == "/index.php");
    }
}

// Names that could send the browser off this server are refused before a ticket exists.
TEST_F(DemoWeb, RefusesPageNamesThatLeaveTheServer)
{
    // These are an absolute address, a scheme-relative one, a parent step, an absolute path, a
    // backslash, a script scheme, percent-encoded dots, and a CR LF that would start a new header
    // line.
    for (const char *page :
        { "https://evil.example/", "//evil.example", "../x", "/etc/passwd", "a\\b", "javascript:alert(1)", "%2e%2e/x", "home.php\r\nSet-Cookie: velk_web=x" }) {
        SCOPED_TRACE(page);
        const Json reply = webTicket(QString::fromUtf8(page));
        EXPECT_FALSE(reply.value("success", true));
        EXPECT_EQ(reply.value("message", std::string()), "نشانی صفحه معتبر نیست");
        EXPECT_EQ(reply.value("code", std::string()), "invalid_page");
    }
    // No ticket is stored for any refused name.
    EXPECT_TRUE(state->webTickets.empty());
}

// Each signed-in page shows the user's name (escaped) and tells who it is in its title.
TEST_F(DemoWeb, PagesShowTheSignedInUser)
{
    // The name holds markup, an ampersand and double quotes; every one of them must come out as an
    // entity.
    state->accounts[0].user["fullname"] = "<b>زهرا</b> & \"co\"";
    const QByteArray session = signIn();
    for (const char *page : { "chatroom.php", "home.php", "admin_dashboard.php", "menuapp.php" }) {
        SCOPED_TRACE(page);
        const Answer answer = get(QStringLiteral("/") + QLatin1String(page), session);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.contentType, "text/html; charset=utf-8");
        const QString html = QString::fromUtf8(answer.body);
        // The title joins the page name and the account name with " | ".
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1 | 1001</title>").arg(QLatin1String(page))));
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"fa\" dir=\"rtl\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;زهرا&lt;/b&gt; &amp; &quot;co&quot;")));
        EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
        // The negative lookahead allows example.org/news as the only absolute or scheme-relative
        // src or href.
        EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("(src|href)=\"(https?:)?//(?!example\\.org/news)"))));
    }
}

TEST_F(DemoWeb, PagesWithoutAValidSessionGoToTheLoggedOutHome)
{
    // Both a missing cookie and a well-formed cookie that names no session are turned away.
    for (const QByteArray &session : { QByteArray(), QByteArray("0123456789abcdef0123456789abcdef") }) {
        for (const char *page : { "/chatroom.php", "/home.php", "/admin_dashboard.php", "/menuapp.php" }) {
            SCOPED_TRACE(page);
            const Answer answer = get(QString::fromLatin1(page), session);
            EXPECT_EQ(answer.status, 302);
            EXPECT_EQ(answer.location, "/index.php");
        }
    }
    // The logged-out home itself is served without a session.
    const Answer home = get(QStringLiteral("/index.php"));
    EXPECT_EQ(home.status, 200);
    EXPECT_TRUE(home.body.contains("<title>index.php</title>"));
    EXPECT_TRUE(QString::fromUtf8(home.body).contains(QStringLiteral("از سامانه خارج شدید")));
}

TEST_F(DemoWeb, ChatPageCarriesTheLinksTheViewIsTestedWith)
{
    const QByteArray session = signIn();
    // contactid decodes to "<x>", which must appear escaped in the page.
    const QString html = QString::fromUtf8(get(QStringLiteral("/chatroom.php?contactid=%3Cx%3E"), session).body);
    // These are the fixed ids the embedded view's tests click: a foreign link in a new window,
    // mail, a same-server link in a new window, a plain link, sign-out, a custom scheme and an
    // iframe.
    for (const char *anchor :
        { R"(<a id="foreign-blank" href="https://example.org/news" target="_blank">)", R"(<a id="mailto" href="mailto:office@school.example">)",
            R"(<a id="same-blank" href="/menuapp.php" target="_blank">)", R"(<a id="next" href="/home.php">)", R"(<a id="signout" href="/weblogout.php">)",
            R"(<a id="custom" href="velkfoo://run">)", R"(<iframe id="frame" src="/frame.php")" }) {
        EXPECT_TRUE(html.contains(QLatin1String(anchor))) << anchor;
    }
    EXPECT_TRUE(html.contains(QStringLiteral("مخاطب: &lt;x&gt;")));
    // The frame is served without a cookie, unlike the signed-in pages.
    EXPECT_EQ(get(QStringLiteral("/frame.php")).status, 200);
}

TEST_F(DemoWeb, WebLogoutEndsTheSession)
{
    const QByteArray session = signIn();
    ASSERT_EQ(get(QStringLiteral("/home.php"), session).status, 200);
    const Answer out = get(QStringLiteral("/weblogout.php"), session);
    EXPECT_EQ(out.status, 302);
    EXPECT_EQ(out.location, "/index.php");
    // The cookie is cleared with an empty value and Max-Age=0. The old value is then refused on
    // the next line.
    EXPECT_EQ(out.setCookie, "velk_web=; Max-Age=0; Path=/; HttpOnly; SameSite=Lax");
    EXPECT_EQ(get(QStringLiteral("/home.php"), session).location, "/index.php");
}

TEST_F(DemoWeb, AlwaysOutAndDownload)
{
    const QByteArray session = signIn();
    // always_out.php redirects even with a valid session.
    const Answer out = get(QStringLiteral("/always_out.php"), session);
    EXPECT_EQ(out.status, 302);
    EXPECT_EQ(out.location, "/index.php");

    // The download needs no session.
    const Answer file = get(QStringLiteral("/download.php"));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.contentType, "application/pdf");
    EXPECT_EQ(file.disposition, "attachment; filename=\"report.pdf\"");
    EXPECT_TRUE(file.body.startsWith("%PDF-"));
}

class DemoWebHttps : public DemoWeb
{
protected:
    void SetUp() override { start(true); }
};

TEST_F(DemoWebHttps, TicketAndPagesWorkOverHttps)
{
    const QString url = ticketUrl(QStringLiteral("chatroom.php"));
    EXPECT_TRUE(url.startsWith(server.baseUrl().toString() + QStringLiteral("weblogin.php?ticket="))) << url.toStdString();
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://127.0.0.1:")));
    const Answer login = get(url);
    EXPECT_EQ(login.location, "/chatroom.php");
    // Over HTTPS, Secure is appended after the attributes the plain-HTTP cookie carries.
    EXPECT_TRUE(login.setCookie.endsWith("; Path=/; HttpOnly; SameSite=Lax; Secure")) << login.setCookie.toStdString();
    // The same extraction of the cookie value that signIn performs.
    const QByteArray session = login.setCookie.split(';').first().mid(int(sizeof("velk_web=")) - 1);
    const Answer page = get(QStringLiteral("/chatroom.php"), session);
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("<title>chatroom.php | 1001</title>"));
}

} // namespace
