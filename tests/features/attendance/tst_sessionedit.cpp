/*
 * Tests the session editor, which reopens a recorded attendance session in roll-call rows and
 * sends edited marks back with session_update. Static rules first map a SessionDetailData to rows,
 * marks and notes, and build the course and date texts. The fixture serves session 77 from a
 * mutable Json detail with an optional delay. Its update handler counts entries with status 2 as
 * absent and 3 as late to answer with counts, and the controller gets gdid 3 and atd id 77. The
 * live tests cover a save that closes the page and rereads the session and the group's list, a
 * reread that keeps edits, failures, edits made mid-save, an empty session and late answers.
 */
#include "sessioneditcontroller.h"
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

// Fills a StatusInfo from UTF-8 literals in the order key, label, color, value.
StatusInfo status(const char *key, const char *label, const char *color, qint64 value)
{
    return { QString::fromUtf8(key), QString::fromUtf8(label), QString::fromUtf8(color), value };
}

// Builds a recorded row. Value 0 gives a status with empty key and label and grey color; any other
// value gets placeholder key and label and green color.
SessionStudent student(qint64 sid, const char *name, qint64 value, const char *note = "")
{
    SessionStudent s;
    s.sid = sid;
    s.studentName = QString::fromUtf8(name);
    s.status = value == 0 ? StatusInfo { {}, {}, QStringLiteral("grey"), 0 } : status("x", "x", "green", value);
    s.description = QString::fromUtf8(note);
    return s;
}

} // namespace

// How a recorded session fills the roll call's rows: its students in order,
// their recorded marks (a recorded 0, no mark, reads as present) and notes,
// and the texts over them.
TEST(SessionEditRules, ASessionFillsTheRowsAndItsTexts)
{
    SessionDetailData session;
    session.darsName = QStringLiteral("ریاضی");
    session.className = QStringLiteral("هفتم الف");
    session.date = QStringLiteral("1405/09/18");
    // Student 12 is recorded with value 0, and student 11 carries a note.
    session.items = { student(11, "زهرا محمدی", 2, "بیماری"), student(12, "فاطمه احمدی", 0), student(13, "سارا کریمی", 3) };

    // Rows keep the order of items, so row 1 is student 12.
    const QList<StudentRow> rows = SessionEditController::rowsOf(session);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].id, 12);
    EXPECT_EQ(rows[1].fullname, QStringLiteral("فاطمه احمدی"));
    // marksOf keys marks by sid; 2 and 3 pass through unchanged, while 0 becomes 1.
    const QHash<qint64, qint64> marks = SessionEditController::marksOf(session);
    EXPECT_EQ(marks.value(11), 2);
    EXPECT_EQ(marks.value(12), 1) << "no mark reads as present";
    EXPECT_EQ(marks.value(13), 3);
    EXPECT_EQ(SessionEditController::notesOf(session).value(11), QStringLiteral("بیماری"));

    // Each case gives a course name, a class name and the expected text. Both parts are isolated
    // and joined by a bullet after U+200F; an empty class leaves the course alone, and two empty
    // names give an empty text.
    const struct {
        const char *dars;
        const char *cls;
        const char *expected;
    } courses[] = {
        { "ریاضی", "هفتم الف", "\u200f\u2068ریاضی\u2069 • \u2068هفتم الف\u2069" },
        { "ریاضی", "", "\u200f\u2068ریاضی\u2069" },
        { "", "", "" },
    };
    for (const auto &c : courses) {
        SessionDetailData s;
        s.darsName = QString::fromUtf8(c.dars);
        s.className = QString::fromUtf8(c.cls);
        EXPECT_EQ(SessionEditController::courseTextFor(s), QString::fromUtf8(c.expected)) << c.dars << " / " << c.cls;
    }
    // An empty time gives only the isolated date after U+200F, with no bullet.
    EXPECT_EQ(RollCallForm::dateTimeText(QStringLiteral("1405/09/18"), {}), QStringLiteral("\u200f\u20681405/09/18\u2069"));
    EXPECT_TRUE(test::readsRightToLeft(RollCallForm::dateTimeText(QStringLiteral("1405/09/18"), QStringLiteral("09:15")),
        { QStringLiteral("1405/09/18"), QStringLiteral("•"), QStringLiteral("09:15") }));
}

namespace
{

/// The editor as its page makes it over the demo school, whose session 77
/// is `detail` (answered after `delay` ms).
struct SessionEditTest : test::DemoControllerTest<SessionEditController> {
    // The session_detail answer. Tests may change it and then call retry() so the next read
    // returns the new content.
    Json detail;
    // Answer delay in ms for session_detail.
    int delay = 0;

    void SetUp() override
    {
        // The first item is absent with a note, the second is recorded with value 0 and no key,
        // and the third is late.
        detail = { { "session", { { "date", "1405/09/18" }, { "time", "09:15" }, { "dars_name", "فیزیک" }, { "class_name", "هشتم ب" } } },
            { "items",
                Json::array(
                    { { { "sid", 101 }, { "student_name", "مریم رحیمی" }, { "status", { { "key", "absent" }, { "value", 2 } } }, { "description", "بیماری" } },
                        { { "sid", 102 }, { "student_name", "نگار صادقی" }, { "status", { { "value", 0 } } }, { "description", "" } },
                        { { "sid", 103 }, { "student_name", "الناز جعفری" }, { "status", { { "key", "late" }, { "value", 3 } } }, { "description", "" } } }) },
            { "statuses",
                Json::array({ { { "key", "present" }, { "label", "حاضر" }, { "color", "green" }, { "value", 1 } },
                    { { "key", "absent" }, { "label", "غایب" }, { "color", "red" }, { "value", 2 } },
                    { { "key", "late" }, { "label", "تاخیر" }, { "color", "orange" }, { "value", 3 } } }) } };
        DemoControllerTest::SetUp();
        server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("session_detail"),
            [this](const school::RecordedRequest &) { return school::Reply::ok(detail).delayed(delay); });
        // Counts from the sent entries, so the snack's counts follow what was actually sent.
        server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("session_update"), [](const school::RecordedRequest &r) {
            int absent = 0, late = 0;
            for (const Json &e : r.json->at("entries")) {
                // An entry without status reads as 0 and counts toward neither total.
                absent += e.value("status", 0) == 2;
                late += e.value("status", 0) == 3;
            }
            return school::Reply::ok({ { "counts", { { "absent", absent }, { "late", late } } } });
        });
        // After these two calls the detail read for session 77 goes out; its body carries only
        // atd_id.
        controller->setGdid(3);
        controller->setAtdId(77);
    }

    bool loaded()
    {
        // Loaded means the detail is ready and no refresh is pending.
        return test::waitUntil([&] { return controller->detail()->ready() && !controller->detail()->refreshing(); });
    }

    std::vector<school::RecordedRequest> requests(const char *action)
    {
        return server.requestsFor(QStringLiteral("attendance.php"), QString::fromLatin1(action));
    }

    SnackController &snack() { return container->snackProvider(); }
};

} // namespace

TEST_F(SessionEditTest, SaveSendsEveryRowShowsTheCountsInvalidatesAndCloses)
{
    ASSERT_TRUE(loaded());
    // Attached after loading, the tester checks every later change to the rows.
    QAbstractItemModelTester tester(controller->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(requests("session_detail")[0].json->dump(), R"({"action":"session_detail","atd_id":77})");
    EXPECT_EQ(controller->courseText(), QStringLiteral("\u200f\u2068فیزیک\u2069 • \u2068هشتم ب\u2069"));
    EXPECT_EQ(controller->dateText(), QStringLiteral("\u200f\u20681405/09/18\u2069 • \u206809:15\u2069"));
    EXPECT_EQ(controller->studentsTitle(), QStringLiteral("دانش\u200cآموزان (\u20683\u2069 نفر)"));
    // Freshly loaded rows hold nothing unsaved.
    EXPECT_FALSE(controller->model()->holdsUnsaved());
    // The recorded note stays when the absent student is set back to present.
    controller->model()->setStatus(0, 1);
    // Row 1, student 102, becomes absent, leaving one absent and one late to send.
    controller->model()->setStatus(1, 2);
    EXPECT_TRUE(controller->model()->holdsUnsaved());

    // The roll call under the editor lists the group's sessions.
    const auto listed = container->dataProviders().attendanceSessionsProvider().watch(3);
    ASSERT_TRUE(test::waitUntil([&] { return requests("teacher_sessions").size() == 1; }));
    QSignalSpy closed(controller.get(), &SessionEditController::closeRequested);
    // The save result is reported through RollCallForm's saveFinished signal.
    QSignalSpy finished(controller.get(), &RollCallForm::saveFinished);
    controller->save();
    controller->save(); // a double click
    EXPECT_TRUE(controller->saving());
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    ASSERT_EQ(requests("session_update").size(), 1u);
    // Rows are sent in order: row 0 is present with its note kept, row 1 absent, and row 2 still
    // late.
    EXPECT_EQ(requests("session_update")[0].json->dump(),
        R"({"action":"session_update","atd_id":77,"entries":[{"student_id":101,"status":1,"description":"بیماری"},{"student_id":102,"status":2,"description":""},{"student_id":103,"status":3,"description":""}]})");
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(snack().message(), QStringLiteral("جلسه ویرایش شد • غایب: 1 • تاخیر: 1"));
    EXPECT_FALSE(snack().isError());
    // A successful save asks once for the page to close.
    EXPECT_EQ(closed.size(), 1);
    // The session and its group's list are read again.
    ASSERT_TRUE(test::waitUntil([&] { return requests("session_detail").size() == 2 && requests("teacher_sessions").size() == 2; }));
    EXPECT_EQ(requests("teacher_sessions")[1].json->dump(), R"({"action":"teacher_sessions","gdid":3})");
}

TEST_F(SessionEditTest, ALaterReadKeepsTheTeachersChanges)
{
    ASSERT_TRUE(loaded());
    // Two unsaved edits: row 2, student 103, is set to present, and row 0 gets a new note.
    controller->model()->setStatus(2, 1);
    controller->model()->setNote(0, QStringLiteral("با اطلاع ولی"));
    // Counts model resets; the reread must update the rows in place.
    QSignalSpy resets(controller->model(), &QAbstractItemModel::modelAboutToBeReset);
    // The server now holds other marks and a renamed student: the rows take the name, the marks stay.
    detail["items"][0]["student_name"] = "مریم رحیمی\u200cپور";
    detail["items"][2]["status"] = { { "key", "absent" }, { "value", 2 } };
    controller->detail()->retry();
    ASSERT_TRUE(test::waitUntil([&] { return controller->model()->students().at(0).fullname == QStringLiteral("مریم رحیمی\u200cپور"); }));
    // No reset happened, so views keep their rows and only the name changed.
    EXPECT_EQ(resets.size(), 0);
    // The server now says absent for 103, yet the teacher's present mark stays.
    EXPECT_EQ(controller->model()->statusOf(103), 1);
    EXPECT_EQ(controller->model()->data(controller->model()->index(0), RollCallModel::NoteRole).toString(), QStringLiteral("با اطلاع ولی"));
    EXPECT_TRUE(controller->model()->holdsUnsaved());
}

TEST_F(SessionEditTest, AFailureKeepsThePageAndItsChanges)
{
    ASSERT_TRUE(loaded());
    controller->model()->setStatus(1, 3);
    // Every update now fails with the server's message.
    server.setReply(QStringLiteral("attendance.php"), QStringLiteral("session_update"), school::Reply::fail(QStringLiteral("ویرایش این جلسه مجاز نیست")));
    QSignalSpy closed(controller.get(), &SessionEditController::closeRequested);
    controller->save();
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    EXPECT_EQ(snack().message(), QStringLiteral("ویرایش این جلسه مجاز نیست"));
    EXPECT_TRUE(snack().isError());
    // A failed save never asks to close the page.
    EXPECT_EQ(closed.size(), 0);
    // The edit made before the failure is still in the rows and still unsaved.
    EXPECT_EQ(controller->model()->statusOf(102), 3);
    EXPECT_TRUE(controller->model()->holdsUnsaved());
    EXPECT_EQ(requests("session_detail").size(), 1u) << "nothing is read again after a failure";
}

// A chip changed while the save is on its way is not in it: the page stays
// open with it (the guard still asks before leaving) instead of closing over it.
TEST_F(SessionEditTest, AChangeDuringTheSaveKeepsThePageOpen)
{
    ASSERT_TRUE(loaded());
    // The update answers after 150 ms, which leaves time for an edit while it is pending.
    server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("session_update"), [](const school::RecordedRequest &) {
        return school::Reply::ok({ { "counts", { { "absent", 1 }, { "late", 1 } } } }).delayed(150);
    });
    QSignalSpy closed(controller.get(), &SessionEditController::closeRequested);
    controller->save();
    // The edit comes after save() has taken its entries, so the first request still sends 1 for
    // row 1.
    controller->model()->setStatus(1, 2);
    ASSERT_TRUE(test::waitUntil([&] { return !controller->saving(); }));
    EXPECT_EQ(requests("session_update")[0].json->at("entries")[1].value("status", 0), 1);
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(controller->model()->statusOf(102), 2);
    EXPECT_TRUE(controller->model()->holdsUnsaved());
    // The second save carries the new mark and, once it succeeds, closes the page.
    controller->save();
    ASSERT_TRUE(test::waitUntil([&] { return closed.size() == 1; }));
    EXPECT_EQ(requests("session_update")[1].json->at("entries")[1].value("status", 0), 2);
}

TEST_F(SessionEditTest, ASessionWithoutStudentsIsEmptyAndSendsNothing)
{
    // With an empty items array, the next read lands in the empty state.
    detail["items"] = Json::array();
    controller->detail()->retry();
    ASSERT_TRUE(test::waitUntil([&] { return controller->detail()->empty(); }));
    // save() on an empty session returns without going busy or sending anything.
    controller->save();
    EXPECT_FALSE(controller->saving());
    EXPECT_TRUE(requests("session_update").empty());
}

TEST_F(SessionEditTest, AnAnswerAfterThePageIsGoneIsDropped)
{
    ASSERT_TRUE(loaded());
    server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("session_update"), [](const school::RecordedRequest &) {
        return school::Reply::ok({ { "counts", { { "absent", 0 }, { "late", 0 } } } }).delayed(100);
    });
    controller->save();
    // Destroys the controller while its update is pending.
    controller.reset();
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("attendance.php"), QStringLiteral("session_update"), 1));
    EXPECT_FALSE(snack().isActive());
    // The dropped success triggers none of the rereads that a live page makes.
    EXPECT_EQ(requests("session_detail").size(), 1u);
}
