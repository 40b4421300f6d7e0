#include "webpreparation.h"

#include "core/config/appconfig.h"
#include "support/testsupport.h"
#include "webnavigation.h"

#include <QCoroFuture>
#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace velk;

namespace
{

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

TEST(WebPreparation, LoggedOutReloadsAreBoundedAndTicketModeOnly)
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
    EXPECT_TRUE(prep.resolvedUrl().startsWith(BrandRegistry::active().webBase));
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
    tickets.answer(0, QStringLiteral("https://app.velk.example/go.php?ticket=a"));
    test::await(std::move(task));
    EXPECT_FALSE(prep.isPreparing());
    EXPECT_TRUE(prep.errorText().isEmpty());
    EXPECT_EQ(prep.resolvedUrl(), "https://app.velk.example/go.php?ticket=a");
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

// A ticket names the page it signs in to: one for any other origin than the
// web base's is refused before the view sees it (it would leave for the
// system's browser with the sign-in in its address), and the error's retry
// asks again.
TEST(WebPreparation, TicketsForAnotherOriginAreRefused)
{
    const QUrl base(QStringLiteral("http://127.0.0.1:18054/"));
    const struct {
        const char *address;
        bool taken;
    } rows[] = {
        { "http://127.0.0.1:18054/weblogin.php?ticket=a", true },
        { "HTTP://127.0.0.1:18054/weblogin.php?ticket=a", true },
        { "http://127.0.0.1:18055/weblogin.php?ticket=a", false },
        { "https://127.0.0.1:18054/weblogin.php?ticket=a", false },
        { "http://localhost:18054/weblogin.php?ticket=a", false },
        { "http://evil.example/weblogin.php?ticket=a", false },
        { "http://127.0.0.1:18054@evil.example/weblogin.php?ticket=a", false },
        { "http://127.0.0.1/weblogin.php?ticket=a", false },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.address);
        FakeTickets tickets;
        WebPreparation prep(tickets, base);
        auto task = prep.configure(QStringLiteral("chatroom.php"), QString(), false);
        tickets.answer(0, QString::fromUtf8(row.address));
        test::await(std::move(task));
        if (row.taken) {
            EXPECT_EQ(prep.resolvedUrl(), QString::fromUtf8(row.address));
            EXPECT_EQ(prep.generation(), 1);
            continue;
        }
        EXPECT_EQ(prep.errorText(), WebTexts::ticketFailed());
        EXPECT_EQ(prep.generation(), 0);
        EXPECT_TRUE(prep.resolvedUrl().isEmpty());
        auto retry = prep.prepare();
        EXPECT_EQ(tickets.pages.size(), 2);
        tickets.answer(1, QStringLiteral("http://127.0.0.1:18054/weblogin.php?ticket=b"));
        test::await(std::move(retry));
        EXPECT_EQ(prep.generation(), 1);
        EXPECT_TRUE(prep.errorText().isEmpty());
    }
    // Default ports count as written.
    EXPECT_TRUE(isTicketAddressFor(QStringLiteral("https://app.velk.example:443/go?ticket=a"), QUrl(QStringLiteral("https://app.velk.example/"))));
    EXPECT_FALSE(isTicketAddressFor(QStringLiteral("https://app.velk.example:8443/go?ticket=a"), QUrl(QStringLiteral("https://app.velk.example/"))));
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
