/*
 * Tests the data providers reached through a StateContainer that talks to a local school server
 * running the demo. Providers are watched by accessor or by name with a key, settle
 * asynchronously, and are judged by their value, their loading/refreshing/error state, and the
 * requests the server recorded. The tests cover several behaviours: one provider is shared per key
 * while watched and dropped once unwatched; invalidation keeps the old value or error until the
 * new answer; stale answers are dropped; and request bodies follow the key's fields. They also
 * cover malformed replies, refetches when the session changes, demo coverage of every read, and
 * the name table.
 */
#include "demo/demo.h"
#include "models/dashboard.h"
#include "models/grades.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using namespace std::chrono_literals;
using velk::test::await;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

// The server starts before the demo is installed on it, and the container is built last so its
// options point at the running server.
struct ProvidersTest : ::testing::Test {
    school::SchoolServer server;
    std::shared_ptr<school::demo::DemoState> demo;
    std::unique_ptr<StateContainer> container;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // The returned demo state is kept so tests can map a bearer token back to its account.
        demo = school::demo::installDemo(server);
        container = std::make_unique<StateContainer>(test::localOptions(server));
    }

    DataProviders &data() { return container->dataProviders(); }
    // Counts every request recorded for one script and action since the server started.
    size_t count(const char *script, const char *action) { return server.requestsFor(QString::fromLatin1(script), QString::fromLatin1(action)).size(); }
    std::string lastBody(const char *script, const char *action)
    {
        const auto requests = server.requestsFor(QString::fromLatin1(script), QString::fromLatin1(action));
        // Gives an empty string when nothing was sent or the last body was not JSON; otherwise the
        // dumped text is compared exactly, so key order counts.
        return requests.empty() || !requests.back().json ? std::string() : requests.back().json->dump();
    }
    // A provider counts as settled once it is no longer running, whether it ended with a value or
    // an error.
    static bool settled(const std::shared_ptr<AsyncProvider> &p) { return !p->isRunning(); }

    /// Answers the recent grades of group 5 with one grade whose value tells the run.
    void recentGradesAnswer(std::function<int()> delayMs = [] { return 0; })
    {
        // delayMs is called once per request, so a test can slow only particular runs; the
        // returned item's id and display both equal the running count, e.g. "1" for the first
        // answer and "2" for the second.
        server.setHandler("grades.php", "teacher_recent", [this, delayMs](const school::RecordedRequest &) {
            ++answered;
            Json item = { { "id", answered }, { "display", std::to_string(answered) } };
            return school::Reply::ok({ { "items", Json::array({ item }) } }).delayed(delayMs());
        });
    }
    // Counts answered teacher_recent requests over the whole test, starting at zero.
    int answered = 0;
};

// An empty string stands for both an empty list and a value that does not hold a RecentGrade list.
QString firstValue(const std::shared_ptr<AsyncProvider> &p)
{
    const auto list = p->value().value<QList<RecentGrade>>();
    return list.isEmpty() ? QString() : list.first().display;
}

} // namespace

TEST_F(ProvidersTest, CreatedOnFirstWatchSharedWhileWatchedDisposedWhenUnwatched)
{
    recentGradesAnswer();
    auto a = data().recentGradesProvider().watch(5);
    // A freshly created provider starts loading as soon as it is first watched.
    EXPECT_TRUE(a->isLoading());
    ASSERT_TRUE(waitUntil([&] { return settled(a); }));
    EXPECT_FALSE(a->isLoading());
    EXPECT_EQ(firstValue(a), QStringLiteral("1"));
    auto b = data().recentGradesProvider().watch(5);
    // While a watcher still holds it, a second watch of the same key returns the very same
    // provider object.
    EXPECT_EQ(a, b);
    // The pause gives any extra request time to reach the server before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(count("grades.php", "teacher_recent"), 1u);
    EXPECT_EQ(lastBody("grades.php", "teacher_recent"), R"({"action":"teacher_recent","gdid":5})");

    // Dropping both holders leaves the provider unwatched, which is what frees it.
    a.reset();
    b.reset();
    data().recentGradesProvider().invalidate(5); // nobody watches: nothing is sent
    QTest::qWait(50);
    EXPECT_EQ(count("grades.php", "teacher_recent"), 1u);
    auto c = data().recentGradesProvider().watch(5);
    EXPECT_TRUE(c->isLoading()); // a fresh provider: the old value was forgotten
    ASSERT_TRUE(waitUntil([&] { return settled(c); }));
    EXPECT_EQ(firstValue(c), QStringLiteral("2"));
    EXPECT_EQ(count("grades.php", "teacher_recent"), 2u);
}

TEST_F(ProvidersTest, InvalidationKeepsTheLastResultUntilTheNewOneAndRefreshWaitsForIt)
{
    // Every answer is held 150 ms, so the refreshing state can be seen before the new value lands.
    recentGradesAnswer([] { return 150; });
    auto p = data().recentGradesProvider().watch(5);
    ASSERT_TRUE(waitUntil([&] { return settled(p); }));
    // Invalidation by provider name and key reaches the same provider that was watched by
    // accessor.
    data().invalidate(QStringLiteral("recentGradesProvider"), 5);
    EXPECT_FALSE(p->isLoading());
    EXPECT_TRUE(p->isRefreshing());
    EXPECT_EQ(firstValue(p), QStringLiteral("1")); // still on screen
    ASSERT_TRUE(waitUntil([&] { return settled(p); }));
    EXPECT_EQ(firstValue(p), QStringLiteral("2"));

    // An awaited refresh resolves only after the new answer has been applied, so the next value
    // ("3") can be read right away.
    await(p->refresh());
    EXPECT_FALSE(p->isRefreshing());
    EXPECT_EQ(firstValue(p), QStringLiteral("3"));

    // An error also stays while the retry loads.
    server.setReply("grades.php", "teacher_recent", school::Reply::fail(QStringLiteral("گروه یافت نشد")).delayed(150));
    await(p->refresh());
    EXPECT_EQ(p->error(), QStringLiteral("گروه یافت نشد"));
    // After invalidation the provider refreshes rather than reloads, so isLoading stays false and
    // the old error stays shown.
    p->invalidate();
    EXPECT_FALSE(p->isLoading());
    EXPECT_EQ(p->error(), QStringLiteral("گروه یافت نشد"));
}

TEST_F(ProvidersTest, AStaleResultIsDropped)
{
    int run = 0;
    // Only the first request is held, for 400 ms; later ones answer at once, so the second request
    // overtakes the first.
    recentGradesAnswer([&run] { return ++run == 1 ? 400 : 0; });
    auto p = data().recentGradesProvider().watch(5);
    QTest::qWait(50);
    p->invalidate(); // overtakes the slow first request
    ASSERT_TRUE(waitUntil([&] { return settled(p); }));
    const QString newer = firstValue(p);
    // Waiting 500 ms lets the held first answer arrive; the value staying the same shows it was
    // ignored.
    QTest::qWait(500);
    EXPECT_EQ(firstValue(p), newer);
    EXPECT_EQ(count("grades.php", "teacher_recent"), 2u);
}

TEST_F(ProvidersTest, KeyedBodiesFollowTheirConditions)
{
    // Bare ok replies are enough here, because only the request bodies are under test.
    for (const char *action : { "batches", "student_course_grades" })
        server.setReply("grades.php", action, school::Reply::ok());
    for (const char *action : { "list" })
        server.setReply("disciplinary.php", action, school::Reply::ok());
    server.setReply("attendance.php", "student_list", school::Reply::ok());
    server.setReply("classroom.php", "student_list", school::Reply::ok());

    struct Case {
        std::function<std::shared_ptr<AsyncProvider>()> watch;
        const char *script;
        const char *action;
        const char *body;
    };
    auto &d = data();
    // Each case pairs a key with the exact body it must produce. A zero gdid or class-side id and
    // empty dates are left out of the body, and a student id of 0 or -2 is omitted while 9 is
    // sent.
    const std::vector<Case> cases {
        { [&] { return d.gradeBatchesProvider().watch(0); }, "grades.php", "batches", R"({"action":"batches"})" },
        { [&] { return d.gradeBatchesProvider().watch(5); }, "grades.php", "batches", R"({"action":"batches","gdid":5})" },
        { [&] { return d.studentClassroomProvider().watch(0); }, "classroom.php", "student_list", R"({"action":"student_list"})" },
        { [&] { return d.studentClassroomProvider().watch(5); }, "classroom.php", "student_list", R"({"action":"student_list","gdid":5})" },
        { [&] {
             return d.studentAttendanceProvider().watch({ 0, {}, {} });
         },
            "attendance.php", "student_list", R"({"action":"student_list"})" },
        { [&] {
             return d.studentAttendanceProvider().watch({ 0, {}, QStringLiteral("1403/09/01") });
         },
            "attendance.php", "student_list", R"({"action":"student_list","to":"1403/09/01"})" },
        { [&] {
             return d.studentAttendanceProvider().watch({ 3, QStringLiteral("1403/07/01"), QStringLiteral("1403/09/01") });
         },
            "attendance.php", "student_list", R"({"action":"student_list","gdid":3,"from":"1403/07/01","to":"1403/09/01"})" },
        { [&] {
             return d.disciplinaryListProvider().watch({ 4, 0 });
         },
            "disciplinary.php", "list", R"({"action":"list","class_id":4})" },
        { [&] {
             return d.disciplinaryListProvider().watch({ 4, -2 });
         },
            "disciplinary.php", "list", R"({"action":"list","class_id":4})" },
        { [&] {
             return d.disciplinaryListProvider().watch({ 4, 9 });
         },
            "disciplinary.php", "list", R"({"action":"list","class_id":4,"student_id":9})" },
        { [&] {
             return d.studentCourseGradesProvider().watch({ 5, 9 });
         },
            "grades.php", "student_course_grades", R"({"action":"student_course_grades","gdid":5,"student_id":9})" },
        { [&] {
             // Watching by name with a QVariantMap turns the "gdid" entry into the same key as a
             // typed watch.
             return d.watch(QStringLiteral("studentAttendanceProvider"), QVariantMap { { QStringLiteral("gdid"), 2 } });
         },
            "attendance.php", "student_list", R"({"action":"student_list","gdid":2})" },
    };
    for (const Case &c : cases) {
        auto p = c.watch();
        ASSERT_TRUE(waitUntil([&] { return settled(p); })) << c.body;
        EXPECT_FALSE(p->hasError()) << c.body;
        EXPECT_EQ(lastBody(c.script, c.action), c.body);
    }
}

TEST_F(ProvidersTest, TwoEqualKeysBuiltApartSendOneRequest)
{
    // The 100 ms delay keeps the first request in flight while the second watch is made.
    server.setReply("grades.php", "student_course_grades", school::Reply::ok().delayed(100));
    // One key is brace-initialised and the other is filled field by field and passed as a QVariant
    // by name; both must still select the same provider.
    const StudentCourseKey first { 5, 9 };
    StudentCourseKey second;
    second.gdid = 5;
    second.studentId = 9;
    auto a = data().studentCourseGradesProvider().watch(first);
    auto b = data().watch(QStringLiteral("studentCourseGradesProvider"), QVariant::fromValue(second));
    EXPECT_EQ(a, b);
    ASSERT_TRUE(waitUntil([&] { return settled(a); }));
    EXPECT_EQ(count("grades.php", "student_course_grades"), 1u);
}

TEST_F(ProvidersTest, MalformedRepliesGiveDefaultsNotErrors)
{
    // The teacher_recent reply has no "items" field, and the profile's user lacks a school name,
    // so both fall back to defaults.
    server.setReply("grades.php", "teacher_recent", school::Reply::ok({ { "other", 1 } }));
    server.setReply("settings.php", "profile",
        school::Reply::ok({ { "user", { { "mobile", "09120000000" }, { "role_label", "دانش‌آموز" } } }, { "menu", { 1, { { "title", "x" } } } } }));
    auto recent = data().recentGradesProvider().watch(5);
    auto profile = data().profileProvider().watch({});
    ASSERT_TRUE(waitUntil([&] { return settled(recent) && settled(profile); }));
    EXPECT_FALSE(recent->hasError());
    EXPECT_TRUE(recent->value().value<QList<RecentGrade>>().isEmpty());
    const auto p = profile->value().value<ProfileData>();
    EXPECT_EQ(p.schoolName, QString());
    EXPECT_EQ(p.mobile, QStringLiteral("09120000000"));
    EXPECT_EQ(p.roleLabel, QStringLiteral("دانش‌آموز"));
    EXPECT_EQ(p.menu.size(), 1);
}

TEST_F(ProvidersTest, ASessionScopeChangeFetchesAgainWithTheNewToken)
{
    server.setReply("dashboard.php", "index", school::Reply::ok());
    // The first login goes through the container's auth provider, so later reads carry that
    // session's bearer token.
    ASSERT_TRUE(await(container->authProvider()->login(QStringLiteral("1001"), QStringLiteral("1234"))));
    auto dashboard = data().dashboardProvider().watch({});
    ASSERT_TRUE(waitUntil([&] { return settled(dashboard); }));
    const auto first = server.requestsFor("dashboard.php", "index");
    ASSERT_EQ(first.size(), 1u);
    const auto firstToken = first[0].bearerToken();
    ASSERT_TRUE(firstToken);

    // Logging in as a different account must make the watched dashboard fetch again with the new
    // token, with no further call from the test.
    ASSERT_TRUE(await(container->authProvider()->login(QStringLiteral("t100"), QStringLiteral("1234"))));
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor("dashboard.php", "index").size() == 2 && settled(dashboard); }));
    const auto second = server.requestsFor("dashboard.php", "index");
    ASSERT_TRUE(second[1].bearerToken());
    EXPECT_NE(*second[1].bearerToken(), *firstToken);
    EXPECT_EQ(demo->accountForToken(*second[1].bearerToken())->username, QStringLiteral("t100"));

    // A sign-out drops what was read and reads nothing for the ended session:
    // the next request on the server's record is the next session's read.
    await(container->authProvider()->logout());
    EXPECT_FALSE(dashboard->value().isValid());
    EXPECT_FALSE(dashboard->isRunning());
    ASSERT_TRUE(await(container->authProvider()->login(QStringLiteral("1001"), QStringLiteral("1234"))));
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor("dashboard.php", "index").size() >= 3 && settled(dashboard); }));
    const auto third = server.requestsFor("dashboard.php", "index");
    // Exactly three requests across the two logins and the sign-out show the sign-out itself
    // triggered no read.
    ASSERT_EQ(third.size(), 3u);
    ASSERT_TRUE(third[2].bearerToken());
    EXPECT_EQ(demo->accountForToken(*third[2].bearerToken())->username, QStringLiteral("1001"));
}

TEST_F(ProvidersTest, TheDemoKeepsASavedGradeForTheRecentList)
{
    // Logging in as t100 gives the demo a session whose group 1 already holds saved grades.
    ASSERT_TRUE(await(container->authProvider()->login(QStringLiteral("t100"), QStringLiteral("1234"))));
    auto recent = data().recentGradesProvider().watch(1);
    ASSERT_TRUE(waitUntil([&] { return settled(recent); }));
    // The demo group already holds saved lists: the new grade comes on top of them.
    const auto before = recent->value().value<QList<RecentGrade>>().size();
    auto batches = data().gradeBatchesProvider().watch(0);
    ASSERT_TRUE(waitUntil([&] { return settled(batches); }));
    const auto batchesBefore = batches->value().value<QList<GradeBatch>>().size();
    // Student 11 gets a valid value with a note and student 12 an out-of-range "25", so one entry
    // is stored and one is refused.
    const QList<GradeEntry> entries { { 11, { { QStringLiteral("18"), QStringLiteral("خوب") } } }, { 12, { { QStringLiteral("25"), {} } } } };
    const GradeSaveAnswer answer = await(container->gradesRepositoryProvider().save(1, 2, *JalaliDate::create(1403, 9, 10), false, entries));
    EXPECT_EQ(answer.message, QStringLiteral("1 نمره ثبت شد (1 مورد نامعتبر رد شد)"));
    // The demo names the refused value by its student, as the grade entry needs to keep it.
    ASSERT_EQ(answer.skipped.size(), 1);
    EXPECT_EQ(answer.skipped[0].studentId, 12);
    EXPECT_EQ(answer.skipped[0].value, QStringLiteral("25"));
    // The refresh picks up the saved grade, which must come first in the list with the saved date.
    await(recent->refresh());
    const auto list = recent->value().value<QList<RecentGrade>>();
    ASSERT_EQ(list.size(), before + 1);
    EXPECT_EQ(list[0].studentName, QStringLiteral("زهرا محمدی"));
    EXPECT_EQ(list[0].display, QStringLiteral("18"));
    EXPECT_EQ(list[0].date, QStringLiteral("1403/09/10"));
    // The save also adds one grade batch, as the batch list's growth by one shows.
    await(batches->refresh());
    EXPECT_EQ(batches->value().value<QList<GradeBatch>>().size(), batchesBefore + 1);
}

TEST_F(ProvidersTest, TheDemoAnswersEveryReadOfTheFeatures)
{
    ASSERT_TRUE(await(container->authProvider()->login(QStringLiteral("t100"), QStringLiteral("1234"))));
    // Composite keys are given as maps with the key's field names, and a zero gdid or studentId is
    // allowed.
    const QVariantMap filter { { QStringLiteral("gdid"), 0 } };
    const QVariantMap query { { QStringLiteral("classId"), 7 }, { QStringLiteral("studentId"), 0 } };
    const QVariantMap course { { QStringLiteral("gdid"), 1 }, { QStringLiteral("studentId"), 11 } };
    const std::vector<std::pair<const char *, QVariant>> reads { { "profileProvider", {} }, { "dashboardProvider", {} }, { "notificationsProvider", {} },
        { "studentGradesProvider", {} }, { "courseDetailProvider", 1 }, { "teacherGradeGroupsProvider", {} }, { "teacherGroupStudentsProvider", 1 },
        { "recentGradesProvider", 1 }, { "classSheetProvider", 1 }, { "gradeBatchesProvider", 0 }, { "gradeBatchDetailProvider", QStringLiteral("1") },
        { "studentCourseGradesProvider", course }, { "studentAttendanceProvider", filter }, { "teacherAttendanceGroupsProvider", {} },
        { "teacherAttendanceStudentsProvider", 1 }, { "attendanceSessionsProvider", 1 }, { "studentClassroomProvider", 0 }, { "teacherClassroomProvider", 2 },
        { "classroomGroupsProvider", {} }, { "studentDisciplinaryProvider", {} }, { "disciplinaryListProvider", query }, { "disciplinaryClassesProvider", {} },
        { "disciplinaryCausesProvider", {} }, { "disciplinaryStudentsProvider", 7 } };
    for (const auto &[name, key] : reads) {
        // A null pointer here would mean the name is not in the provider table.
        auto p = data().watch(QString::fromLatin1(name), key);
        ASSERT_TRUE(p) << name;
        ASSERT_TRUE(waitUntil([&] { return settled(p); })) << name;
        // Each provider must end with a valid value and no error, so the demo has to answer every
        // action these reads send.
        EXPECT_FALSE(p->hasError()) << name << ": " << p->error().toStdString();
        EXPECT_TRUE(p->value().isValid()) << name;
    }
}

TEST_F(ProvidersTest, EveryProviderIsNamedOnceAndAnswersToItsName)
{
    const QStringList names = DataProviders::names();
    EXPECT_EQ(names.size(), 25);
    // Building a set from the names shrinks it if any name appears twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    for (const QString &name : names) {
        EXPECT_TRUE(name.endsWith(QStringLiteral("Provider"))) << name.toStdString();
        // Each name must give a provider even when watched with a null QVariant key.
        EXPECT_TRUE(data().watch(name, QVariant())) << name.toStdString();
    }
    // An unknown name yields a null provider rather than an error.
    EXPECT_FALSE(data().watch(QStringLiteral("recentGradeProvider"), 1)) << "a misspelt name watches nothing";
    // The accessor and the name are one row of the table.
    EXPECT_EQ(data().watch(QStringLiteral("recentGradesProvider"), 3), data().recentGradesProvider().watch(3));
}
