/*
 * Checks the web view's rules as plain functions of an address and a brand configuration.
 * decideNavigation covers page and sub-frame loads, decideNewWindow covers pop-ups, and
 * handDownloadToSystem covers downloads. The rest are the logged-out home and menu-app address
 * tests, the desktop and mobile modes, and which load error domains count as failures. Most tests
 * run a table through one function and print the address on failure; the URL and brand helpers
 * come from the shared web test header. One test builds a brand from a loopback API base and
 * checks that navigation, new-window and permission rules agree on which addresses are the brand's
 * own.
 */
#include "webnavigation.h"
#include "webpermissions.h"

#include "webtests.h"

#include <QWebEngineLoadingInfo>

#include <gtest/gtest.h>

using namespace velk;

using test::u;
using test::velkBrand;

// Rows follow the rule's numbered steps in order. An empty address, or a sub-frame's http(s) or
// about:blank address, loads. Main-frame system link schemes open externally whatever their host.
// The brand's hosts load, in any case. Loopback is foreign under this brand, as are other http(s)
// hosts, including ones that only start with the brand's host or carry it as user info. data and
// blob stay, and every other scheme is refused.
TEST(WebNavigation, NavigationRule)
{
    using N = NavigationAction;
    struct Row {
        const char *url;
        bool mainFrame;
        N expected;
    };
    // The last three rows show the sub-frame exemption covers only http(s) and about: a file, tel
    // or custom address in a sub-frame is refused, and tel is not handed on from a sub-frame.
    const Row rows[] = {
        // 1: no address, or a sub-frame
        { "", true, N::Load },
        { "https://ads.foreign.example/frame", false, N::Load },
        { "http://foreign.example/frame", false, N::Load },
        { "about:blank", false, N::Load },
        // 2: the system link schemes, whatever the host
        { "tel:+982100000000", true, N::OpenExternally },
        { "mailto:office@velk.example", true, N::OpenExternally },
        { "sms:+989120000000", true, N::OpenExternally },
        { "whatsapp://send?text=hi", true, N::OpenExternally },
        { "INTENT://scan/#Intent;scheme=zxing;end", true, N::OpenExternally },
        // 3 and 4: the brand's own hosts stay
        { "https://app.velk.example/home.php", true, N::Load },
        { "https://VELK.example/", true, N::Load },
        // a local program's pages are nobody's own in a build on https
        { "http://127.0.0.1:8080/chatroom.php", true, N::OpenExternally },
        { "http://localhost/x", true, N::OpenExternally },
        { "http://[::1]:9000/x", true, N::OpenExternally },
        // 6: foreign http(s) goes to the system
        { "https://foreign.example/page", true, N::OpenExternally },
        { "http://velk.example.evil/", true, N::OpenExternally },
        { "https://app.velk.example@evil.example/", true, N::OpenExternally },
        // in-page schemes stay
        { "data:text/html,hi", true, N::Load },
        { "blob:https://app.velk.example/1234", true, N::Load },
        // other schemes are refused, never handed on
        { "file:///etc/passwd", true, N::Refuse },
        { "file://localhost/etc/passwd", true, N::Refuse },
        { "ftp://foreign.example/file", true, N::Refuse },
        { "qrc:/Velk/Core/x.qml", true, N::Refuse },
        { "ms-settings:privacy", true, N::Refuse },
        { "customapp://open?x=1", true, N::Refuse },
        { "javascript:alert(1)", true, N::Refuse },
        { "file:///etc/passwd", false, N::Refuse },
        { "tel:+982100000000", false, N::Refuse },
        { "customapp://open", false, N::Refuse },
    };
    for (const Row &row : rows)
        EXPECT_EQ(decideNavigation(u(row.url), row.mainFrame, velkBrand()), row.expected) << row.url << " main=" << row.mainFrame;
}

// New windows: an empty address or about:blank is ignored, and a brand address loads in the
// current view. Loopback, foreign http(s), mailto and tel go to the system. file, custom schemes
// and javascript are refused.
TEST(WebNavigation, NewWindowRule)
{
    using W = NewWindowAction;
    struct Row {
        const char *url;
        W expected;
    };
    const Row rows[] = {
        { "", W::Ignore },
        { "about:blank", W::Ignore },
        { "https://app.velk.example/chatroom.php?x=1", W::LoadHere },
        { "http://127.0.0.1:9000/menuapp.php", W::HandToSystem },
        { "https://foreign.example/", W::HandToSystem },
        { "http://foreign.example/", W::HandToSystem },
        { "mailto:a@b.example", W::HandToSystem },
        { "tel:123", W::HandToSystem },
        { "file:///etc/passwd", W::Refuse },
        { "file://localhost/etc/passwd", W::Refuse },
        { "customapp://x", W::Refuse },
        { "javascript:void(0)", W::Refuse },
    };
    for (const Row &row : rows)
        EXPECT_EQ(decideNewWindow(u(row.url), velkBrand()), row.expected) << row.url;
}

// With a development web base on loopback, the loopback addresses of its
// port are the brand's own, those of any other port are foreign, and the
// brand's managed hosts stay its own.
TEST(WebNavigation, LoopbackCountsOnlyOnTheDevelopmentWebBasesPort)
{
    using N = NavigationAction;
    using W = NewWindowAction;
    const BrandConfig brand = brandServedFrom(u("http://127.0.0.1:8080/api/"));
    EXPECT_EQ(brand.webBase, "http://127.0.0.1:8080/");
    struct Row {
        const char *url;
        bool own;
    };
    const Row rows[] = {
        { "http://127.0.0.1:8080/chatroom.php", true },
        { "http://localhost:8080/chatroom.php", true },
        { "http://[::1]:8080/chatroom.php", true },
        { "http://127.0.0.1:8081/chatroom.php", false },
        { "http://127.0.0.1/chatroom.php", false },
        { "http://localhost:631/", false },
        { "https://app.velk.example/home.php", true },
        { "https://foreign.example/", false },
    };
    // Each row is checked by all three policies: own addresses load in place, open new windows
    // here and may request permissions; every other address goes to the system and may not request
    // them.
    for (const Row &row : rows) {
        EXPECT_EQ(decideNavigation(u(row.url), true, brand), row.own ? N::Load : N::OpenExternally) << row.url;
        EXPECT_EQ(decideNewWindow(u(row.url), brand), row.own ? W::LoadHere : W::HandToSystem) << row.url;
        EXPECT_EQ(WebPermissionPolicy(brand).mayRequest(u(row.url), true), row.own) << row.url;
    }
    // The application's own API base gives the brand's web base back.
    EXPECT_EQ(brandServedFrom(QUrl(BrandRegistry::active().apiBase())).webBase, BrandRegistry::active().webBase);
}

// Only http(s) downloads are handed to the system. blob, data and file addresses, and an empty
// QUrl, are not.
TEST(WebNavigation, DownloadRule)
{
    EXPECT_TRUE(handDownloadToSystem(u("https://app.velk.example/files/a.pdf")));
    EXPECT_TRUE(handDownloadToSystem(u("http://foreign.example/a.zip")));
    EXPECT_FALSE(handDownloadToSystem(u("blob:https://app.velk.example/1")));
    EXPECT_FALSE(handDownloadToSystem(u("data:application/octet-stream,xx")));
    EXPECT_FALSE(handDownloadToSystem(u("file:///tmp/a")));
    EXPECT_FALSE(handDownloadToSystem(QUrl()));
}

// Only the root or an index.php path counts as the logged-out home, in any directory and any case,
// with at most an empty query. A query, a fragment, another page, a login path, an empty path or
// an unparsable address does not count.
TEST(WebNavigation, LoggedOutHome)
{
    struct Row {
        const char *url;
        bool expected;
    };
    const Row rows[] = {
        { "https://app.velk.example/index.php", true },
        { "https://app.velk.example/", true },
        { "https://app.velk.example/school/INDEX.PHP", true },
        { "https://app.velk.example/?", true },
        { "https://app.velk.example/index.php?x=1", false },
        { "https://app.velk.example/login.php", false },
        { "https://app.velk.example/home.php", false },
        { "https://app.velk.example/?ticket=abc", false },
        { "https://app.velk.example/index.php#ticket=abc", false },
        { "https://app.velk.example/weblogin/", false },
        { "https://app.velk.example/autologin/index.php", false },
        { "https://app.velk.example", false },
        { "http://[bad", false },
    };
    for (const Row &row : rows)
        EXPECT_EQ(looksLikeLoggedOutHome(QString::fromUtf8(row.url)), row.expected) << row.url;
}

// An address counts as the menu when its path ends in menuapp or menuapp.php in any case, with any
// query. It also counts when it carries a token or ticket query key, or is an autologin or
// weblogin page, and an unparsable address counts too. A path that continues past menuapp does
// not.
TEST(WebNavigation, MenuAppAddress)
{
    struct Row {
        const char *url;
        bool expected;
    };
    const Row rows[] = {
        { "https://app.velk.example/menuapp.php", true },
        { "https://app.velk.example/MenuApp.php?tab=2", true },
        { "https://app.velk.example/x/menuapp", true },
        { "https://app.velk.example/menuapp/other", false },
        { "https://app.velk.example/home.php", false },
        { "https://app.velk.example/home.php?token=1", true },
        { "https://app.velk.example/go?TICKET=1", true },
        { "https://app.velk.example/autologin.php", true },
        { "https://app.velk.example/weblogin.php", true },
        { "http://[bad", true },
    };
    for (const Row &row : rows)
        EXPECT_EQ(isMenuAppUrl(QString::fromUtf8(row.url)), row.expected) << row.url;
    // Having no address, or an empty one, counts as being on the menu.
    EXPECT_TRUE(isOnMenuApp(std::nullopt));
    EXPECT_TRUE(isOnMenuApp(QString()));
    EXPECT_FALSE(isOnMenuApp(QStringLiteral("https://app.velk.example/chatroom.php")));
}

// The flag picks the desktop agent with desktop content and scroll bars, or the mobile agent with
// neither.
TEST(WebNavigation, ModesAndAgents)
{
    const WebViewMode desktop = webViewMode(true);
    EXPECT_EQ(desktop.userAgent, "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/135.0.0.0 Safari/537.36");
    EXPECT_TRUE(desktop.desktopContent);
    EXPECT_TRUE(desktop.scrollBars);
    const WebViewMode mobile = webViewMode(false);
    EXPECT_EQ(mobile.userAgent, "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/135.0.0.0 Mobile Safari/537.36");
    EXPECT_FALSE(mobile.desktopContent);
    EXPECT_FALSE(mobile.scrollBars);
}

// The QML-facing wrapper gives the same answers as isOnMenuApp for an empty, a menu and a non-menu
// address.
TEST(WebNavigation, OnMenuAppForQml)
{
    EXPECT_TRUE(WebNavigation::onMenuApp(QString())) << "no page yet";
    EXPECT_TRUE(WebNavigation::onMenuApp(QStringLiteral("https://school.example/menuapp.php")));
    EXPECT_FALSE(WebNavigation::onMenuApp(QStringLiteral("https://school.example/grades.php")));
}

// A page answered with an HTTP error status is the server's own page; only
// a load that did not reach a page is a failure.
TEST(WebNavigation, OnlyRealLoadFailuresShowTheErrorDisplay)
{
    // An HTTP status error is the server's own page and is not a failure; each domain in the list
    // below is expected to count as one.
    EXPECT_FALSE(isRealLoadFailure(QWebEngineLoadingInfo::HttpStatusCodeDomain));
    for (const auto domain : { QWebEngineLoadingInfo::NoErrorDomain, QWebEngineLoadingInfo::InternalErrorDomain, QWebEngineLoadingInfo::ConnectionErrorDomain,
             QWebEngineLoadingInfo::CertificateErrorDomain, QWebEngineLoadingInfo::HttpErrorDomain, QWebEngineLoadingInfo::FtpErrorDomain,
             QWebEngineLoadingInfo::DnsErrorDomain })
        EXPECT_TRUE(isRealLoadFailure(domain)) << int(domain);
}
