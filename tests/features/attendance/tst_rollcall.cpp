/*
 * Tests the roll call at two levels. RollCallModel is tested alone through direct mark, note and
 * clear calls. RollCallController is tested over a demo school whose teacher_students handler
 * answers from per-group rolls, with an optional delay for each group. The fixture's open()
 * chooses a group, asks again if that group is already loaded, and waits until the model holds
 * exactly the given students, so each test starts from a settled roll. The tests check the
 * teacher_save body, the saveFinished arguments and the snack text across double saves, stale
 * answers, failures and answers that arrive after the controller is destroyed.
 */
#include "rollcallcontroller.h"
#include "rollcallmodel.h"
#include "support/bidilayout.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velk;
namespace school = velk::school;

namespace
{

// Three students with ids 11, 12 and 13; the tests address them as rows 0, 1 and 2 in this order.
QList<StudentRow> roster()
{
    return { { 11, QStringLiteral("زهرا"), {} }, { 12, QStringLiteral("فاطمه"), {} }, { 13, QStringLiteral("سارا"), {} } };
}

// Four offered statuses with values 1 to 4. The counts in these tests treat 2 as absent and 3 as
// late, and a freshly loaded roll marks every row 1.
QList<StatusInfo> statuses()
{
    return { { QStringLiteral("present"), QStringLiteral("حاضر"), QStringLiteral("green"), 1 },
        { QStringLiteral("absent"), QStringLiteral("غایب"), QStringLiteral("red"), 2 },
        { QStringLiteral("late"), QStringLiteral("تاخیر"), QStringLiteral("orange"), 3 },
        { QStringLiteral("excused"), QStringLiteral("موجه"), QStringLiteral("blue"), 4 } };
}

} // namespace

TEST(RollCallModel, MarksNotesAndCounts)
{
    RollCallModel model;
    // The tester checks every structural signal the model emits and aborts on the first violation,
    // so every call below is also a consistency check.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Loading gives every student status 1 and an empty description, as the serialized entries
    // just below show.
    model.setRoster(roster(), statuses());
    EXPECT_EQ(attendanceEntriesJson(model.entries()).dump(),
        R"([{"student_id":11,"status":1,"description":""},{"student_id":12,"status":1,"description":""},{"student_id":13,"status":1,"description":""}])");
    // A present row hides the note control; making row 0 absent below shows it.
    EXPECT_FALSE(model.data(model.index(0), RollCallModel::NoteShownRole).toBool());

    // Rows 0, 1 and 2 become absent, late and excused, so each count comes to 1.
    model.setStatus(0, 2);
    model.setStatus(1, 3);
    model.setStatus(2, 4); // neither absent nor late
    EXPECT_EQ(model.absentCount(), 1);
    EXPECT_EQ(model.lateCount(), 1);
    EXPECT_TRUE(model.data(model.index(0), RollCallModel::NoteShownRole).toBool());
    model.setNote(0, QStringLiteral("بیمار"));

    // "همه حاضر": the counts and note controls go, the note stays and is sent.
    model.markAllPresent();
    EXPECT_EQ(model.absentCount(), 0);
    EXPECT_EQ(model.lateCount(), 0);
    EXPECT_FALSE(model.data(model.index(0), RollCallModel::NoteShownRole).toBool());
    // markAllPresent sets every status back to 1 but keeps notes, so row 0 still sends its note.
    EXPECT_EQ(model.entries().first().description, QStringLiteral("بیمار"));
    EXPECT_EQ(model.entries().first().status, 1);

    // "پاک کردن": marks and notes emptied.
    model.setStatus(1, 2);
    // Unlike markAllPresent, clearMarks also empties notes, which yields the same JSON as right
    // after setRoster.
    model.clearMarks();
    EXPECT_EQ(attendanceEntriesJson(model.entries()).dump(),
        R"([{"student_id":11,"status":1,"description":""},{"student_id":12,"status":1,"description":""},{"student_id":13,"status":1,"description":""}])");
}

namespace
{

/// The roll call as its page makes it, over the demo school whose rolls
/// come from `rolls` (each answered after `delays` ms).
struct RollCallTest : test::DemoControllerTest<RollCallController> {
    // The roll served for each group id. A group missing from the map is served an empty list,
    // because operator[] inserts an empty one.
    std::map<qint64, QList<StudentRow>> rolls;
    // Answer delay in ms for each group; a group with no entry answers at once.
    std::map<qint64, int> delays;

    void SetUp() override
    {
        DemoControllerTest::SetUp();
        // Replaces the demo handler so the answer is built from rolls and statuses(), with
        // auto_disciplinary always true.
        server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("teacher_students"), [this](const school::RecordedRequest &r) {
            // A body without gdid reads as group 0.
            const qint64 gdid = r.json->value("gdid", qint64(0));
            Json students = Json::array();
            for (const StudentRow &s : rolls[gdid])
                students.push_back({ { "id", s.id }, { "fullname", s.fullname.toStdString() } });
            Json offered = Json::array();
            for (const StatusInfo &s : statuses())
                offered.push_back(
                    { { "key", s.key.toStdString() }, { "label", s.label.toStdString() }, { "color", s.color.toStdString() }, { "value", s.value } });
            // delays[gdid] is read when the request arrives, so setting it before choose() delays
            // only that group's answer.
            return school::Reply::ok({ { "students", students }, { "statuses", offered }, { "auto_disciplinary", true } }).delayed(delays[gdid]);
        });
    }

    // Goes through the same picker the page uses, with only gdid set on the option.
    void choose(qint64 gdid)
    {
        GroupOption group;
        group.gdid = gdid;
        controller->group()->choose(QVariant::fromValue(group));
    }

    /// The group chosen from the picker, its roll as the server now holds it shown.
    bool open(qint64 gdid, QList<StudentRow> students)
    {
        rolls[gdid] = students;
        // Captured before choose() changes the state. When this group is already chosen and
        // loaded, the retry below asks the server again, so a changed roll is seen.
        const bool again = controller->group()->gdid() == gdid && controller->roll()->hasValue();
        choose(gdid);
        if (again)
            controller->roll()->retry(); // the server's roll changed
        // Requires the read to be ready, no refresh to be pending and the students to match
        // exactly, so an older roll cannot satisfy the wait. The result feeds ASSERT_TRUE in the
        // tests.
        return test::waitUntil([&] { return controller->roll()->ready() && !controller->roll()->refreshing() && controller->model()->students() == students; });
    }

    std::vector<school::RecordedRequest> requests(const char *action)
    {
        // Every recorded attendance.php request with this action; the tests index it as [0] for
        // the first one sent.
        return server.requestsFor(QStringLiteral("attendance.php"), QString::fromLatin1(action));
    }

    // The container's shared snack bar, where save and delete results appear.
    SnackController &snack() { return container->snackProvider(); }
};

} // namespace

TEST_F(RollCallTest, SaveSendsEveryStudentKeepsTheFormAndShowsTheAnswer)
{
    ASSERT_TRUE(open(5, roster()));
    EXPECT_TRUE(controller->autoDisciplinary());
    // The count 3 is wrapped in U+2068 and U+2069 isolate marks so it keeps its place inside
    // right-to-left text; U+200C is a zero-width non-joiner within the word.
    EXPECT_EQ(controller->group()->studentsTitle(), QStringLiteral("دانش\u200cآموزان (\u20683\u2069 نفر)"));
    controller->group()->setDate(*JalaliDate::create(1403, 7, 1));
    controller->setTime(9, 5);
    // Hour and minute are zero-padded to two digits, so 9 and 5 give 09:05.
    EXPECT_EQ(controller->timeText(), "09:05");
    controller->model()->setStatus(0, 2);
    controller->model()->setNote(0, QStringLiteral("بیمار"));
    controller->model()->setStatus(2, 3);
    EXPECT_EQ(controller->absentText(), QStringLiteral("غایب: \u20681\u2069"));
    EXPECT_EQ(controller->lateText(), QStringLiteral("تاخیر: \u20681\u2069"));
    QSignalSpy finished(controller.get(), &RollCallController::saveFinished);
    controller->save();
    controller->save(); // a double click
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    // Only one teacher_save goes out, because the second save() comes while the first is still
    // busy.
    ASSERT_EQ(requests("teacher_save").size(), 1u);
    // The body carries gdid 5, the chosen date as 1403/07/01 and the time. It has one entry per
    // student in roster order, including unmarked student 12 as status 1 with an empty note.
    EXPECT_EQ(requests("teacher_save")[0].json->dump(),
        R"({"action":"teacher_save","gdid":5,"date":"1403/07/01","time":"09:05","entries":[{"student_id":11,"status":2,"description":"بیمار"},{"student_id":12,"status":1,"description":""},{"student_id":13,"status":3,"description":""}]})");
    ASSERT_EQ(finished.size(), 1);
    // Argument 1 of saveFinished is the message and argument 0 the success flag. The message uses
    // plain digits, while the on-page counts are isolated.
    EXPECT_EQ(finished[0][1].toString(), QStringLiteral("حضور و غیاب ثبت شد • غایب: 1 • تاخیر: 1"));
    EXPECT_EQ(snack().message(), QStringLiteral("حضور و غیاب ثبت شد • غایب: 1 • تاخیر: 1"));
    EXPECT_FALSE(snack().isError());
    // The marks stay on screen.
    EXPECT_EQ(controller->model()->absentCount(), 1);
}

TEST_F(RollCallTest, NoStudentsSendsNothingAndChoosingTheGroupAgainClearsTheMarks)
{
    // With an empty roll, open() waits for an empty model.
    ASSERT_TRUE(open(5, {}));
    EXPECT_FALSE(controller->hasStudents());
    // save() refuses at once, without going busy: it sends nothing and shows an error snack.
    controller->save();
    EXPECT_FALSE(controller->saving());
    EXPECT_EQ(snack().message(), QStringLiteral("دانش\u200cآموزی برای ثبت وجود ندارد"));
    EXPECT_TRUE(snack().isError());
    EXPECT_TRUE(requests("teacher_save").empty());
    ASSERT_TRUE(open(5, roster()));
    controller->model()->setStatus(0, 2);
    const JalaliDate date = controller->group()->date();
    // Choosing the loaded group again, without open(), drops the marks but keeps its three rows
    // and the chosen date.
    choose(5);
    EXPECT_EQ(controller->model()->absentCount(), 0);
    EXPECT_EQ(controller->model()->rowCount(), 3);
    EXPECT_EQ(controller->group()->date(), date);
}

TEST_F(RollCallTest, ARollForAnEarlierGroupIsNeverShownOrSavedUnderTheChosenOne)
{
    // Group 5's roll answers late; by then group 6 is chosen and shown.
    rolls[5] = { { 51, QStringLiteral("نرگس"), {} } };
    // Group 5 answers after 300 ms, long enough for group 6 to be chosen and loaded first.
    delays[5] = 300;
    choose(5);
    // Waits only until group 5's request is recorded, so its answer is still pending when group 6
    // is chosen.
    ASSERT_TRUE(test::waitUntil([&] { return !requests("teacher_students").empty(); }));
    const QList<StudentRow> six { { 61, QStringLiteral("مریم"), {} }, { 62, QStringLiteral("لیلا"), {} } };
    ASSERT_TRUE(open(6, six));
    // Waits until both teacher_students answers have come in, the late one for group 5 included,
    // before checking that it changed nothing.
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("attendance.php"), QStringLiteral("teacher_students"), 2));
    EXPECT_EQ(controller->model()->students(), six);
    EXPECT_EQ(controller->group()->studentsTitle(), QStringLiteral("دانش\u200cآموزان (\u20682\u2069 نفر)"));
    controller->save();
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    ASSERT_EQ(requests("teacher_save").size(), 1u);
    // The save goes out under group 6, with only group 6's two students.
    EXPECT_EQ(requests("teacher_save")[0].json->value("gdid", 0), 6);
    EXPECT_EQ(requests("teacher_save")[0].json->at("entries").dump(),
        R"([{"student_id":61,"status":1,"description":""},{"student_id":62,"status":1,"description":""}])");
}

TEST_F(RollCallTest, FailuresClearBusyShowTheirTextAndDeletesAreSentOnce)
{
    ASSERT_TRUE(open(5, roster()));
    // A raw 500 plain-text reply, not a structured failure, must still end saving and report.
    server.setReply(QStringLiteral("attendance.php"), QStringLiteral("teacher_save"), school::Reply::raw(500, "text/plain", "oops"));
    QSignalSpy saved(controller.get(), &RollCallController::saveFinished);
    controller->save();
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    ASSERT_EQ(saved.size(), 1);
    // A failure gives false as argument 0, and the snack shows the same text as the signal.
    EXPECT_FALSE(saved[0][0].toBool());
    EXPECT_TRUE(snack().isError());
    EXPECT_EQ(snack().message(), saved[0][1].toString());

    server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("session_delete"),
        [](const school::RecordedRequest &) { return school::Reply::fail(QStringLiteral("حذف ممکن نیست")).delayed(100); });
    QSignalSpy deleted(controller.get(), &RollCallController::deleteFinished);
    controller->deleteSession(900);
    // A second delete of session 900 while the first is pending sends nothing; deleting(900) stays
    // true until the answer comes.
    controller->deleteSession(900);
    EXPECT_TRUE(controller->deleting(900));
    ASSERT_TRUE(test::waitUntil([&] { return deleted.size() == 1; }));
    EXPECT_FALSE(controller->deleting(900));
    EXPECT_EQ(requests("session_delete").size(), 1u);
    // The server's own failure message is passed unchanged to both the signal and the snack.
    EXPECT_EQ(deleted[0][1].toString(), QStringLiteral("حذف ممکن نیست"));
    EXPECT_EQ(snack().message(), QStringLiteral("حذف ممکن نیست"));
    EXPECT_TRUE(snack().isError());
}

TEST_F(RollCallTest, AnAnswerAfterThePageIsGoneIsDropped)
{
    ASSERT_TRUE(open(5, roster()));
    // A 100 ms delay keeps the save pending while the controller is destroyed.
    server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("teacher_save"), [](const school::RecordedRequest &) {
        return school::Reply::ok({ { "counts", { { "absent", 0 }, { "late", 0 } } } }).delayed(100);
    });
    controller->save();
    ASSERT_TRUE(controller->saving());
    // Destroying the controller mid-save; its answer must not reach the shared snack bar.
    controller.reset();
    // Waits until the server has really answered, so the reply has been delivered and dropped
    // before the snack is checked.
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("attendance.php"), QStringLiteral("teacher_save"), 1));
    EXPECT_FALSE(snack().isActive());
    EXPECT_TRUE(snack().message().isEmpty());
}

TEST(RollCallTexts, SessionsCountsAndQuestion)
{
    AttendanceSession session;
    session.date = QStringLiteral("1403/07/01");
    // A title is the isolated date led by U+200F, a right-to-left mark. With a time, a bullet and
    // the isolated time follow.
    EXPECT_EQ(RollCallController::sessionTitle(session), QStringLiteral("\u200f\u20681403/07/01\u2069"));
    session.time = QStringLiteral("09:05");
    EXPECT_EQ(RollCallController::sessionTitle(session), QStringLiteral("\u200f\u20681403/07/01\u2069 • \u206809:05\u2069"));
    // Laid out, the date stands at the right and the time at the left.
    EXPECT_TRUE(
        test::readsRightToLeft(RollCallController::sessionTitle(session), { QStringLiteral("1403/07/01"), QStringLiteral("•"), QStringLiteral("09:05") }));
    // The delete question begins with the isolated date of the session.
    EXPECT_TRUE(RollCallController::deleteQuestion(session).startsWith(QStringLiteral("جلسه \u20681403/07/01\u2069 به همراه")));
    session.absent = 0;
    session.late = 2;
    EXPECT_EQ(RollCallController::sessionAbsentText(session), QStringLiteral("غایب \u20680\u2069"));
    EXPECT_EQ(RollCallController::sessionLateText(session), QStringLiteral("تاخیر \u20682\u2069"));
    // The live counts have a colon after the word; the session variants above have none.
    EXPECT_EQ(RollCallController::absentTextFor(2), QStringLiteral("غایب: \u20682\u2069"));
    EXPECT_EQ(RollCallController::lateTextFor(3), QStringLiteral("تاخیر: \u20683\u2069"));
    QList<AttendanceSession> twenty(20);
    // sessionsToShow caps the list at 12 sessions; a list of 5 comes back whole.
    EXPECT_EQ(RollCallController::sessionsToShow(twenty).size(), 12);
    EXPECT_EQ(RollCallController::sessionsToShow(twenty.first(5)).size(), 5);
}
