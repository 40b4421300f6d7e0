#include "rollcallcontroller.h"
#include "rollcallmodel.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velk;
namespace school = velk::school;

namespace
{

QList<StudentRow> roster()
{
    return { { 11, QStringLiteral("زهرا"), {} }, { 12, QStringLiteral("فاطمه"), {} }, { 13, QStringLiteral("سارا"), {} } };
}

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
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRoster(roster(), statuses());
    EXPECT_EQ(attendanceEntriesJson(model.entries()).dump(),
        R"([{"student_id":11,"status":1,"description":""},{"student_id":12,"status":1,"description":""},{"student_id":13,"status":1,"description":""}])");
    EXPECT_FALSE(model.data(model.index(0), RollCallModel::NoteShownRole).toBool());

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
    EXPECT_EQ(model.entries().first().description, QStringLiteral("بیمار"));
    EXPECT_EQ(model.entries().first().status, 1);

    // "پاک کردن": marks and notes emptied.
    model.setStatus(1, 2);
    model.clearMarks();
    EXPECT_EQ(attendanceEntriesJson(model.entries()).dump(),
        R"([{"student_id":11,"status":1,"description":""},{"student_id":12,"status":1,"description":""},{"student_id":13,"status":1,"description":""}])");
}

namespace
{

struct RollCallTest : test::DemoControllerTest<RollCallController> {
    void open(qint64 gdid, QList<StudentRow> students)
    {
        GroupOption group;
        group.gdid = gdid;
        controller->chooseGroup(QVariant::fromValue(group));
        TeacherAttendanceData data;
        data.students = std::move(students);
        data.statuses = statuses();
        controller->setRollData(QVariant::fromValue(data));
    }

    std::vector<school::RecordedRequest> requests(const char *action)
    {
        return server.requestsFor(QStringLiteral("attendance.php"), QString::fromLatin1(action));
    }
};

} // namespace

TEST_F(RollCallTest, SaveSendsEveryStudentAndKeepsTheForm)
{
    open(5, roster());
    controller->setDate(*JalaliDate::create(1403, 7, 1));
    controller->setTime(9, 5);
    EXPECT_EQ(controller->timeText(), "09:05");
    controller->model()->setStatus(0, 2);
    controller->model()->setNote(0, QStringLiteral("بیمار"));
    controller->model()->setStatus(2, 3);
    QSignalSpy finished(controller.get(), &RollCallController::saveFinished);
    controller->save();
    controller->save(); // a double click
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    ASSERT_EQ(requests("teacher_save").size(), 1u);
    EXPECT_EQ(requests("teacher_save")[0].json->dump(),
        R"({"action":"teacher_save","gdid":5,"date":"1403/07/01","time":"09:05","entries":[{"student_id":11,"status":2,"description":"بیمار"},{"student_id":12,"status":1,"description":""},{"student_id":13,"status":3,"description":""}]})");
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][1].toString(), QStringLiteral("حضور و غیاب ثبت شد • غایب: 1 • تاخیر: 1"));
    // The marks stay on screen.
    EXPECT_EQ(controller->model()->absentCount(), 1);
}

TEST_F(RollCallTest, NoStudentsSendsNothingAndChoosingTheGroupAgainClearsTheMarks)
{
    open(5, {});
    controller->save();
    EXPECT_FALSE(controller->saving());
    EXPECT_TRUE(requests("teacher_save").empty());
    open(5, roster());
    controller->model()->setStatus(0, 2);
    const JalaliDate date = controller->date();
    open(5, roster());
    EXPECT_EQ(controller->model()->absentCount(), 0);
    EXPECT_EQ(controller->date(), date);
}

TEST_F(RollCallTest, FailuresClearBusyAndDeletesAreSentOnce)
{
    open(5, roster());
    server.setReply(QStringLiteral("attendance.php"), QStringLiteral("teacher_save"), school::Reply::raw(500, "text/plain", "oops"));
    QSignalSpy saved(controller.get(), &RollCallController::saveFinished);
    controller->save();
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(saved[0][0].toBool());

    server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("session_delete"),
        [](const school::RecordedRequest &) { return school::Reply::fail(QStringLiteral("حذف ممکن نیست")).delayed(100); });
    QSignalSpy deleted(controller.get(), &RollCallController::deleteFinished);
    controller->deleteSession(900);
    controller->deleteSession(900);
    EXPECT_TRUE(controller->deleting(900));
    ASSERT_TRUE(test::waitUntil([&] { return deleted.size() == 1; }));
    EXPECT_FALSE(controller->deleting(900));
    EXPECT_EQ(requests("session_delete").size(), 1u);
    EXPECT_EQ(deleted[0][1].toString(), QStringLiteral("حذف ممکن نیست"));
}

TEST(RollCallTexts, SessionsAndQuestion)
{
    RollCallController controller;
    AttendanceSession session;
    session.date = QStringLiteral("1403/07/01");
    EXPECT_EQ(controller.sessionTitle(session), QStringLiteral("\u20681403/07/01\u2069"));
    session.time = QStringLiteral("09:05");
    EXPECT_EQ(controller.sessionTitle(session), QStringLiteral("\u20681403/07/01\u2069 • \u206809:05\u2069"));
    EXPECT_TRUE(controller.deleteQuestion(session).startsWith(QStringLiteral("جلسه \u20681403/07/01\u2069 به همراه")));
    QList<AttendanceSession> twenty(20);
    EXPECT_EQ(controller.sessionsToShow(QVariant::fromValue(twenty)).size(), 12);
}
