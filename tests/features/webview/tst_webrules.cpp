#include "webrules.h"

#include "core/config/appconfig.h"
#include "support/testsupport.h"

#include <QCoroFuture>
#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace velk;

namespace
{

const BrandConfig &velkBrand()
{
    static const BrandConfig brand = BrandRegistry::forId(QStringLiteral("velk"));
    return brand;
}

QUrl u(const char *text)
{
    return QUrl(QString::fromUtf8(text));
}

// Ticket requests stay open until the test answers them, in any order.
class FakeTickets : public WebTicketSource
{
public:
    QCoro::Task<std::optional<QString>> webTicket(const QString &page) override
    {
        pages << page;
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        pending.push_back(promise);
        QFuture<std::optional<QString>> future = promise->future();
        co_return co_await future;
    }

    void answer(std::size_t index, std::optional<QString> address)
    {
        pending.at(index)->addResult(std::move(address));
        pending.at(index)->finish();
    }
    void fail(std::size_t index)
    {
        pending.at(index)->setException(std::make_exception_ptr(std::runtime_error("no answer")));
        pending.at(index)->finish();
    }

    QString sessionScope() const override { return scope; }

    QStringList pages;
    std::vector<std::shared_ptr<QPromise<std::optional<QString>>>> pending;
    QString scope;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(WebRules, NavigationRule)
{
    using N = NavigationAction;
    struct Row {
        const char *url;
        bool mainFrame;
        N expected;
    };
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

TEST(WebRules, NewWindowRule)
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
TEST(WebRules, LoopbackCountsOnlyOnTheDevelopmentWebBasesPort)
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
    for (const Row &row : rows) {
        EXPECT_EQ(decideNavigation(u(row.url), true, brand), row.own ? N::Load : N::OpenExternally) << row.url;
        EXPECT_EQ(decideNewWindow(u(row.url), brand), row.own ? W::LoadHere : W::HandToSystem) << row.url;
        EXPECT_EQ(WebPermissionPolicy(brand).mayRequest(u(row.url), true), row.own) << row.url;
    }
    // The application's own API base gives the brand's web base back.
    EXPECT_EQ(brandServedFrom(QUrl(BrandRegistry::active().apiBase())).webBase, BrandRegistry::active().webBase);
}

TEST(WebRules, DownloadRule)
{
    EXPECT_TRUE(handDownloadToSystem(u("https://app.velk.example/files/a.pdf")));
    EXPECT_TRUE(handDownloadToSystem(u("http://foreign.example/a.zip")));
    EXPECT_FALSE(handDownloadToSystem(u("blob:https://app.velk.example/1")));
    EXPECT_FALSE(handDownloadToSystem(u("data:application/octet-stream,xx")));
    EXPECT_FALSE(handDownloadToSystem(u("file:///tmp/a")));
    EXPECT_FALSE(handDownloadToSystem(QUrl()));
}

TEST(WebRules, LoggedOutHome)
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

TEST(WebRules, MenuAppAddress)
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
    EXPECT_TRUE(isOnMenuApp(std::nullopt));
    EXPECT_TRUE(isOnMenuApp(QString()));
    EXPECT_FALSE(isOnMenuApp(QStringLiteral("https://app.velk.example/chatroom.php")));
}

TEST(WebRules, ModesAndAgents)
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

TEST(WebRules, LoggedOutReloadsAreBoundedAndTicketModeOnly)
{
    using V = LoggedOutHomeReloads::Verdict;
    const QString home = QStringLiteral("https://app.velk.example/index.php");
    const QString ticket = QStringLiteral("https://app.velk.example/go.php?ticket=t1");
    const QString page = QStringLiteral("https://app.velk.example/home.php");

    LoggedOutHomeReloads reloads;
    EXPECT_EQ(reloads.loadStopped(home, false), V::Nothing) << "direct addresses never fetch tickets";
    EXPECT_EQ(reloads.loadStopped(QString(), true), V::Nothing);
    for (int i = 0; i < LoggedOutHomeReloads::limit; ++i) {
        EXPECT_EQ(reloads.loadStopped(ticket, true), V::Nothing) << "the ticket address does not break the run";
        EXPECT_EQ(reloads.loadStopped(home, true), V::FetchNewTicket) << i;
    }
    EXPECT_EQ(reloads.loadStopped(home, true), V::GiveUp);
    EXPECT_EQ(reloads.loadStopped(home, true), V::GiveUp);
    reloads.reset();
    EXPECT_EQ(reloads.loadStopped(home, true), V::FetchNewTicket);
    EXPECT_EQ(reloads.loadStopped(page, true), V::Nothing);
    EXPECT_EQ(reloads.count(), 0) << "a real page ends the run";
}

TEST(WebPreparation, DirectAddressNeedsNoTicket)
{
    FakeTickets tickets;
    WebPreparation prep(tickets);
    EXPECT_TRUE(prep.isPreparing());
    EXPECT_EQ(prep.generation(), 0);
    const QString relative = QStringLiteral("pages/help.php");
    test::await(prep.configure(QStringLiteral("chatroom.php"), relative, false));
    EXPECT_TRUE(tickets.pages.isEmpty());
    EXPECT_FALSE(prep.isPreparing());
    EXPECT_EQ(prep.resolvedUrl(), AppConfig::rewriteToBrandWeb(relative));
    EXPECT_TRUE(prep.resolvedUrl().startsWith(AppConfig::webBase()));
    EXPECT_EQ(prep.generation(), 1);
    EXPECT_EQ(prep.viewKey(), "chatroom.php-1");
    EXPECT_FALSE(prep.isTicketMode());

    // The same configuration again prepares nothing; a change does.
    test::await(prep.configure(QStringLiteral("chatroom.php"), relative, false));
    EXPECT_EQ(prep.generation(), 1);
    test::await(prep.configure(QStringLiteral("chatroom.php"), relative, true));
    EXPECT_EQ(prep.generation(), 2);
}

TEST(WebPreparation, TicketDecidesTheAddress)
{
    FakeTickets tickets;
    WebPreparation prep(tickets);
    auto task = prep.configure(QStringLiteral("chatroom.php?contactid=-4"), QString(), false);
    ASSERT_EQ(tickets.pages, QStringList { "chatroom.php?contactid=-4" });
    EXPECT_TRUE(prep.isPreparing());
    tickets.answer(0, QStringLiteral("http://127.0.0.1:1/go.php?ticket=a"));
    test::await(std::move(task));
    EXPECT_FALSE(prep.isPreparing());
    EXPECT_TRUE(prep.errorText().isEmpty());
    EXPECT_EQ(prep.resolvedUrl(), "http://127.0.0.1:1/go.php?ticket=a");
    EXPECT_EQ(prep.viewKey(), "chatroom.php?contactid=-4-1");
}

TEST(WebPreparation, MissingOrFailedTicketShowsTheError)
{
    for (bool throws : { false, true }) {
        SCOPED_TRACE(throws ? "request threw" : "no address");
        FakeTickets tickets;
        WebPreparation prep(tickets);
        auto task = prep.configure(QStringLiteral("home.php"), QString(), true);
        if (throws)
            tickets.fail(0);
        else
            tickets.answer(0, std::nullopt);
        test::await(std::move(task));
        EXPECT_FALSE(prep.isPreparing());
        EXPECT_EQ(prep.errorText(), QStringLiteral("اتصال به سامانه برقرار نشد. اینترنت خود را بررسی کنید"));
        EXPECT_EQ(prep.generation(), 0);

        // The retry asks again and recovers.
        auto retry = prep.prepare();
        EXPECT_TRUE(prep.errorText().isEmpty());
        EXPECT_TRUE(prep.isPreparing());
        tickets.answer(1, QStringLiteral("https://app.velk.example/go?ticket=b"));
        test::await(std::move(retry));
        EXPECT_EQ(prep.generation(), 1);
        EXPECT_TRUE(prep.errorText().isEmpty());
    }
}

// Only a web address starts the view: a ticket of another scheme (or with
// control characters) is a bad ticket, a direct address of another scheme
// shows the page's error. Neither ever reaches the native view.
TEST(WebPreparation, OnlyWebAddressesAreOpened)
{
    const char *refused[] = { "javascript:document.title='ran'", "JAVASCRIPT:alert(1)", "file:///etc/passwd", "data:text/html,<b>x</b>", "velkfoo://run",
        "about:blank", "https://app.velk.example/go?ticket=a\r\nX: y" };
    for (const char *address : refused) {
        SCOPED_TRACE(address);
        FakeTickets tickets;
        WebPreparation prep(tickets);
        auto task = prep.configure(QStringLiteral("home.php"), QString(), false);
        tickets.answer(0, QString::fromUtf8(address));
        test::await(std::move(task));
        EXPECT_EQ(prep.errorText(), WebTexts::ticketFailed());
        EXPECT_EQ(prep.generation(), 0);
        EXPECT_TRUE(prep.resolvedUrl().isEmpty());

        WebPreparation direct(tickets);
        test::await(direct.configure(QStringLiteral("x"), QString::fromUtf8(address), false));
        EXPECT_EQ(direct.errorText(), WebTexts::pageFailed());
        EXPECT_EQ(direct.generation(), 0);
        EXPECT_TRUE(direct.resolvedUrl().isEmpty());
    }
    EXPECT_TRUE(isLoadableAddress(QStringLiteral("HTTP://127.0.0.1:8/weblogin.php?ticket=a")));
    EXPECT_FALSE(isLoadableAddress(QStringLiteral("http:///nohost")));
}

// An account switch during a ticket request: the older ticket arrives last
// and must not decide the address.
TEST(WebPreparation, OnlyTheNewestPreparationCounts)
{
    FakeTickets tickets;
    WebPreparation prep(tickets);
    auto first = prep.configure(QStringLiteral("home.php"), QString(), false);
    prep.scopeNotified(QStringLiteral("1:old"));
    auto second = prep.prepare();
    ASSERT_EQ(tickets.pending.size(), 2u);

    tickets.answer(1, QStringLiteral("https://app.velk.example/go?ticket=new"));
    test::await(std::move(second));
    tickets.answer(0, QStringLiteral("https://app.velk.example/go?ticket=old"));
    test::await(std::move(first));
    EXPECT_EQ(prep.resolvedUrl(), "https://app.velk.example/go?ticket=new");
    EXPECT_EQ(prep.generation(), 1);

    // An older failure does not turn a newer success into an error either.
    auto third = prep.prepare();
    auto fourth = prep.prepare();
    tickets.answer(3, QStringLiteral("https://app.velk.example/go?ticket=4"));
    test::await(std::move(fourth));
    tickets.answer(2, std::nullopt);
    test::await(std::move(third));
    EXPECT_TRUE(prep.errorText().isEmpty());
    EXPECT_EQ(prep.resolvedUrl(), "https://app.velk.example/go?ticket=4");
    EXPECT_EQ(prep.generation(), 2);
}

TEST(WebPreparation, ScopeChangeFetchesANewTicket)
{
    FakeTickets tickets;
    WebPreparation prep(tickets);
    auto task = prep.configure(QStringLiteral("home.php"), QString(), false);
    tickets.answer(0, QStringLiteral("https://app.velk.example/go?ticket=1"));
    test::await(std::move(task));

    prep.scopeNotified(QStringLiteral("5:a"));
    prep.scopeNotified(QStringLiteral("5:a"));
    EXPECT_EQ(tickets.pending.size(), 1u) << "the first notification and an unchanged scope fetch nothing";
    prep.scopeNotified(QStringLiteral("6:b"));
    ASSERT_EQ(tickets.pending.size(), 2u);
    EXPECT_TRUE(prep.isPreparing());
    tickets.answer(1, QStringLiteral("https://app.velk.example/go?ticket=2"));
    ASSERT_TRUE(test::waitUntil([&] { return prep.generation() == 2; }));
    EXPECT_EQ(prep.viewKey(), "home.php-2");
}

// A view built in the moment before the scope caught up with a sign-in: its
// first ticket is already the new session's, so the catching up asks again
// for nothing. A later session does.
TEST(WebPreparation, ScopeCatchingUpWithTheSessionAsksNothingMore)
{
    for (bool answeredFirst : { false, true }) {
        SCOPED_TRACE(answeredFirst ? "ticket arrived before the scope" : "ticket on its way");
        FakeTickets tickets;
        tickets.scope = QStringLiteral("5:a");
        WebPreparation prep(tickets);
        prep.scopeNotified(guestScope());
        auto task = prep.configure(QStringLiteral("home.php"), QString(), false);
        ASSERT_EQ(tickets.pending.size(), 1u);
        if (answeredFirst)
            tickets.answer(0, QStringLiteral("https://app.velk.example/go?ticket=1"));
        prep.scopeNotified(QStringLiteral("5:a"));
        EXPECT_EQ(tickets.pending.size(), 1u);
        if (!answeredFirst)
            tickets.answer(0, QStringLiteral("https://app.velk.example/go?ticket=1"));
        test::await(std::move(task));
        EXPECT_EQ(prep.generation(), 1);

        tickets.scope = QStringLiteral("6:b");
        prep.scopeNotified(QStringLiteral("6:b"));
        ASSERT_EQ(tickets.pending.size(), 2u);
        tickets.answer(1, QStringLiteral("https://app.velk.example/go?ticket=2"));
        ASSERT_TRUE(test::waitUntil([&] { return prep.generation() == 2; }));
    }
}

// After sign-out nothing is asked for: not on the scope's change, not by
// the site's logged-out home, not by a retry; a ticket still on its way is
// the ended session's and is dropped. The next session prepares again.
TEST(WebPreparation, GuestScopePreparesNothing)
{
    FakeTickets tickets;
    tickets.scope = QStringLiteral("5:a");
    WebPreparation prep(tickets);
    prep.scopeNotified(QStringLiteral("5:a"));
    auto first = prep.configure(QStringLiteral("home.php"), QString(), false);
    tickets.answer(0, QStringLiteral("https://app.velk.example/go?ticket=1"));
    test::await(std::move(first));
    auto pendingReload = prep.prepare();
    ASSERT_EQ(tickets.pending.size(), 2u);

    tickets.scope = guestScope();
    prep.scopeNotified(guestScope());
    tickets.answer(1, QStringLiteral("https://app.velk.example/go?ticket=late"));
    test::await(std::move(pendingReload));
    EXPECT_EQ(prep.generation(), 1);
    EXPECT_EQ(prep.resolvedUrl(), "https://app.velk.example/go?ticket=1");
    test::await(prep.loadStopped(QStringLiteral("https://app.velk.example/index.php")));
    test::await(prep.prepare());
    EXPECT_EQ(tickets.pending.size(), 2u);
    EXPECT_EQ(prep.generation(), 1);

    tickets.scope = QStringLiteral("7:c");
    prep.scopeNotified(QStringLiteral("7:c"));
    ASSERT_EQ(tickets.pending.size(), 3u);
    tickets.answer(2, QStringLiteral("https://app.velk.example/go?ticket=3"));
    ASSERT_TRUE(test::waitUntil([&] { return prep.generation() == 2; }));
}

TEST(WebPreparation, LoggedOutHomeFetchesNewTicketsThenGivesUp)
{
    FakeTickets tickets;
    WebPreparation prep(tickets);
    auto task = prep.configure(QStringLiteral("home.php"), QString(), false);
    tickets.answer(0, QStringLiteral("https://app.velk.example/go?ticket=0"));
    test::await(std::move(task));

    const QString home = QStringLiteral("https://app.velk.example/index.php");
    for (int i = 1; i <= LoggedOutHomeReloads::limit; ++i) {
        auto reload = prep.loadStopped(home);
        ASSERT_EQ(tickets.pending.size(), std::size_t(i + 1));
        tickets.answer(i, QStringLiteral("https://app.velk.example/go?ticket=%1").arg(i));
        test::await(std::move(reload));
        EXPECT_EQ(prep.generation(), i + 1);
        EXPECT_TRUE(prep.errorText().isEmpty());
    }
    test::await(prep.loadStopped(home));
    EXPECT_EQ(tickets.pending.size(), std::size_t(LoggedOutHomeReloads::limit + 1)) << "no fourth ticket in a row";
    EXPECT_EQ(prep.errorText(), WebTexts::ticketFailed());
    EXPECT_FALSE(prep.isPreparing());
    // The hidden page below the error may still load; only the retry ends it.
    prep.loadStarted();
    EXPECT_EQ(prep.errorText(), WebTexts::ticketFailed());

    // The retry starts afresh.
    auto retry = prep.prepare();
    tickets.answer(tickets.pending.size() - 1, QStringLiteral("https://app.velk.example/go?ticket=r"));
    test::await(std::move(retry));
    EXPECT_EQ(prep.loggedOutReloads(), 0);
    auto again = prep.loadStopped(home);
    EXPECT_TRUE(prep.isPreparing());
    tickets.answer(tickets.pending.size() - 1, QStringLiteral("https://app.velk.example/go?ticket=s"));
    test::await(std::move(again));
}

TEST(WebPreparation, LoggedOutHomeInDirectModeDoesNothing)
{
    FakeTickets tickets;
    WebPreparation prep(tickets);
    test::await(prep.configure(QString(), QStringLiteral("https://app.velk.example/index.php"), false));
    for (int i = 0; i < 5; ++i)
        test::await(prep.loadStopped(QStringLiteral("https://app.velk.example/index.php")));
    EXPECT_TRUE(tickets.pages.isEmpty());
    EXPECT_EQ(prep.generation(), 1);
    EXPECT_TRUE(prep.errorText().isEmpty());
}

TEST(WebPreparation, LoadErrorsOfTheMainFrameOnly)
{
    FakeTickets tickets;
    WebPreparation prep(tickets);
    test::await(prep.configure(QStringLiteral("x"), QStringLiteral("https://app.velk.example/x"), false));
    prep.loadFailed(false);
    EXPECT_TRUE(prep.errorText().isEmpty());
    prep.loadFailed(true);
    EXPECT_EQ(prep.errorText(), QStringLiteral("صفحه بارگذاری نشد. اتصال اینترنت را بررسی کنید"));
    prep.loadStarted();
    EXPECT_TRUE(prep.errorText().isEmpty());
}

TEST(WebPreparation, GoneBeforeTheTicketArrives)
{
    FakeTickets tickets;
    auto prep = std::make_unique<WebPreparation>(tickets);
    prep->reloadSession();
    ASSERT_EQ(tickets.pending.size(), 1u);
    prep.reset();
    tickets.answer(0, QStringLiteral("https://app.velk.example/go?ticket=late"));
    settle();
    SUCCEED();
}

TEST(WebPermissions, OnlyBrandMainFramesMayAsk)
{
    const WebPermissionPolicy policy(velkBrand());
    struct Row {
        const char *origin;
        bool mainFrame;
        bool may;
    };
    const Row rows[] = {
        { "https://app.velk.example", true, true },
        { "https://app.velk.example:8443", true, true },
        { "http://127.0.0.1:8080", true, false },
        { "https://app.velk.example", false, false },
        { "https://foreign.example", true, false },
        { "https://foreign.example", false, false },
        { "file:///", true, false },
        { "file://localhost/", true, false },
        { "qrc:/", true, false },
        { "", true, false },
    };
    for (const Row &row : rows)
        EXPECT_EQ(policy.mayRequest(u(row.origin), row.mainFrame), row.may) << row.origin << " main=" << row.mainFrame;
}

TEST(WebPermissions, AskedOncePerOriginAndPermission)
{
    using D = WebPermissionPolicy::Decision;
    WebPermissionPolicy policy(velkBrand());
    const QUrl site = u("https://app.velk.example/chatroom.php");
    const QUrl sameOrigin = u("https://APP.velk.example:443/other");
    const QUrl otherOrigin = u("https://deep.app.velk.example");
    const QList<WebPermission> both = WebPermissionPolicy::devicePermissions(true, true);
    ASSERT_EQ(both, QList<WebPermission>({ WebPermission::Camera, WebPermission::Microphone }));

    EXPECT_EQ(policy.decide(site, true, both), D::Ask);
    EXPECT_EQ(policy.unanswered(site, both), both);
    policy.remember(site, WebPermission::Camera, true);
    EXPECT_EQ(policy.decide(site, true, both), D::Ask);
    EXPECT_EQ(policy.unanswered(site, both), QList<WebPermission> { WebPermission::Microphone });
    policy.remember(site, WebPermission::Microphone, true);
    EXPECT_EQ(policy.decide(sameOrigin, true, both), D::Grant);
    EXPECT_EQ(policy.decide(site, false, both), D::Deny) << "a sub-frame never gets them";
    EXPECT_EQ(policy.decide(otherOrigin, true, both), D::Ask) << "answers are per origin";
    EXPECT_EQ(policy.decide(site, true, { WebPermission::Location }), D::Ask) << "and per permission";

    policy.remember(site, WebPermission::Location, false);
    EXPECT_EQ(policy.decide(site, true, { WebPermission::Location }), D::Deny) << "a refusal is remembered";
    EXPECT_TRUE(policy.unanswered(site, { WebPermission::Location }).isEmpty());
    EXPECT_EQ(policy.decide(site, true, {}), D::Deny);

    // A foreign page is never granted, whatever was recorded for it.
    const QUrl foreign = u("https://foreign.example");
    policy.remember(foreign, WebPermission::Camera, true);
    EXPECT_EQ(policy.decide(foreign, true, { WebPermission::Camera }), D::Deny);
}

TEST(WebPermissions, QmlFacade)
{
    WebPermissions permissions;
    const QUrl site(AppConfig::webBase());
    ASSERT_TRUE(permissions.policy().mayRequest(site, true)) << "the active web base is one of the brand's hosts";
    EXPECT_EQ(permissions.decide(site, true, true, true, false), int(WebPermissions::Ask));
    EXPECT_EQ(permissions.nextQuestion(site, true, true, false), int(WebPermissions::Camera));
    permissions.remember(site, WebPermissions::Camera, true);
    EXPECT_EQ(permissions.nextQuestion(site, true, true, false), int(WebPermissions::Microphone));
    permissions.remember(site, WebPermissions::Microphone, false);
    EXPECT_EQ(permissions.nextQuestion(site, true, true, false), -1);
    EXPECT_EQ(permissions.decide(site, true, true, true, false), int(WebPermissions::Deny));
    permissions.remember(site, 99, true);
    EXPECT_EQ(permissions.decide(site, true, false, false, true), int(WebPermissions::Ask));
}

namespace
{
// Answers each question from a list (nothing = dismissed), recording what was asked.
struct ScriptedUser {
    QList<std::optional<bool>> answers;
    QList<WebPermission> asked;

    static QCoro::Task<std::optional<bool>> answer(ScriptedUser *user, WebPermission permission)
    {
        user->asked.append(permission);
        co_return user->answers.isEmpty() ? std::nullopt : user->answers.takeFirst();
    }
    WebPermissions::Asker asker()
    {
        return [this](WebPermission permission) { return answer(this, permission); };
    }
};
} // namespace

TEST(WebPermissions, RequestAsksEachUnansweredPermissionInOrder)
{
    using P = WebPermission;
    const QUrl site(AppConfig::webBase());
    const QUrl foreign = u("https://foreign.example");
    struct Row {
        const char *name;
        QUrl origin;
        bool mainFrame;
        QList<P> permissions;
        QList<std::optional<bool>> answers;
        bool granted;
        QList<P> asked;
    };
    const Row rows[] = {
        { "both agreed", site, true, { P::Camera, P::Microphone }, { true, true }, true, { P::Camera, P::Microphone } },
        { "a refusal ends the questions", site, true, { P::Camera, P::Microphone }, { false }, false, { P::Camera } },
        { "a dismissal refuses", site, true, { P::Location }, { std::nullopt }, false, { P::Location } },
        { "a sub-frame is never asked", site, false, { P::Camera }, { true }, false, {} },
        { "a foreign page is never asked", foreign, true, { P::Camera }, { true }, false, {} },
        { "another feature is refused unasked", site, true, {}, { true }, false, {} },
    };
    for (const Row &row : rows) {
        WebPermissions permissions;
        ScriptedUser user { row.answers, {} };
        const QList<P> wanted = row.permissions;
        const bool mainFrame = row.mainFrame;
        EXPECT_EQ(test::await(permissions.request(row.origin, mainFrame, wanted, user.asker())), row.granted) << row.name;
        EXPECT_EQ(user.asked, row.asked) << row.name;
    }

    // Answers are kept: a second request asks only what is still open, a
    // dismissal keeps nothing.
    WebPermissions permissions;
    ScriptedUser user { { true, std::nullopt, true }, {} };
    const bool mainFrame = true;
    EXPECT_FALSE(test::await(permissions.request(site, mainFrame, { P::Camera, P::Microphone }, user.asker())));
    EXPECT_TRUE(test::await(permissions.request(site, mainFrame, { P::Camera, P::Microphone }, user.asker())));
    EXPECT_EQ(user.asked, QList<P>({ P::Camera, P::Microphone, P::Microphone }));
    EXPECT_TRUE(test::await(permissions.request(site, mainFrame, { P::Camera }, user.asker())));
    EXPECT_EQ(user.asked.size(), 3) << "nothing asked twice";
}

TEST(WebPermissions, FeaturesOfTheNativeView)
{
    using P = WebPermission;
    EXPECT_EQ(WebPermissions::ofFeature("MediaAudioCapture"), QList<P> { P::Microphone });
    EXPECT_EQ(WebPermissions::ofFeature("MediaVideoCapture"), QList<P> { P::Camera });
    EXPECT_EQ(WebPermissions::ofFeature("MediaAudioVideoCapture"), QList<P>({ P::Camera, P::Microphone }));
    EXPECT_EQ(WebPermissions::ofFeature("Geolocation"), QList<P> { P::Location });
    EXPECT_TRUE(WebPermissions::ofFeature("DesktopVideoCapture").isEmpty());
    EXPECT_TRUE(WebPermissions::ofFeature("Notifications").isEmpty());
    EXPECT_TRUE(WebPermissions::ofFeature({}).isEmpty());
}

TEST(WebRules, OnMenuAppForQml)
{
    EXPECT_TRUE(WebRules::onMenuApp(QString())) << "no page yet";
    EXPECT_TRUE(WebRules::onMenuApp(QStringLiteral("https://school.example/menuapp.php")));
    EXPECT_FALSE(WebRules::onMenuApp(QStringLiteral("https://school.example/grades.php")));
}
