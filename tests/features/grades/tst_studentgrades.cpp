/*
 * Tests the teacher-side grade editing pieces. ClassSheetController supplies text helpers and a
 * class sheet read. GradeEditForm is filled from the loaded course grades and one EditableGrade
 * and produces a GradeEdit body. StudentGradesEditor sends updates and deletions to the demo
 * server. A form is always given setGrades before setGrade, and only the first pair counts; later
 * calls leave its fields alone. The editor fixture loads student 12 of group 2 before each test,
 * and a ClassSheetController sharing the same container shows that a write refreshes the group's
 * sheet.
 */
#include "classsheet.h"
#include "gradeeditform.h"
#include "studentgradeseditor.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include "core/utils/jalali.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
namespace school = velk::school;

namespace
{

const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

// Wraps a run in a left-to-right isolate, matching how the controllers embed numbers and dates in
// Persian text.
QString ltr(const QString &run)
{
    return lri + run + pdi;
}

// display is copied from value, and note defaults to empty, so a grade built here has no note
// unless one is passed.
EditableGrade grade(qint64 id, const char *value, qint64 cgid, const char *date, const char *note = "")
{
    EditableGrade g;
    g.id = id;
    g.value = QString::fromUtf8(value);
    g.display = g.value;
    g.cgid = cgid;
    g.date = QString::fromUtf8(date);
    g.note = QString::fromUtf8(note);
    return g;
}

// Two categories with ids 1 and 2, whose third field is the maximum shown in the value label (20
// and 100). A descriptive load also gets two value and label choices.
StudentCourseGrades loaded(bool descriptive = false)
{
    StudentCourseGrades data;
    data.catgrades = { { 1, QStringLiteral("کلاسی"), 20 }, { 2, QStringLiteral("پروژه"), 100 } };
    data.isDescriptive = descriptive;
    if (descriptive)
        data.descriptiveValues = { { QStringLiteral("4"), QStringLiteral("خیلی خوب") }, { QStringLiteral("3"), QStringLiteral("خوب") } };
    return data;
}

// setGrades comes first so the category and descriptive choices are known when the grade is
// applied.
std::unique_ptr<GradeEditForm> formFor(const EditableGrade &g, const StudentCourseGrades &data = loaded())
{
    auto form = std::make_unique<GradeEditForm>();
    form->setGrades(data);
    form->setGrade(g);
    return form;
}

} // namespace

// The average uses the shortest text that reads back to the same double and always has a
// fractional part. So 18 gives "18.0", 0.1 + 0.2 keeps all its digits, and 1e-7 is written without
// an exponent.
TEST(ClassSheet, AverageIsTheShortestRoundTripTextAlwaysWithAFraction)
{
    struct Case {
        double average;
        const char *text;
    };
    const Case cases[] = { { 18, "18.0" }, { 17.25, "17.25" }, { 0, "0.0" }, { 100, "100.0" }, { 19.999, "19.999" }, { 0.1 + 0.2, "0.30000000000000004" },
        { 1e-7, "0.0000001" }, { -2, "-2.0" } };
    for (const Case &c : cases)
        EXPECT_EQ(ClassSheetController::averageNumber(c.average), QString::fromLatin1(c.text)) << c.text;

    EXPECT_EQ(ClassSheetController::averageText(QVariant(18.0)), QStringLiteral("معدل ") + ltr(QStringLiteral("18.0")));
    // No average, no pill: absent (undefined in QML) or null.
    EXPECT_EQ(ClassSheetController::averageText(QVariant()), QString());
    EXPECT_EQ(ClassSheetController::averageText(QVariant::fromValue(nullptr)), QString());
}

// The total goes into the link only when it is larger than the number of chips shown. Equal
// counts, zeros, or more chips than the total give the plain link text.
TEST(ClassSheet, LinkNamesTheTotalOnlyWhenMoreGradesThanChips)
{
    struct Case {
        qint64 total;
        qint64 shown;
        QString text;
    };
    const Case cases[] = {
        { 8, 6, QStringLiteral("مشاهده و ویرایش همه نمرات (") + ltr(QStringLiteral("8")) + QStringLiteral(" مورد)") },
        { 6, 6, QStringLiteral("مشاهده و ویرایش نمرات") },
        { 0, 0, QStringLiteral("مشاهده و ویرایش نمرات") },
        // A server that sends more chips than its total: nothing more to see.
        { 2, 3, QStringLiteral("مشاهده و ویرایش نمرات") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassSheetController::gradesLinkText(c.total, c.shown), c.text) << c.total << "/" << c.shown;

    // A chip with an empty note does not open it; once a note is set it does.
    SheetGrade chip;
    EXPECT_FALSE(ClassSheetController::chipOpensNote(chip));
    chip.note = QStringLiteral("خوب");
    EXPECT_TRUE(ClassSheetController::chipOpensNote(chip));
}

// Each row gives the stored date, the date the form should read from it, and the text sent back. A
// readable date is sent back in zero-padded slash form. An unreadable one leaves the field empty,
// sets dateUnknown and a notice, and is sent back exactly as stored. Filling the form leaves the
// revision at 0, because only user changes count.
TEST(GradeEditForm, StartsFromTheGradeAndKeepsAnUnreadableDateAsItCame)
{
    struct Case {
        const char *stored;
        std::optional<JalaliDate> date;
        const char *sent;
    };
    const Case cases[] = {
        { "1403/08/05", JalaliDate::create(1403, 8, 5), "1403/08/05" },
        // Read in any of the forms the server may use, sent back in the one it is sent.
        { "1403-8-5", JalaliDate::create(1403, 8, 5), "1403/08/05" },
        // No such day (31 Mehr), no date at all, or not a date: the field starts empty and the text goes back unchanged.
        { "1403/07/31", std::nullopt, "1403/07/31" },
        { "", std::nullopt, "" },
        { "نامشخص", std::nullopt, "نامشخص" },
    };
    for (const Case &c : cases) {
        const auto form = formFor(grade(7, "18", 1, c.stored, "خوب"));
        EXPECT_EQ(form->value(), QStringLiteral("18"));
        EXPECT_EQ(form->note(), QStringLiteral("خوب"));
        EXPECT_EQ(form->cgid(), 1);
        EXPECT_EQ(form->dateUnknown(), !c.date) << c.stored;
        if (c.date)
            EXPECT_EQ(form->date().value<JalaliDate>(), *c.date) << c.stored;
        else
            EXPECT_FALSE(form->date().isValid()) << c.stored;
        EXPECT_EQ(form->dateNotice().isEmpty(), bool(c.date)) << c.stored;
        EXPECT_EQ(form->edit().date, QString::fromUtf8(c.sent)) << c.stored;
        EXPECT_EQ(form->revision(), 0);
    }
    // A date picked for the unreadable one replaces it.
    const auto form = formFor(grade(7, "18", 1, "1403/07/31"));
    // An invalid QVariant picks no date, so the stored unreadable text stays and dateUnknown
    // remains set. A real pick replaces it in the edit body.
    form->pickDate(QVariant());
    EXPECT_TRUE(form->dateUnknown());
    form->pickDate(QVariant::fromValue(*JalaliDate::create(1403, 7, 30)));
    EXPECT_FALSE(form->dateUnknown());
    EXPECT_EQ(form->edit().date, QStringLiteral("1403/07/30"));
    // The notice quotes the raw stored text inside a left-to-right isolate.
    EXPECT_EQ(form->dateNoticeFor(std::nullopt, QStringLiteral("1403/07/31")),
        QStringLiteral("تاریخ ثبت\u200cشده (") + ltr(QStringLiteral("1403/07/31"))
            + QStringLiteral(") خوانا نیست؛ تا تاریخی انتخاب نکنید، همان تاریخ می\u200cماند."));
}

// Value and note are trimmed in the body. An invalid category choice keeps the grade's own cgid 1,
// while choosing 2 switches both the body's cgid and the label's maximum to 100. Whitespace-only
// or empty values are refused by check(), but edit() still builds a body, since the two calls are
// independent.
TEST(GradeEditForm, SubmitBodyIsTrimmedAndTheCategoryFollowsTheChoice)
{
    struct Case {
        const char *value;
        const char *note;
        QVariant category; // chosen, or invalid for none
        qint64 sentCgid;
        QString label;
        QString refused;
    };
    const QString label20 = QStringLiteral("نمره (از ") + ltr(QStringLiteral("20")) + QStringLiteral(")");
    const QString label100 = QStringLiteral("نمره (از ") + ltr(QStringLiteral("100")) + QStringLiteral(")");
    const Case cases[] = {
        { " 17.5 ", "  دقت کن  ", QVariant(), 1, label20, {} },
        { "95", "", QVariant(qint64(2)), 2, label100, {} },
        { "۱۸", "   ", QVariant(), 1, label20, {} },
        { "   ", "", QVariant(), 1, label20, GradeEditForm::emptyValueText },
        { "", "", QVariant(), 1, label20, GradeEditForm::emptyValueText },
    };
    for (const Case &c : cases) {
        const auto form = formFor(grade(9, "", 1, "1403/08/02"));
        form->setValue(QString::fromUtf8(c.value), 0);
        form->setNote(QString::fromUtf8(c.note));
        form->chooseCategory(c.category);
        EXPECT_EQ(form->valueLabel(), c.label) << c.value;
        EXPECT_EQ(form->check(), c.refused) << c.value;
        const GradeEdit edit = form->edit();
        EXPECT_EQ(edit.gradeId, 9);
        EXPECT_EQ(edit.value, QString::fromUtf8(c.value).trimmed());
        EXPECT_EQ(edit.note, QString::fromUtf8(c.note).trimmed());
        EXPECT_EQ(edit.cgid, c.sentCgid);
        EXPECT_EQ(edit.date, QStringLiteral("1403/08/02"));
    }

    // A category the group does not offer: none shown, "از 20", and the grade's own sent.
    const auto stray = formFor(grade(9, "12", 42, "1403/08/02"));
    EXPECT_EQ(stray->valueLabel(), label20);
    EXPECT_EQ(stray->edit().cgid, 42);

    // Only grade characters stay, also from a paste; a note stops at 250.
    const auto form = formFor(grade(9, "12", 1, "1403/08/02"));
    // setValue returns the filtered text, so pasted characters that are not allowed are dropped
    // before the form stores them.
    EXPECT_EQ(form->setValue(QStringLiteral("1x۷.٥غ"), 6).text, QStringLiteral("1۷.غ"));
    form->setNote(QString(300, QLatin1Char('a')));
    // Notes longer than 250 characters are cut to 250.
    EXPECT_EQ(form->note().size(), 250);
}

TEST(GradeEditForm, DescriptiveChoiceAndLaterLoadsLeaveTheFieldsAlone)
{
    // The stored value " 9 " matches no descriptive entry, so it is kept and only trimmed when
    // sent.
    const auto form = formFor(grade(3, " 9 ", 1, "1403/08/02"), loaded(true));
    EXPECT_TRUE(form->descriptive());
    // A choice of nothing keeps the old value, which matches no entry and is sent as it was (trimmed).
    form->chooseValue(QVariant());
    EXPECT_EQ(form->edit().value, QStringLiteral("9"));
    form->chooseValue(QStringLiteral("4"));
    EXPECT_EQ(form->edit().value, QStringLiteral("4"));
    // Only the choice of "4" changed the value, so the revision is 1. The empty choice did not
    // count.
    EXPECT_EQ(form->revision(), 1);

    // The sheet was made for one load: a refresh bringing other grades changes nothing in it.
    StudentCourseGrades later = loaded(false);
    later.catgrades.clear();
    form->setGrades(later);
    form->setGrade(grade(3, "1", 2, "1400/01/01"));
    EXPECT_TRUE(form->descriptive());
    EXPECT_EQ(form->value(), QStringLiteral("4"));
    EXPECT_EQ(form->cgid(), 1);
    EXPECT_EQ(form->edit().date, QStringLiteral("1403/08/02"));

    // A null or whitespace-only name falls back to the generic title; a real name is used as it
    // is.
    EXPECT_EQ(StudentGradesEditor::titleFor(QString()), QStringLiteral("نمرات دانش\u200cآموز"));
    EXPECT_EQ(StudentGradesEditor::titleFor(QStringLiteral("  ")), QStringLiteral("نمرات دانش\u200cآموز"));
    EXPECT_EQ(StudentGradesEditor::titleFor(QStringLiteral("سارا")), QStringLiteral("سارا"));
    EXPECT_EQ(StudentGradesEditor::sectionTitleFor(3), QStringLiteral("نمرات ثبت\u200cشده (") + ltr(QStringLiteral("3")) + QStringLiteral(" مورد)"));
    // A grade whose cgid matches no category is labelled as uncategorised.
    EXPECT_EQ(StudentGradesEditor::categoryText(grade(1, "1", 1, "")), QStringLiteral("بدون دسته\u200cبندی"));
}

namespace
{

/// The student editor as its page makes it, on the demo school's student 12 of group 2.
struct EditorTest : test::DemoControllerTest<StudentGradesEditor> {
    // The base SetUp builds the server, container and controller first; the gdid and student id
    // then start the read. Each test waits here until it is ready, so items() and data() are
    // filled.
    void SetUp() override
    {
        DemoControllerTest::SetUp();
        controller->setGdid(2);
        controller->setStudentId(12);
        ASSERT_TRUE(test::waitUntil([&] { return controller->grades()->ready(); }));
    }

    std::vector<school::RecordedRequest> requests(const char *action) { return server.requestsFor(QStringLiteral("grades.php"), QString::fromLatin1(action)); }
    // Finds the first loaded grade stored with exactly that date text, or returns a
    // default-constructed grade when none matches.
    EditableGrade byDate(const char *date)
    {
        for (const EditableGrade &g : controller->items())
            if (g.date == QString::fromLatin1(date))
                return g;
        return {};
    }
    SnackController &snack() { return container->snackProvider(); }
};

} // namespace

// The grade stored with an unreadable date is edited with only its value changed. The body must
// carry the date exactly as stored, the note unchanged and category 1, and after success both the
// student's list and the group's sheet are fetched again.
TEST_F(EditorTest, AnEditOfTheUnreadableDateSendsItBackAsItCameAndRefreshesTheGroupsLists)
{
    // Opened without a name: the header says whose grades they are in general.
    EXPECT_EQ(controller->title(), QStringLiteral("نمرات دانش\u200cآموز"));
    const EditableGrade old = byDate("1403/07/31");
    ASSERT_GT(old.id, 0);
    // A class sheet of the group is shown beside (the grade entry or the sheet under this page).
    ClassSheetController sheet;
    sheet.setState(container.get());
    sheet.setGdid(2);
    ASSERT_TRUE(test::waitUntil([&] { return sheet.sheet()->ready(); }));
    // The sheet's request count is taken here, so a later increase shows the refresh caused by the
    // update.
    const size_t sheetsBefore = requests("class_sheet").size();

    GradeEditForm form;
    form.setGrades(controller->data());
    form.setGrade(old);
    form.setValue(QStringLiteral("19"), 2);
    QSignalSpy finished(controller.get(), &StudentGradesEditor::updateFinished);
    ASSERT_TRUE(controller->update(&form));
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
    // The second argument of updateFinished is the success flag; the third, checked in the next
    // test, is the revision that was sent.
    EXPECT_TRUE(finished[0][1].toBool());
    ASSERT_EQ(requests("grade_update").size(), 1u);
    EXPECT_EQ(requests("grade_update")[0].json->dump(),
        R"({"action":"grade_update","id":)" + std::to_string(old.id) + R"(,"value":"19","note":")" + old.note.toStdString()
            + R"(","catgrade":1,"date":"1403/07/31"})");
    EXPECT_EQ(snack().message(), QStringLiteral("نمره ویرایش شد"));
    // The student's grades and the sheet of the group are fetched again; the date is still the stored one.
    ASSERT_TRUE(test::waitUntil([&] { return requests("class_sheet").size() > sheetsBefore && !sheet.sheet()->refreshing(); }));
    ASSERT_TRUE(test::waitUntil([&] { return byDate("1403/07/31").value == QStringLiteral("19"); }));
}

TEST_F(EditorTest, ADoubleClickSendsOnceAndAWriteEndingAfterThePageRefreshesAnyway)
{
    // Update answers are held back 300 ms so a second update() arrives while the first is still in
    // flight.
    ASSERT_TRUE(server.delayAnswers(QStringLiteral("grades.php"), QStringLiteral("grade_update"), 300));
    const EditableGrade first = controller->items().at(0);
    GradeEditForm form;
    form.setGrades(controller->data());
    form.setGrade(first);
    form.setValue(QStringLiteral("15"), 2);
    EXPECT_TRUE(controller->update(&form));
    // The second call is refused while the same grade is being written, and writing() lists that
    // grade's id.
    EXPECT_FALSE(controller->update(&form));
    EXPECT_EQ(controller->writing(), QVariantList { first.id });
    // Typed while the save runs: kept in the sheet, which sees the save took an older revision.
    QSignalSpy finished(controller.get(), &StudentGradesEditor::updateFinished);
    // The revision is recorded at send time. The later keystroke raises the form's revision, so
    // when updateFinished reports the old one, the form knows the save did not include the newest
    // text and keeps it.
    const int sent = form.revision();
    form.setValue(QStringLiteral("16"), 2);
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished[0][2].toInt(), sent);
    EXPECT_NE(form.revision(), sent);
    EXPECT_EQ(form.value(), QStringLiteral("16"));
    EXPECT_EQ(requests("grade_update").size(), 1u);

    // A deletion: a second one of the same grade while it runs sends nothing; the page closes meanwhile.
    ASSERT_TRUE(server.delayAnswers(QStringLiteral("grades.php"), QStringLiteral("grade_delete"), 300));
    ClassSheetController sheet;
    sheet.setState(container.get());
    sheet.setGdid(2);
    ASSERT_TRUE(test::waitUntil([&] { return sheet.sheet()->ready(); }));
    const size_t sheetsBefore = requests("class_sheet").size();
    const int toasts = snack().serial();
    // A second delete of the same grade while the first runs is refused and sends nothing.
    EXPECT_TRUE(controller->remove(first.id));
    EXPECT_FALSE(controller->remove(first.id));
    // Destroying the editor while the delete is pending must not cancel the write. waitForAnswers
    // runs until the server has answered it.
    controller.reset();
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("grade_delete"), 1));
    EXPECT_EQ(requests("grade_delete").size(), 1u);
    EXPECT_EQ(requests("grade_delete")[0].json->dump(), R"({"action":"grade_delete","id":)" + std::to_string(first.id) + "}");
    // No toast for a page that is gone, but the sheet under it is read again.
    EXPECT_EQ(snack().serial(), toasts);
    ASSERT_TRUE(test::waitUntil([&] { return requests("class_sheet").size() > sheetsBefore; }));
}

TEST_F(EditorTest, AnEmptyValueIsRefusedAndAFailureKeepsTheList)
{
    GradeEditForm form;
    form.setGrades(controller->data());
    form.setGrade(controller->items().at(0));
    form.setValue(QStringLiteral("  "), 2);
    // A blank value is refused before any request: update() returns false and shows the form's
    // error text as an error snack.
    EXPECT_FALSE(controller->update(&form));
    EXPECT_EQ(snack().message(), GradeEditForm::emptyValueText);
    EXPECT_TRUE(snack().isError());
    EXPECT_TRUE(requests("grade_update").empty());

    server.setReply(QStringLiteral("grades.php"), QStringLiteral("grade_update"), school::Reply::fail(QStringLiteral("این نمره قفل شده است")));
    // The student's grade load count is recorded before the failing update, to show that a failure
    // does not reload the list.
    const size_t loads = requests("student_course_grades").size();
    form.setValue(QStringLiteral("11"), 2);
    QSignalSpy finished(controller.get(), &StudentGradesEditor::updateFinished);
    ASSERT_TRUE(controller->update(&form));
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
    EXPECT_FALSE(finished[0][1].toBool());
    EXPECT_EQ(snack().message(), QStringLiteral("این نمره قفل شده است"));
    EXPECT_TRUE(snack().isError());
    // The failed update leaves the load count unchanged, so the list shown before the update is
    // kept.
    EXPECT_EQ(requests("student_course_grades").size(), loads);
}

TEST_F(EditorTest, TheCardAndTheSheetOfTheDemoGroup)
{
    const StudentCourseGrades data = controller->data();
    EXPECT_EQ(data.fullname, QStringLiteral("فاطمه احمدی"));
    EXPECT_GE(controller->items().size(), 8);
    EXPECT_TRUE(controller->averageText().startsWith(QStringLiteral("معدل ")));
    // The group line is an RLM followed by the course and class names in first-strong isolates,
    // joined by a bullet.
    EXPECT_EQ(controller->groupTitle(), QStringLiteral("\u200f\u2068علوم تجربی\u2069 • \u2068هفتم الف\u2069"));

    ClassSheetController sheet;
    sheet.setState(container.get());
    sheet.setGdid(2);
    ASSERT_TRUE(test::waitUntil([&] { return sheet.sheet()->ready(); }));
    const QList<SheetStudent> students = sheet.students();
    // The demo group has four students; the fourth has no grades yet, so no average and no chips.
    ASSERT_EQ(students.size(), 4);
    EXPECT_EQ(sheet.countText(), QStringLiteral("\u200f") + ltr(QStringLiteral("4")) + QStringLiteral(" نفر"));
    // The last student has no grade yet: no average, no chips.
    EXPECT_FALSE(students.at(3).avg.has_value());
    EXPECT_TRUE(students.at(3).grades.isEmpty());
    EXPECT_TRUE(students.at(0).avg.has_value());

    // A group without students is empty: no header card either.
    server.setReply(
        QStringLiteral("grades.php"), QStringLiteral("class_sheet"), school::Reply::ok({ { "group", { { "gdid", 9 } } }, { "students", Json::array() } }));
    sheet.setGdid(9);
    ASSERT_TRUE(test::waitUntil([&] { return sheet.sheet()->empty(); }));
}
