/*
 * Tests GradeEntryModel, a list model holding one or more lines per student, each with a value, a
 * note, a choice and a rejected mark. It also tests TeacherGradesController, which loads a group's
 * students through grades.php teacher_students and posts the form through teacher_save. Saving
 * relies on a handshake: snapshot() records the lines when a save starts, and clearSaved(snapshot,
 * refusals) clears only lines still unchanged and marks the refused ones. Controller tests run
 * over a demo server fixture whose handlers are scripted per group, with delays, and wait through
 * waitUntil. Static text helpers for the recent-grades cards and titles are checked last.
 */
#include "gradeentrymodel.h"
#include "support/bidilayout.h"
#include "support/localstate.h"
#include "support/testsupport.h"
#include "teachergradescontroller.h"

#include "core/utils/jalali.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
namespace school = velk::school;

namespace
{

// Builds a StudentRow {id, fullname, fatherName} from UTF-8 literals. The father name defaults to
// empty.
StudentRow student(qint64 id, const char *name, const char *father = "")
{
    return { id, QString::fromUtf8(name), QString::fromUtf8(father) };
}

// Ids 11, 12 and 13. Most tests index rows 0 to 2, which holds only while each student has a
// single line.
QList<StudentRow> three()
{
    return { student(11, "زهرا", "حسن"), student(12, "فاطمه"), student(13, "سارا") };
}

QString role(const GradeEntryModel &m, int row, int r)
{
    return m.data(m.index(row), r).toString();
}

// Serialising through gradeEntriesJson lets a test compare the whole payload as one string. "[]"
// means there is nothing to send.
std::string entriesText(const GradeEntryModel &m)
{
    return gradeEntriesJson(m.entries()).dump();
}

} // namespace

TEST(GradeEntryModel, LinesPerStudentInOrderAddedOnLineZeroRemovedOnTheOthers)
{
    GradeEntryModel model;
    // In Fatal mode, any inconsistent model signal during inserts or removals aborts the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setStudents(three());
    ASSERT_EQ(model.rowCount(), 3);
    // The second student's row reports 2, so the row number is one-based.
    EXPECT_EQ(model.data(model.index(1), GradeEntryModel::RowNumberRole).toInt(), 2);
    EXPECT_EQ(role(model, 0, GradeEntryModel::LineLabelRole), QString());

    // Two more lines for the first student: labelled "نمره 2" and "نمره 3", before the second student.
    model.addLine(0);
    // New lines go after the student's existing lines, so the second student moves from row 1 to
    // row 3.
    model.addLine(0);
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(role(model, 1, GradeEntryModel::LineLabelRole), QStringLiteral("نمره 2"));
    EXPECT_EQ(role(model, 2, GradeEntryModel::LineLabelRole), QStringLiteral("نمره 3"));
    EXPECT_EQ(role(model, 3, GradeEntryModel::FullnameRole), QStringLiteral("فاطمه"));

    // Removing line 1 renumbers the one after it; the only line of a student stays.
    model.setValue(2, QStringLiteral("17"), 2);
    EXPECT_TRUE(model.removeLine(1));
    EXPECT_EQ(role(model, 1, GradeEntryModel::LineLabelRole), QStringLiteral("نمره 2"));
    EXPECT_EQ(role(model, 1, GradeEntryModel::ValueRole), QStringLiteral("17"));
    // Row 2 is now the second student's only line, so removal is refused and the row count stays
    // 4.
    EXPECT_FALSE(model.removeLine(2));
    EXPECT_EQ(model.rowCount(), 4);

    // A reload of the same group keeps what was typed; clearing leaves one empty line each.
    model.setStudents(three());
    EXPECT_EQ(model.rowCount(), 4);
    // clear() drops the extra lines and empties the rest, leaving one line per student.
    model.clear();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(entriesText(model), "[]");
}

TEST(GradeEntryModel, ValuesAreFilteredPerCharacterAlsoWhenPasted)
{
    GradeEntryModel model;
    model.setStudents(three());
    struct Case {
        const char *tag;
        QString typed;
        int cursor;
        QString kept;
        int keptCursor;
    };
    // setValue returns the kept text and a cursor counting only the kept characters before it. For
    // "1a2" with the cursor at 2, "1a" keeps "1", so the cursor moves to 1. Persian digits are
    // kept, while Arabic-Indic digits and the Arabic decimal separator are dropped. Every case
    // overwrites row 0.
    const Case cases[] = {
        { "ASCII grade", QStringLiteral("18.5"), 4, QStringLiteral("18.5"), 4 },
        { "Persian digits", QStringLiteral("۱۸.۵"), 4, QStringLiteral("۱۸.۵"), 4 },
        { "absent and excused", QStringLiteral("غم"), 2, QStringLiteral("غم"), 2 },
        { "Arabic-Indic digits and separator", QStringLiteral("١٨٫٥"), 4, QString(), 0 },
        { "other letters", QStringLiteral("abc"), 3, QString(), 0 },
        { "a paste keeps what matches", QStringLiteral("x1a9.b5"), 7, QStringLiteral("19.5"), 4 },
        { "cursor inside", QStringLiteral("1a2"), 2, QStringLiteral("12"), 1 },
    };
    for (const Case &c : cases) {
        const TextEdit kept = model.setValue(0, c.typed, c.cursor);
        EXPECT_EQ(kept.text, c.kept) << c.tag;
        EXPECT_EQ(kept.cursor, c.keptCursor) << c.tag;
        EXPECT_EQ(role(model, 0, GradeEntryModel::ValueRole), c.kept) << c.tag;
    }
}

TEST(GradeEntryModel, EntriesHoldTheNonEmptyValuesInMemberOrder)
{
    GradeEntryModel model;
    model.setStudents(three());
    // Rows after this: 0 and 1 for student 11, 2 for student 12, 3 for student 13.
    model.addLine(0);
    model.setValue(0, QStringLiteral("۱۸.۵"), 4);
    model.setNote(0, QStringLiteral("عالی"));
    model.setValue(1, QStringLiteral("م"), 1);
    // A note without a value is not sent; spaces alone count as empty.
    model.setNote(2, QStringLiteral("غایب بود"));
    // "25" is sent though it is above 20, since the model does no range check. Row 2 holds only a
    // note, so student 12 is left out, and an unset note is sent as "".
    model.setValue(3, QStringLiteral("25"), 2);
    EXPECT_EQ(entriesText(model),
        R"([{"student_id":11,"values":[{"value":"۱۸.۵","note":"عالی"},{"value":"م","note":""}]},{"student_id":13,"values":[{"value":"25","note":""}]}])");
    // A descriptive choice is sent instead of the typed text.
    model.setChoice(3, QStringLiteral("A"));
    EXPECT_EQ(model.entries().last().values.first().value, QStringLiteral("A"));
}

// What leaving the page would lose: a value, a choice or a note no save took.
TEST(GradeEntryModel, HoldsValuesWhileALineHoldsWhatNoSaveTook)
{
    GradeEntryModel model;
    // The spy counts five flips of holdsValues: "17" (true), clearSaved (false), note (true),
    // clear (false), choice (true). Neither setStudents nor the blank value emits.
    QSignalSpy changed(&model, &GradeEntryModel::holdsValuesChanged);
    model.setStudents(three());
    EXPECT_FALSE(model.holdsValues());
    model.setValue(1, QStringLiteral("  "), 2); // blanks are no value
    EXPECT_FALSE(model.holdsValues());
    model.setValue(1, QStringLiteral("17"), 2);
    EXPECT_TRUE(model.holdsValues());
    const GradeEntryModel::Snapshot taken = model.snapshot();
    model.clearSaved(taken);
    EXPECT_FALSE(model.holdsValues());
    model.setNote(0, QStringLiteral("غایب بود"));
    EXPECT_TRUE(model.holdsValues());
    model.clear();
    EXPECT_FALSE(model.holdsValues());
    model.setChoice(2, QStringLiteral("A"));
    EXPECT_TRUE(model.holdsValues());
    EXPECT_EQ(changed.size(), 5);
}

TEST(GradeEntryModel, AfterASaveOnlyTheLinesItTookUnchangedAreCleared)
{
    GradeEntryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setStudents(three());
    model.setValue(0, QStringLiteral("18"), 2);
    model.setValue(1, QStringLiteral("15"), 2);
    // The snapshot stands for what a running save sent: row 0 "18" and row 1 "15".
    const GradeEntryModel::Snapshot taken = model.snapshot();
    // While the save runs: the second student's value changes, the third's is typed, a line is added.
    model.setValue(1, QStringLiteral("16"), 2);
    model.setValue(2, QStringLiteral("14"), 2);
    // The added line becomes row 1 for student 11, so the next setValue(1, ...) types into that
    // new line, not into student 12's line.
    model.addLine(0);
    model.setValue(1, QStringLiteral("12"), 2);
    // Only student 11's "18" is unchanged from the snapshot, so only it is cleared. Its line is
    // removed and the added line becomes the student's only one, leaving 3 rows.
    model.clearSaved(taken);
    EXPECT_EQ(entriesText(model),
        R"([{"student_id":11,"values":[{"value":"12","note":""}]},{"student_id":12,"values":[{"value":"16","note":""}]},{"student_id":13,"values":[{"value":"14","note":""}]}])");
    EXPECT_EQ(model.rowCount(), 3);
}

TEST(GradeEntryModel, ASaveChangesTheRowsItClearedInPlaceAndKeepsTheRefusedValues)
{
    GradeEntryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setStudents(three());
    model.addLine(0);
    model.setValue(0, QStringLiteral("18"), 2);
    model.setValue(1, QStringLiteral("25"), 2);
    model.setValue(2, QStringLiteral("25"), 2);
    model.setValue(3, QStringLiteral("14"), 2);
    // Rows: 0 s11 "18", 1 s11 "25", 2 s12 "25", 3 s13 "14".
    const GradeEntryModel::Snapshot taken = model.snapshot();
    QSignalSpy resets(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // The server refused the first student's "25" and the second's; a refusal naming no line sent changes nothing.
    model.clearSaved(taken, { { 11, QStringLiteral("25") }, { 12, QStringLiteral("25") }, { 13, QStringLiteral("99") } });
    // The clear edits rows in place, removing one row and emptying another, without resetting the
    // model.
    EXPECT_EQ(resets.size(), 0);
    // The first student's saved "18" went with its row: the refused line moved up to line 0.
    EXPECT_EQ(removed.size(), 1);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(role(model, 0, GradeEntryModel::ValueRole), QStringLiteral("25"));
    EXPECT_EQ(model.data(model.index(0), GradeEntryModel::LineRole).toInt(), 0);
    EXPECT_EQ(role(model, 0, GradeEntryModel::LineLabelRole), QString());
    EXPECT_TRUE(model.data(model.index(0), GradeEntryModel::RejectedRole).toBool());
    EXPECT_TRUE(model.data(model.index(1), GradeEntryModel::RejectedRole).toBool());
    // Student 13's saved line stays as an empty, unmarked row, since it is the student's only
    // line.
    EXPECT_EQ(role(model, 2, GradeEntryModel::ValueRole), QString());
    EXPECT_FALSE(model.data(model.index(2), GradeEntryModel::RejectedRole).toBool());

    // An edit takes the mark away; the next save that takes it unchanged and accepts it clears it.
    model.setValue(0, QStringLiteral("20"), 2);
    EXPECT_FALSE(model.data(model.index(0), GradeEntryModel::RejectedRole).toBool());
    // A snapshot with no refusals counts every current line as saved, so the still-marked "25" on
    // row 1 is also cleared and unmarked.
    model.clearSaved(model.snapshot());
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(entriesText(model), "[]");
    EXPECT_FALSE(model.data(model.index(1), GradeEntryModel::RejectedRole).toBool());

    // A refresh of the group with the same students renames in place; choosing a group again empties in place.
    QList<StudentRow> renamed = three();
    renamed[1].fullname = QStringLiteral("فاطمه رضایی");
    model.setValue(1, QStringLiteral("19"), 2);
    // The same ids with a new name rename the row in place and keep the typed "19".
    model.setStudents(renamed);
    EXPECT_EQ(role(model, 1, GradeEntryModel::FullnameRole), QStringLiteral("فاطمه رضایی"));
    EXPECT_EQ(role(model, 1, GradeEntryModel::ValueRole), QStringLiteral("19"));
    model.clear();
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(entriesText(model), "[]");
}

namespace
{

/// The grade entry as its page makes it, over the demo school whose group
/// records come from `groups` (each answered after `delays` ms).
struct ControllerTest : test::DemoControllerTest<TeacherGradesController> {
    // `groups` maps a gdid to the record served for it, and `delays` maps it to a reply delay in
    // ms. operator[] gives null JSON and 0 for a group not set.
    std::map<qint64, Json> groups;
    std::map<qint64, int> delays;

    void SetUp() override
    {
        DemoControllerTest::SetUp();
        // The handler reads gdid from the request body, with 0 if it is absent, so each group gets
        // its own record and delay.
        server.setHandler(QStringLiteral("grades.php"), QStringLiteral("teacher_students"), [this](const school::RecordedRequest &r) {
            const qint64 gdid = r.json->value("gdid", qint64(0));
            return school::Reply::ok(groups[gdid]).delayed(delays[gdid]);
        });
    }

    // Builds the teacher_students reply shape: the group header, students, categories (cgid, name,
    // max), is_descriptive and can_send_sms.
    static Json groupJson(qint64 gdid, const QList<CatGrade> &cats, bool sms, const QList<StudentRow> &students = three())
    {
        Json list = Json::array();
        for (const StudentRow &s : students)
            list.push_back({ { "id", s.id }, { "fullname", s.fullname.toStdString() }, { "father_name", s.fatherName.toStdString() } });
        Json categories = Json::array();
        for (const CatGrade &c : cats)
            categories.push_back({ { "cgid", c.cgid }, { "name", c.name.toStdString() }, { "max", c.max } });
        return { { "group", { { "gdid", gdid }, { "dars_name", "ریاضی" }, { "class_name", "هفتم الف" } } }, { "students", list }, { "catgrades", categories },
            { "is_descriptive", false }, { "can_send_sms", sms } };
    }

    // Only gdid is set on the option, which is what the controller is given to load.
    static void choose(TeacherGradesController &c, qint64 gdid)
    {
        GroupOption group;
        group.gdid = gdid;
        c.group()->choose(QVariant::fromValue(group));
    }

    /// The group chosen from the picker, its record as the server now holds it shown.
    bool open(qint64 gdid, const QList<CatGrade> &cats, bool sms, const QList<StudentRow> &students = three())
    {
        groups[gdid] = groupJson(gdid, cats, sms, students);
        // When this group's students are already shown, retry() asks for the record again, so the
        // changed `groups` entry reaches the controller.
        const bool again = controller->group()->gdid() == gdid && controller->students()->hasValue();
        choose(*controller, gdid);
        if (again)
            controller->students()->retry(); // the server's record changed
        // Requiring this gdid and these exact categories stops an older reply or a stale cached
        // record from passing the wait.
        return test::waitUntil([&] {
            const TeacherGroupData *data = controller->groupData();
            return controller->students()->ready() && !controller->students()->refreshing() && data && data->group.gdid == gdid && data->catgrades == cats;
        });
    }

    // Every recorded teacher_save request, in the order sent.
    std::vector<school::RecordedRequest> saves() { return server.requestsFor(QStringLiteral("grades.php"), QStringLiteral("teacher_save")); }

    /// Saves succeed, answered `ms` milliseconds late.
    void answerSavesAfter(int ms)
    {
        server.setHandler(QStringLiteral("grades.php"), QStringLiteral("teacher_save"), [ms](const school::RecordedRequest &) {
            return school::Reply::ok({ { "saved", 1 } }).delayed(ms);
        });
    }

    // Returns false if waitUntil gives up while a save is still running.
    bool finishSave()
    {
        return test::waitUntil([&] { return !controller->saving(); });
    }

    SnackController &snack() { return container->snackProvider(); }
};

// One category, cgid 3, with a maximum of 20.
const QList<CatGrade> classwork { { 3, QStringLiteral("کلاسی"), 20 } };

} // namespace

TEST_F(ControllerTest, SaveSendsTheFormClearsItAndShowsTheAnswer)
{
    ASSERT_TRUE(open(5, classwork, true));
    EXPECT_EQ(controller->group()->studentsTitle(), QStringLiteral("دانش\u200cآموزان (\u20683\u2069 نفر)"));
    // The date goes out as "1403/07/01" in the payload.
    controller->group()->setDate(*JalaliDate::create(1403, 7, 1));
    controller->setSendSms(true);
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    QSignalSpy finished(controller.get(), &TeacherGradesController::saveFinished);
    controller->save();
    ASSERT_TRUE(finishSave());
    ASSERT_EQ(saves().size(), 1u);
    // The payload carries the action, gdid, catgrade from the chosen category, the formatted date,
    // the sms flag and the model's entries.
    EXPECT_EQ(saves()[0].json->dump(),
        R"({"action":"teacher_save","gdid":5,"catgrade":3,"date":"1403/07/01","sms":true,"entries":[{"student_id":11,"values":[{"value":"18","note":""}]}]})");
    ASSERT_EQ(finished.size(), 1);
    // saveFinished carries a success flag and the message also shown in the snackbar.
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(finished[0][1].toString(), QStringLiteral("1 نمره با موفقیت ثبت شد"));
    EXPECT_EQ(snack().message(), QStringLiteral("1 نمره با موفقیت ثبت شد"));
    EXPECT_FALSE(snack().isError());
    EXPECT_EQ(entriesText(*controller->model()), "[]");
}

TEST_F(ControllerTest, ValuesTheServerRefusesStayMarkedAndOnlySavedLinesAreCleared)
{
    ASSERT_TRUE(open(5, classwork, false));
    // "skipped" names student 12's "25", which becomes a refusal for clearSaved, while the saved
    // count feeds the message.
    server.setReply(QStringLiteral("grades.php"), QStringLiteral("teacher_save"),
        school::Reply::ok({ { "saved", 1 }, { "skipped", Json::array({ { { "student_id", 12 }, { "value", "25" } } }) } }));
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    controller->model()->setValue(1, QStringLiteral("25"), 2);
    controller->save();
    ASSERT_TRUE(finishSave());
    EXPECT_EQ(snack().message(), QStringLiteral("1 نمره ثبت شد (1 مورد نامعتبر رد شد)"));
    EXPECT_EQ(entriesText(*controller->model()), R"([{"student_id":12,"values":[{"value":"25","note":""}]}])");
    EXPECT_TRUE(controller->model()->data(controller->model()->index(1), GradeEntryModel::RejectedRole).toBool());
    EXPECT_FALSE(controller->model()->data(controller->model()->index(0), GradeEntryModel::RejectedRole).toBool());
}

TEST_F(ControllerTest, ValidationTextsAndNothingSent)
{
    ASSERT_TRUE(open(5, {}, false));
    // With no categories, the hint still reads 20 as the maximum.
    EXPECT_EQ(controller->valueHint(), QStringLiteral("از 20"));
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    controller->save();
    // Validation fails before any request, so saving() never becomes true.
    EXPECT_FALSE(controller->saving());
    EXPECT_EQ(snack().message(), TeacherGradesController::noCategoryText);
    EXPECT_EQ(snack().message(), QStringLiteral("نوع نمره را انتخاب کنید"));
    EXPECT_TRUE(snack().isError());
    // The same group with a changed record, now with a category whose maximum is 100. The reload
    // empties the form, so the next save fails on the empty form instead.
    ASSERT_TRUE(open(5, { { 3, QStringLiteral("کلاسی"), 100 } }, false));
    EXPECT_EQ(controller->valueHint(), QStringLiteral("از 100"));
    controller->save(); // the form was emptied by choosing the group again
    EXPECT_FALSE(controller->saving());
    EXPECT_EQ(snack().message(), QStringLiteral("حداقل یک نمره وارد کنید"));
    EXPECT_TRUE(snack().isError());
    EXPECT_TRUE(saves().empty());
}

TEST_F(ControllerTest, AnotherGroupReselectsACategoryItOffers)
{
    ASSERT_TRUE(open(5, { { 3, QStringLiteral("کلاسی"), 20 }, { 4, QStringLiteral("پایانی"), 20 } }, false));
    // Chooses category 4, which the next group does not offer.
    controller->chooseCategory(4);
    // The next group has category 3 but not 4: its first category is chosen, with its own maximum.
    ASSERT_TRUE(open(6, { { 7, QStringLiteral("شفاهی"), 10 }, { 3, QStringLiteral("کلاسی"), 20 } }, false));
    // Category 4 is missing, so the group's first listed category, 7, is chosen, though it offers
    // 3 as well.
    EXPECT_EQ(controller->categoryId(), 7);
    EXPECT_EQ(controller->valueHint(), QStringLiteral("از 10"));
    // A kept category the group offers stays.
    controller->chooseCategory(3);
    ASSERT_TRUE(open(5, { { 3, QStringLiteral("کلاسی"), 20 }, { 4, QStringLiteral("پایانی"), 20 } }, false));
    EXPECT_EQ(controller->categoryId(), 3);
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    controller->save();
    ASSERT_TRUE(finishSave());
    EXPECT_EQ(saves().back().json->value("catgrade", 0), 3);
}

TEST_F(ControllerTest, TheTextMessageFlagIsSentOnlyWhenTheGroupOffersIt)
{
    ASSERT_TRUE(open(5, classwork, true));
    controller->setSendSms(true);
    ASSERT_TRUE(open(6, classwork, false));
    // The user's choice is kept across groups, but the payload sends false while can_send_sms is
    // false.
    EXPECT_TRUE(controller->sendSms()); // kept, but this group offers none
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    controller->save();
    ASSERT_TRUE(finishSave());
    EXPECT_EQ(saves().back().json->value("sms", true), false);
}

TEST_F(ControllerTest, AReplyForAnEarlierGroupIsNeverShownOrSavedUnderTheChosenOne)
{
    // Group 5 answers late; by then group 6 is chosen and shown.
    groups[5] = groupJson(5, classwork, false, { student(51, "نرگس") });
    // Group 5's reply is held back 300 ms. The wait below makes sure its request is in flight
    // before group 6 is opened.
    delays[5] = 300;
    choose(*controller, 5);
    ASSERT_TRUE(test::waitUntil([&] { return !server.requestsFor(QStringLiteral("grades.php"), QStringLiteral("teacher_students")).empty(); }));
    ASSERT_TRUE(open(6, classwork, false, { student(61, "مریم"), student(62, "لیلا") }));
    // Both replies must have arrived, the late group-5 one included, before checking that it
    // changed nothing.
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("teacher_students"), 2));
    EXPECT_EQ(controller->groupData()->group.gdid, 6);
    EXPECT_EQ(controller->group()->studentsTitle(), QStringLiteral("دانش\u200cآموزان (\u20682\u2069 نفر)"));
    ASSERT_EQ(controller->model()->rowCount(), 2);
    EXPECT_EQ(role(*controller->model(), 0, GradeEntryModel::FullnameRole), QStringLiteral("مریم"));
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    controller->save();
    ASSERT_TRUE(finishSave());
    // The date is whatever the group picker currently holds, formatted as the controller sends it.
    EXPECT_EQ(saves().back().json->dump(),
        R"({"action":"teacher_save","gdid":6,"catgrade":3,"date":")" + JalaliUtils::format(controller->group()->date()).toStdString()
            + R"(","sms":false,"entries":[{"student_id":61,"values":[{"value":"18","note":""}]}]})");
}

TEST_F(ControllerTest, ADoubleClickSendsOnceAndChangesDuringASaveGoIntoTheNext)
{
    ASSERT_TRUE(open(5, classwork, false));
    answerSavesAfter(300);
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    controller->save();
    // The second call while saving must send nothing.
    controller->save();
    EXPECT_TRUE(controller->saving());
    // Typed while the save runs.
    controller->model()->setValue(1, QStringLiteral("15"), 2);
    ASSERT_TRUE(finishSave());
    EXPECT_EQ(saves().size(), 1u);
    // "15" was typed after the snapshot, so it survives the clear, while the saved "18" is
    // cleared.
    EXPECT_EQ(entriesText(*controller->model()), R"([{"student_id":12,"values":[{"value":"15","note":""}]}])");
}

TEST_F(ControllerTest, ChoosingTheGroupAgainDuringASaveDoesNotDisturbIt)
{
    ASSERT_TRUE(open(5, classwork, false));
    answerSavesAfter(300);
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    QSignalSpy finished(controller.get(), &TeacherGradesController::saveFinished);
    controller->save();
    // Choosing the same group while saving must neither cancel the save nor wipe the value typed
    // afterwards.
    choose(*controller, 5);
    EXPECT_TRUE(controller->saving());
    controller->model()->setValue(2, QStringLiteral("11"), 2);
    ASSERT_TRUE(finishSave());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(saves()[0].json->dump().find("\"18\"") != std::string::npos, true);
    EXPECT_EQ(entriesText(*controller->model()), R"([{"student_id":13,"values":[{"value":"11","note":""}]}])");
}

TEST_F(ControllerTest, AnyFailureClearsBusyKeepsTheFormAndShowsTheFailure)
{
    struct Case {
        const char *tag;
        school::Reply reply;
        QString shown;
    };
    // The three failure shapes are a server refusal with a message, a non-JSON 502, and JSON that
    // is not an object. Only the first has an exact text to check; for the others, any non-empty
    // message will do.
    const Case cases[] = {
        { "refused", school::Reply::fail(QStringLiteral("نمره نامعتبر"), QStringLiteral("invalid")), QStringLiteral("نمره نامعتبر") },
        { "no JSON", school::Reply::raw(502, "text/html", "<html>bad gateway</html>"), {} },
        { "not an object", school::Reply::raw(200, "application/json", "[1,2]"), {} },
    };
    ASSERT_TRUE(open(5, classwork, false));
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    for (const Case &c : cases) {
        server.setReply(QStringLiteral("grades.php"), QStringLiteral("teacher_save"), c.reply);
        // Hiding the snackbar first makes isActive reflect this save alone.
        snack().hide();
        QSignalSpy finished(controller.get(), &TeacherGradesController::saveFinished);
        controller->save();
        ASSERT_TRUE(finishSave()) << c.tag;
        ASSERT_EQ(finished.size(), 1) << c.tag;
        EXPECT_FALSE(finished[0][0].toBool()) << c.tag;
        const QString message = finished[0][1].toString();
        EXPECT_FALSE(message.isEmpty()) << c.tag;
        if (!c.shown.isEmpty())
            EXPECT_EQ(message, c.shown) << c.tag;
        EXPECT_TRUE(snack().isActive()) << c.tag;
        EXPECT_TRUE(snack().isError()) << c.tag;
        EXPECT_EQ(snack().message(), message) << c.tag;
        // The form is untouched, so each case resends the same "18".
        EXPECT_EQ(entriesText(*controller->model()), R"([{"student_id":11,"values":[{"value":"18","note":""}]}])") << c.tag;
    }
}

TEST_F(ControllerTest, AnAnswerAfterThePageIsGoneIsDropped)
{
    ASSERT_TRUE(open(5, classwork, false));
    answerSavesAfter(100);
    controller->model()->setValue(0, QStringLiteral("18"), 2);
    controller->save();
    ASSERT_TRUE(controller->saving());
    // The controller is destroyed while its save is in flight. The reply must then reach the
    // client without touching the snackbar.
    controller.reset();
    // The server answers after the page went; the client reads the answer and shows nothing.
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("teacher_save"), 1));
    EXPECT_EQ(saves().size(), 1u);
    EXPECT_FALSE(snack().isActive());
    EXPECT_TRUE(snack().message().isEmpty());
}

TEST(TeacherGrades, TextsAndTheRecentCardsFirstTen)
{
    QList<RecentGrade> list(14);
    for (int i = 0; i < list.size(); ++i)
        list[i].studentName = QString::number(i);
    // recentToShow keeps the first ten entries in their order, so the last one kept is "9".
    const QList<RecentGrade> shown = TeacherGradesController::recentToShow(list);
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown.last().studentName, "9");
    EXPECT_TRUE(TeacherGradesController::recentToShow({}).isEmpty());

    RecentGrade grade;
    grade.catName = QStringLiteral("کلاسی");
    grade.date = QStringLiteral("1403/07/01");
    // The text starts with a right-to-left mark, the category sits in a first-strong isolate, and
    // the date in a left-to-right isolate, joined by a bullet.
    EXPECT_EQ(TeacherGradesController::recentDetail(grade), QStringLiteral("\u200f\u2068کلاسی\u2069 • \u20661403/07/01\u2069"));
    // A category named in Latin letters still stands at the right, the date at the left.
    grade.catName = QStringLiteral("Quiz 2");
    // readsRightToLeft checks the visual order of the parts, so a Latin category does not flip the
    // line.
    EXPECT_TRUE(
        test::readsRightToLeft(TeacherGradesController::recentDetail(grade), { QStringLiteral("Quiz 2"), QStringLiteral("•"), QStringLiteral("1403/07/01") }));
    EXPECT_EQ(TeacherGradesController::valueHintFor(20), QStringLiteral("از 20"));
    GroupOption group;
    group.darsName = QStringLiteral("ریاضی");
    group.className = QStringLiteral("7A");
    // The title uses the same bidi pattern, with the class name in a first-strong isolate.
    EXPECT_EQ(TeacherGradesController::classSheetTitleFor(group), QStringLiteral("\u200f\u2068ریاضی\u2069 • \u20687A\u2069"));
}
