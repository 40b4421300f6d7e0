/*
 * Exercises TeacherGroupState against a demo school served locally through a StateContainer. The
 * state is attached to a groups provider, whose read moves from Idle to Loading and then to ready,
 * Empty or failed. Attaching another provider re-reads through the same state. Choosing a group
 * emits chosen with whether it differs from the current one. The student title and the date are
 * derived from a count and a Jalali date.
 */
#include "models/teachergroupstate.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velk;
namespace school = velk::school;

namespace
{

/// The group part of a teacher's screen over the demo school, reading the
/// grade groups as the grade entry does.
struct TeacherGroupStateTest : ::testing::Test {
    // Members are destroyed in reverse order: state first, then the container, then the server.
    // Nothing that reads data outlives the server it reads from.
    school::SchoolServer server;
    std::unique_ptr<StateContainer> container;
    TeacherGroupState state;

    void SetUp() override
    {
        // The server must be listening, and the demo data installed, before the container is built
        // from its address.
        ASSERT_TRUE(server.start());
        school::demo::installDemo(server);
        container = std::make_unique<StateContainer>(test::localOptions(server));
    }

    // Only the id and the class name are set, which is enough for choose, gdid and the subtitle.
    static GroupOption group(qint64 gdid)
    {
        GroupOption g;
        g.gdid = gdid;
        g.className = QStringLiteral("هفتم الف");
        return g;
    }
};

} // namespace

TEST_F(TeacherGroupStateTest, ReadsTheGroupsOfTheProviderItIsGiven)
{
    EXPECT_EQ(state.groups()->status(), ReadStatus::Idle);
    // Attaching starts the read at once, so the status is Loading right after the call.
    state.attach(container->dataProviders().teacherGradeGroupsProvider());
    EXPECT_EQ(state.groups()->status(), ReadStatus::Loading);
    ASSERT_TRUE(test::waitUntil([&] { return state.groups()->ready(); }));
    EXPECT_FALSE(state.groupOptions().isEmpty());
    EXPECT_EQ(state.classOptions().size(), 3);
    // The roll call reads the attendance groups through the same part.
    state.attach(container->dataProviders().teacherAttendanceGroupsProvider());
    ASSERT_TRUE(test::waitUntil([&] { return state.groups()->ready(); }));
    // The attendance provider sends its own teacher_groups request to attendance.php, and exactly
    // one such request is recorded.
    EXPECT_EQ(server.requestsFor(QStringLiteral("attendance.php"), QStringLiteral("teacher_groups")).size(), 1u);
}

TEST_F(TeacherGroupStateTest, NoGroupIsTheEmptyStateAndAFailureKeepsItsText)
{
    // Empty groups and classes arrays end the read as Empty, not as ready.
    server.setReply(
        QStringLiteral("grades.php"), QStringLiteral("teacher_groups"), school::Reply::ok({ { "groups", Json::array() }, { "classes", Json::array() } }));
    state.attach(container->dataProviders().teacherGradeGroupsProvider());
    ASSERT_TRUE(test::waitUntil([&] { return !state.groups()->loading(); }));
    EXPECT_EQ(state.groups()->status(), ReadStatus::Empty);

    server.setReply(QStringLiteral("grades.php"), QStringLiteral("teacher_groups"), school::Reply::fail(QStringLiteral("دسترسی ندارید")));
    // retry re-reads through the same attached provider, and the server's failure message becomes
    // errorText unchanged.
    state.groups()->retry();
    ASSERT_TRUE(test::waitUntil([&] { return state.groups()->failed(); }));
    EXPECT_EQ(state.groups()->errorText(), QStringLiteral("دسترسی ندارید"));
}

TEST_F(TeacherGroupStateTest, ChoosingTellsWhetherTheGroupIsAnotherOne)
{
    QSignalSpy chosen(&state, &TeacherGroupState::chosen);
    EXPECT_EQ(state.gdid(), 0);
    EXPECT_FALSE(state.selectedGroup().isValid());
    // The first choice counts as another group (true). Choosing id 5 again emits false, switching
    // to 6 emits true, and a value that is not a group emits nothing, which gives three signals.
    state.choose(QVariant::fromValue(group(5)));
    state.choose(QVariant::fromValue(group(5))); // the same again: the screen empties its form too
    state.choose(QVariant::fromValue(group(6)));
    state.choose(QVariant(42)); // not a group: ignored
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_TRUE(chosen[0][0].toBool());
    EXPECT_FALSE(chosen[1][0].toBool());
    EXPECT_TRUE(chosen[2][0].toBool());
    EXPECT_EQ(state.gdid(), 6);
    // The class name is wrapped in a right-to-left mark and a first-strong isolate pair (U+200F,
    // U+2068 … U+2069).
    EXPECT_EQ(state.groupSubtitle(), QStringLiteral("\u200f\u2068هفتم الف\u2069"));
}

TEST_F(TeacherGroupStateTest, TitleAndDate)
{
    // The count sits inside an isolate pair (U+2068 … U+2069). The static form with 0 and the
    // instance title after setStudentCount(28) share one format.
    EXPECT_EQ(TeacherGroupState::studentsTitleFor(0), QStringLiteral("دانش\u200cآموزان (\u20680\u2069 نفر)"));
    state.setStudentCount(28);
    EXPECT_EQ(state.studentsTitle(), QStringLiteral("دانش\u200cآموزان (\u206828\u2069 نفر)"));
    EXPECT_EQ(state.date(), JalaliDate::today());
    const JalaliDate picked = *JalaliDate::create(1403, 7, 1);
    state.setDate(picked);
    // An invalid date is ignored, so the earlier pick stays.
    state.setDate(JalaliDate {}); // an invalid date is ignored
    EXPECT_EQ(state.date(), picked);
}
