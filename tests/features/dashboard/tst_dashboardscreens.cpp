/*
 * Runs the dashboard and notifications controllers against the demo school served by a local test
 * server: the fixture signs in a demo account, waits for the asynchronous reply and reads what the
 * controllers expose. The fixture builds on DemoControllerTest, whose container, controller and
 * server members the tests use for state, the page under test and the recorded requests. The view
 * means nothing until board() reports ready, so every check waits on it first. Notifications come
 * from a separate controller that is made anew for each opening.
 */
#include "dashboardcontroller.h"
#include "notificationscontroller.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

// The dashboard's screens over the demo school, as their pages make them.
namespace
{

struct DashboardScreens : test::DemoControllerTest<DashboardController> {
    // The demo accounts here all sign in with one fixed password, and the login is awaited, so a
    // refused sign-in fails the test at once.
    void signIn(const char *username) { ASSERT_TRUE(test::await(container->authProvider()->login(QString::fromLatin1(username), QStringLiteral("1234")))); }

    // Each call makes a new sheet bound to the container; the fetch count in the last test relies
    // on each sheet starting its own fetch.
    std::unique_ptr<NotificationsController> notifications()
    {
        auto sheet = std::make_unique<NotificationsController>();
        sheet->setState(container.get());
        return sheet;
    }

    /// What the signed-in account's dashboard and notifications show: the
    /// statistics' labels, the shortcuts' titles and the notifications' titles.
    struct Shown {
        QStringList stats;
        QStringList shortcuts;
        QStringList notifications;
    };
    Shown shownFor(const char *username)
    {
        signIn(username);
        // The expected full name is looked up in a freshly made demo state, not in the one the
        // server holds.
        const QString name = QString::fromStdString(school::demo::makeDemoState()->findAccount(QString::fromLatin1(username))->user.value("fullname", ""));
        // Waiting for the greeting to end with this account's name keeps the view left by the
        // previously signed-in account from being read.
        EXPECT_TRUE(waitUntil([&] { return controller->board()->ready() && controller->view().greetingLine.endsWith(name); })) << username;
        Shown shown;
        for (const StatItem &s : controller->view().stats)
            shown.stats.append(s.label);
        for (const ShortcutItem &s : controller->view().shortcuts)
            shown.shortcuts.append(s.title);
        auto sheet = notifications();
        // The sheet is destroyed when this helper returns, so only the titles are copied out.
        EXPECT_TRUE(waitUntil([&] { return sheet->notifications()->ready(); })) << username;
        for (const NotificationItem &n : sheet->items())
            shown.notifications.append(n.title);
        return shown;
    }
};

} // namespace

TEST_F(DashboardScreens, TheReplyIsLaidOutWithoutThePromotionsAndRetryFetchesAgain)
{
    signIn("1001");
    // Waiting on the exact greeting as well as ready makes sure the laid-out view belongs to this
    // account.
    ASSERT_TRUE(waitUntil([&] { return controller->board()->ready() && controller->view().greetingLine == QStringLiteral("روز بخیر زهرا محمدی"); }));
    const DashboardView &view = controller->view();
    EXPECT_EQ(view.title, QStringLiteral("دبیرستان دخترانه فرزانگان"));
    EXPECT_EQ(view.initials, QStringLiteral("زم"));
    EXPECT_EQ(view.badge, QStringLiteral("4"));
    EXPECT_EQ(view.slides.size(), 3) << "the Instagram slide is left out";
    EXPECT_EQ(view.news.size(), 6);
    EXPECT_EQ(view.latestNews.size(), 3);
    EXPECT_EQ(view.messages.size(), 4);
    EXPECT_EQ(view.shortcuts.size(), 8);
    EXPECT_TRUE(view.showSlider && view.showMessages && view.showNews && view.showStats);

    // The index requests are counted before the retry, so exactly one more fetch can be checked
    // afterwards.
    const size_t before = server.requestsFor("dashboard.php", "index").size();
    controller->board()->retry();
    // refreshing is already set when retry returns, before any reply has arrived.
    EXPECT_TRUE(controller->board()->refreshing());
    ASSERT_TRUE(waitUntil([&] { return !controller->board()->refreshing(); }));
    EXPECT_EQ(server.requestsFor("dashboard.php", "index").size(), before + 1);
    EXPECT_TRUE(controller->board()->ready()) << "the body stayed while the new reply came";
}

TEST_F(DashboardScreens, AFailureShowsItsTextUntilTheRetryAnswers)
{
    // The index call is set to fail before sign-in, so the first dashboard fetch already gets the
    // error.
    server.setReply("dashboard.php", "index", school::Reply::fail(QStringLiteral("داشبورد در دسترس نیست")));
    signIn("1001");
    ASSERT_TRUE(waitUntil([&] { return controller->board()->failed(); }));
    EXPECT_EQ(controller->board()->errorText(), QStringLiteral("داشبورد در دسترس نیست"));
    EXPECT_TRUE(controller->view().title.isEmpty()) << "nothing laid out without a reply";

    // The new reply carries only a school name, so the title is laid out while the stats section
    // stays off.
    server.setReply("dashboard.php", "index", school::Reply::ok({ { "user", { { "school_name", "دبستان نمونه" } } } }));
    controller->board()->retry();
    // Right after retry the board still reports failed; it turns ready only when the new reply
    // comes.
    EXPECT_TRUE(controller->board()->failed()) << "the error stays while its retry runs";
    ASSERT_TRUE(waitUntil([&] { return controller->board()->ready(); }));
    EXPECT_EQ(controller->view().title, QStringLiteral("دبستان نمونه"));
    EXPECT_FALSE(controller->view().showStats);
}

TEST_F(DashboardScreens, TheDeputyGetsTheStaffsDashboardNotAStudents)
{
    // Three sign-ins run in one test; each shownFor waits for its own account's name, so one
    // account's screens are never read for the next.
    const Shown student = shownFor("1001");
    const Shown teacher = shownFor("t100");
    const Shown deputy = shownFor("d200");
    ASSERT_FALSE(deputy.stats.isEmpty());
    ASSERT_FALSE(deputy.shortcuts.isEmpty());
    ASSERT_FALSE(deputy.notifications.isEmpty());
    EXPECT_NE(deputy.stats, student.stats);
    EXPECT_NE(deputy.shortcuts, student.shortcuts);
    EXPECT_NE(deputy.notifications, student.notifications);
    // Nothing of one student's own work: the average, the absences, the report card.
    EXPECT_FALSE(deputy.stats.contains(QStringLiteral("معدل کل")));
    EXPECT_FALSE(deputy.shortcuts.contains(QStringLiteral("کارنامه و نمرات")));
    EXPECT_FALSE(deputy.notifications.contains(QStringLiteral("نمره جدید ثبت شد")));
    // Staff, but not a teacher of classes.
    EXPECT_NE(deputy.stats, teacher.stats);
    EXPECT_NE(deputy.shortcuts, teacher.shortcuts);
}

TEST_F(DashboardScreens, NotificationsAreEmptyFailedOrShownAndFetchedAtEveryOpening)
{
    signIn("1001");
    // An empty items array must end in the empty state, not in ready with no rows.
    server.setReply("dashboard.php", "notifications", school::Reply::ok({ { "items", Json::array() } }));
    {
        // This sheet lives only inside the block, so the next opening is a new sheet with its own
        // fetch.
        auto sheet = notifications();
        EXPECT_TRUE(sheet->notifications()->loading());
        ASSERT_TRUE(waitUntil([&] { return sheet->notifications()->empty(); }));
        EXPECT_TRUE(sheet->items().isEmpty());
    }
    server.setReply("dashboard.php", "notifications", school::Reply::fail(QStringLiteral("اعلان‌ها در دسترس نیست")));
    auto sheet = notifications();
    ASSERT_TRUE(waitUntil([&] { return sheet->notifications()->failed(); }));
    EXPECT_EQ(sheet->notifications()->errorText(), QStringLiteral("اعلان‌ها در دسترس نیست"));
    server.setReply("dashboard.php", "notifications",
        school::Reply::ok({ { "items", Json::array({ { { "title", "یادآوری" }, { "kind", "grades" }, { "date", "1403/08/02" } } }) } }));
    // The retry is the third notifications request: one for each of the two openings, plus this
    // one.
    sheet->notifications()->retry();
    ASSERT_TRUE(waitUntil([&] { return sheet->notifications()->ready(); }));
    ASSERT_EQ(sheet->items().size(), 1);
    EXPECT_EQ(sheet->items()[0].title, QStringLiteral("یادآوری"));
    // Two openings, two fetches: the provider goes with the sheet.
    EXPECT_EQ(server.requestsFor("dashboard.php", "notifications").size(), 3u);
}
