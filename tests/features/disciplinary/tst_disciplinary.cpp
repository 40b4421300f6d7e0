/*
 * Checks the disciplinary feature at two levels: the static text and rule helpers for tiles,
 * menus, class selection and form checks, with fixed inputs, and then the student page, the
 * management page and the case form over the demo school on a local server. The fixture keeps the
 * demo state, so a test can switch a school feature off before signing in, and its helpers open
 * the management page, build a case form and read the recorded requests per action. Form and page
 * work together through the saved signal and the shared snack controller: the form emits saved,
 * and the page's caseSaved reads the list again and shows the confirmation.
 */
#include "caseform.h"
#include "disciplinarytexts.h"
#include "managedisciplinary.h"
#include "studentdisciplinary.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

// The first strong isolate, the pop directional isolate and the right-to-left mark, used to build
// the expected bidirectional texts.
const QString fsi = QStringLiteral("\u2068");
const QString pdi = QStringLiteral("\u2069");
const QString rlm = QStringLiteral("\u200f");

// The id and the date are fixed; only the student, cause, title and teacher vary between rows.
DisciplinaryItem caseOf(const QString &student, const QString &cause, const QString &title, const QString &teacher)
{
    DisciplinaryItem item;
    item.id = 5;
    item.studentName = student;
    item.causeName = cause;
    item.title = title;
    item.teacherName = teacher;
    item.date = QStringLiteral("1403/09/25");
    return item;
}

} // namespace

TEST(DisciplinaryTile, TitleSubtitlePillAndMenu)
{
    struct Row {
        DisciplinaryItem item;
        bool showStudent;
        QString title;
        bool pill;
    };
    const QString zahra = QStringLiteral("زهرا محمدی");
    const QString late = QStringLiteral("تاخیر در ورود");
    const QString absence = QStringLiteral("غیبت غیرموجه");
    // The rows fit these rules: the title is the student's name when the student is shown and
    // named, then the cause, then the case's title; the pill appears only when the student is
    // shown and the cause is not empty.
    const Row rows[] = {
        // The staff's list names the student and shows the cause as a pill.
        { caseOf(zahra, late, absence, {}), true, zahra, true },
        // The student's own list never names the student.
        { caseOf(zahra, late, absence, {}), false, late, false },
        // Without a student's name, the cause; without a cause, the case's title and no pill.
        { caseOf({}, late, absence, {}), true, late, true },
        { caseOf(zahra, {}, absence, {}), true, zahra, false },
        { caseOf(zahra, {}, absence, {}), false, absence, false },
        { caseOf({}, {}, {}, {}), false, QString(), false },
    };
    for (const Row &row : rows) {
        EXPECT_EQ(DisciplinaryTexts::tileTitle(row.item, row.showStudent), row.title) << row.item.studentName.toStdString() << row.showStudent;
        EXPECT_EQ(DisciplinaryTexts::showsCausePill(row.item, row.showStudent), row.pill) << row.item.causeName.toStdString() << row.showStudent;
    }

    // The subtitle opens with a right-to-left mark, isolates the date and the teacher separately
    // and joins them with a bullet; without a teacher only the date is shown.
    EXPECT_EQ(DisciplinaryTexts::tileSubtitle(caseOf(zahra, late, {}, QStringLiteral("علی رضایی"))),
        rlm + fsi + QStringLiteral("1403/09/25") + pdi + QStringLiteral(" • ") + fsi + QStringLiteral("علی رضایی") + pdi);
    EXPECT_EQ(DisciplinaryTexts::tileSubtitle(caseOf(zahra, late, {}, {})), rlm + fsi + QStringLiteral("1403/09/25") + pdi);

    // The menu is flattened to label=value pairs so that order and content compare as one string,
    // with edit always before delete.
    const auto values = [](bool edit, bool remove) {
        QStringList out;
        for (const CaseMenuEntry &e : DisciplinaryTexts::menuEntries(edit, remove))
            out << e.label + QLatin1Char('=') + e.value;
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(values(true, true), QStringLiteral("ویرایش=edit,حذف=delete"));
    EXPECT_EQ(values(false, true), QStringLiteral("حذف=delete"));
    EXPECT_EQ(values(true, false), QStringLiteral("ویرایش=edit"));
    EXPECT_EQ(values(false, false), QString());
}

TEST(ManageDisciplinary, Rules)
{
    // The first class on arrival; a refreshed list keeps the selection while it holds it.
    const QList<ClassOption> classes = { { 7, QStringLiteral("هفتم الف") }, { 8, QStringLiteral("هشتم ب") } };
    // 0 means no class chosen yet and gives the first class; 8 is still listed and is kept; 9 is
    // gone and falls back to 7; an empty list gives 0.
    EXPECT_EQ(ManageDisciplinary::selectedAfter(0, classes), 7);
    EXPECT_EQ(ManageDisciplinary::selectedAfter(8, classes), 8);
    EXPECT_EQ(ManageDisciplinary::selectedAfter(9, classes), 7);
    EXPECT_EQ(ManageDisciplinary::selectedAfter(8, {}), 0);

    // An "all students" entry with id 0 is put ahead of the given students, so two students give
    // three choices and the second student lands at index 2.
    const QList<StudentOption> choices = ManageDisciplinary::filterChoices({ { 11, QStringLiteral("زهرا") }, { 12, QStringLiteral("فاطمه") } });
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].id, 0);
    EXPECT_EQ(choices[0].fullname, QStringLiteral("همه دانش\u200cآموزان"));
    EXPECT_EQ(choices[2].id, 12);

    DisciplinaryItem mine = caseOf({}, QStringLiteral("تاخیر در ورود"), {}, {});
    mine.canEdit = true;
    DisciplinaryItem other = mine;
    other.canEdit = false;
    // Actions need both the school's switch and the case's own canEdit flag.
    EXPECT_TRUE(ManageDisciplinary::tileActions(true, mine));
    EXPECT_FALSE(ManageDisciplinary::tileActions(true, other));
    EXPECT_FALSE(ManageDisciplinary::tileActions(false, mine)) << "the school's switch decides whatever the server says of the case";

    // The cause is isolated inside the Persian quotation marks, so a name in either direction does
    // not reorder the question.
    EXPECT_EQ(ManageDisciplinary::deleteQuestion(mine), QStringLiteral("مورد «") + fsi + QStringLiteral("تاخیر در ورود") + pdi + QStringLiteral("» حذف شود؟"));
}

TEST(CaseForm, CheckAsksForTheStudentFirst)
{
    // The student is checked before the cause: with neither chosen, the student message is the one
    // shown.
    EXPECT_EQ(CaseForm::check(0, 0), QStringLiteral("دانش\u200cآموز را انتخاب کنید"));
    EXPECT_EQ(CaseForm::check(0, 3), QStringLiteral("دانش\u200cآموز را انتخاب کنید"));
    EXPECT_EQ(CaseForm::check(11, 0), QStringLiteral("علت مورد انضباطی را انتخاب کنید"));
    EXPECT_EQ(CaseForm::check(11, 3), QString());
}

namespace
{

/// The disciplinary screens over the demo school, signed in as their users are.
struct DisciplinaryScreens : test::DemoControllerTest<ManageDisciplinary> {
    // Kept so a test can change school features after the server is set up, as the switch test
    // does.
    std::shared_ptr<school::demo::DemoState> demo;

    // The base setup is not called, so the server start, the demo install and the container are
    // done here; the controller is made later, by openManagement.
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        demo = school::demo::installDemo(server);
        container = std::make_unique<StateContainer>(test::localOptions(server));
    }

    void signIn(const char *username) { ASSERT_TRUE(test::await(container->authProvider()->login(QString::fromLatin1(username), QStringLiteral("1234")))); }

    /// The management page as it opens for `username`, its first class's cases in.
    void openManagement(const char *username)
    {
        signIn(username);
        controller = std::make_unique<ManageDisciplinary>();
        controller->setState(container.get());
        // A class with no cases ends in the empty state instead of ready, so either one ends the
        // wait.
        ASSERT_TRUE(waitUntil([&] { return controller->cases()->ready() || controller->cases()->empty(); }));
    }

    // An empty QVariant for editing means a new case; all setters run before begin, which starts
    // the form with those values.
    std::unique_ptr<CaseForm> form(qint64 classId, const QVariant &editing, qint64 startStudent)
    {
        auto f = std::make_unique<CaseForm>();
        f->setState(container.get());
        f->setClassId(classId);
        f->setEditing(editing);
        f->setStartStudent(startStudent);
        f->begin();
        return f;
    }

    std::vector<school::RecordedRequest> requests(const char *action)
    {
        return server.requestsFor(QStringLiteral("disciplinary.php"), QString::fromLatin1(action));
    }
    SnackController &snack() { return container->snackProvider(); }

    QStringList shownNames() const
    {
        QStringList names;
        for (const DisciplinaryItem &item : controller->items())
            names << item.studentName;
        return names;
    }
    /// Waits until the list is read again after a write and holds `count` cases.
    bool listed(qsizetype count)
    {
        // Waiting on the size alone could pass on the old list, so the refresh must also be over.
        return waitUntil([&] { return !controller->cases()->refreshing() && controller->items().size() == count; });
    }
};

} // namespace

TEST_F(DisciplinaryScreens, TheStudentSeesHerOwnCasesAndTheServersCounts)
{
    signIn("1001");
    StudentDisciplinary page;
    page.setState(container.get());
    ASSERT_TRUE(waitUntil([&] { return page.cases()->ready(); }));
    // The demo student has three cases, newest first.
    ASSERT_EQ(page.items().size(), 3);
    // Newest first, as the school lists them; the absence the school recorded has no cause.
    EXPECT_EQ(page.items()[0].title, QStringLiteral("غیبت غیرموجه در درس علوم تجربی"));
    EXPECT_TRUE(page.items()[0].causeName.isEmpty());
    EXPECT_EQ(DisciplinaryTexts::tileTitle(page.items()[0], false), page.items()[0].title);
    // The total and the last-month count are the server's numbers, shown as text.
    EXPECT_EQ(page.totalText(), QStringLiteral("3"));
    EXPECT_EQ(page.lastMonthText(), QStringLiteral("2"));
    for (const DisciplinaryItem &item : page.items())
        EXPECT_FALSE(item.canEdit);
    // The request body holds only the action and no student id.
    EXPECT_EQ(requests("student_list").at(0).json->dump(), R"({"action":"student_list"})");
}

TEST_F(DisciplinaryScreens, TheFirstClassIsSelectedAndTheFiltersMoveTheQuery)
{
    openManagement("d200");
    EXPECT_TRUE(controller->canManage());
    EXPECT_EQ(controller->classId(), 7);
    EXPECT_EQ(controller->studentFilter(), 0);
    // The first query carries the class and no student field, because the filter starts on all
    // students.
    EXPECT_EQ(requests("list").at(0).json->dump(), R"({"action":"list","class_id":7})");
    EXPECT_EQ(controller->items().size(), 5);
    ASSERT_TRUE(waitUntil([&] { return controller->students()->ready(); }));
    // Four choices: the "all" entry plus the class's three students.
    ASSERT_EQ(controller->studentChoices().size(), 4);
    EXPECT_EQ(controller->studentChoices()[1].fullname, QStringLiteral("زهرا محمدی"));

    // Picking a student adds student_id to the query and narrows the list to that student's three
    // cases.
    controller->chooseStudent(11);
    ASSERT_TRUE(waitUntil([&] { return controller->cases()->ready() && controller->items().size() == 3; }));
    EXPECT_EQ(requests("list").back().json->dump(), R"({"action":"list","class_id":7,"student_id":11})");
    EXPECT_EQ(shownNames(), QStringList(3, QStringLiteral("زهرا محمدی")));

    // Another class: the filter goes back to all students and the class's students are read.
    controller->chooseClass(8);
    // Changing the class resets the filter to 0 at once, before the new lists arrive.
    EXPECT_EQ(controller->studentFilter(), 0);
    ASSERT_TRUE(waitUntil([&] { return controller->cases()->ready() && controller->items().size() == 4; }));
    EXPECT_EQ(requests("list").back().json->dump(), R"({"action":"list","class_id":8})");
    EXPECT_EQ(requests("class_students").back().json->dump(), R"({"action":"class_students","class_id":8})");
    // 41 choices: the "all" entry and forty students of class 8.
    ASSERT_TRUE(waitUntil([&] { return controller->students()->ready() && controller->studentChoices().size() == 41; }));

    // A class the list does not hold changes nothing; a class without cases shows the empty state.
    controller->chooseClass(42);
    EXPECT_EQ(controller->classId(), 8);
    controller->chooseClass(9);
    ASSERT_TRUE(waitUntil([&] { return controller->cases()->empty(); }));
}

TEST_F(DisciplinaryScreens, TheSchoolsSwitchAndTheServersWordDecideTheMenus)
{
    // The switch is turned off before sign-in, so the page opens with management off.
    demo->features["teacher_can_disciplinary"] = false;
    openManagement("t100");
    EXPECT_FALSE(controller->canManage());
    ASSERT_FALSE(controller->items().isEmpty());
    bool anyEditable = false;
    for (const DisciplinaryItem &item : controller->items()) {
        anyEditable = anyEditable || item.canEdit;
        EXPECT_FALSE(controller->managesCase(item));
    }
    // At least one case carries canEdit from the server, yet managesCase is false for each case
    // while the school's switch is off.
    EXPECT_TRUE(anyEditable) << "the teacher's own case says can_edit; the school's switch still hides its menu";
    // The server refuses a case from a teacher the school does not allow, and the form shows why.
    auto f = form(7, {}, 11);
    f->chooseCause(2);
    f->submit();
    ASSERT_TRUE(waitUntil([&] { return !f->busy() && snack().isActive(); }));
    EXPECT_EQ(snack().message(), QStringLiteral("شما به این بخش دسترسی ندارید"));
    EXPECT_TRUE(snack().isError());
}

TEST_F(DisciplinaryScreens, ATeacherChangesOnlyTheCasesTheyRecorded)
{
    openManagement("t100");
    EXPECT_TRUE(controller->canManage());
    QStringList editable;
    for (const DisciplinaryItem &item : controller->items())
        if (controller->managesCase(item))
            editable << item.causeName;
    // Exactly one of the teacher's cases can be managed: the one the teacher recorded.
    EXPECT_EQ(editable, QStringList { QStringLiteral("عدم انجام تکلیف") });
}

TEST_F(DisciplinaryScreens, ANewCaseIsCheckedSentOnceAndListedAfterTheSheetCloses)
{
    openManagement("d200");
    controller->chooseStudent(12);
    // The filter's student has one case in the first class.
    ASSERT_TRUE(listed(1));

    // The filter's student is chosen at the start; with the filter on all, nobody.
    auto none = form(7, {}, 0);
    EXPECT_EQ(none->studentId(), 0);
    EXPECT_FALSE(none->isEditing());
    EXPECT_EQ(none->title(), QStringLiteral("ثبت مورد انضباطی"));
    EXPECT_EQ(none->submitLabel(), QStringLiteral("ثبت"));
    // A submit without a student shows the check's message in the snack and sends no request.
    none->submit();
    EXPECT_EQ(snack().message(), QStringLiteral("دانش\u200cآموز را انتخاب کنید"));
    EXPECT_TRUE(snack().isError());
    EXPECT_TRUE(requests("add").empty());

    // Starting from the filter's student fills the form's student, so only the cause is missing.
    auto f = form(7, {}, controller->studentFilter());
    EXPECT_EQ(f->studentId(), 12);
    f->submit();
    // The check runs before the causes and students have loaded.
    EXPECT_EQ(snack().message(), QStringLiteral("علت مورد انضباطی را انتخاب کنید"));
    ASSERT_TRUE(waitUntil([&] { return f->causes()->ready() && f->students()->ready(); }));
    EXPECT_EQ(f->causeOptions().size(), 6);
    EXPECT_EQ(f->studentOptions().size(), 3);
    f->chooseCause(5);
    f->setSendSms(true);
    // The description is trimmed before sending, as the recorded request body shows.
    f->setDescription(QStringLiteral("  تلفن همراه روشن بود \n"));
    snack().hide();
    QSignalSpy saved(f.get(), &CaseForm::saved);
    f->submit();
    // The second submit comes while the first is busy and is dropped: exactly one add request is
    // recorded and saved fires once.
    f->submit(); // a double click
    EXPECT_TRUE(f->busy());
    ASSERT_TRUE(waitUntil([&] { return !f->busy(); }));
    ASSERT_EQ(requests("add").size(), 1u);
    EXPECT_EQ(requests("add")[0].json->dump(), R"({"action":"add","student_id":12,"cause_id":5,"description":"تلفن همراه روشن بود","send_sms":true})");
    EXPECT_EQ(saved.size(), 1);
    // The success snack does not come from the form; it waits for caseSaved on the page.
    EXPECT_FALSE(snack().isActive()) << "the confirmation waits for the sheet to close";

    // The sheet closed with true: the page reads the cases of its query again, then confirms.
    controller->caseSaved();
    EXPECT_EQ(snack().message(), QStringLiteral("مورد انضباطی ثبت شد"));
    EXPECT_FALSE(snack().isError());
    ASSERT_TRUE(listed(2));
    EXPECT_EQ(controller->items()[0].causeName, QStringLiteral("استفاده از تلفن همراه در کلاس"));
    EXPECT_EQ(controller->items()[0].teacherName, QStringLiteral("مریم حسینی"));
}

TEST_F(DisciplinaryScreens, AnEditKeepsTheStudentAndSendsOnlyTheCauseAndDescription)
{
    openManagement("d200");
    const DisciplinaryItem edited = controller->items().back();
    // Editing the last listed case starts the form from its student, cause and description.
    auto f = form(7, QVariant::fromValue(edited), 0);
    EXPECT_TRUE(f->isEditing());
    EXPECT_EQ(f->title(), QStringLiteral("ویرایش مورد انضباطی"));
    EXPECT_EQ(f->submitLabel(), QStringLiteral("ذخیره تغییرات"));
    EXPECT_EQ(f->studentId(), edited.studentId);
    EXPECT_EQ(f->causeId(), edited.causeId);
    EXPECT_EQ(f->startDescription(), edited.description);
    // The student of an edited case cannot be changed, so this choice is ignored.
    f->chooseStudent(13);
    EXPECT_EQ(f->studentId(), edited.studentId) << "the student of a case cannot be changed";
    f->chooseCause(4);
    // An all-blank description trims to empty and is still sent as an empty string.
    f->setDescription(QStringLiteral("   "));
    QSignalSpy saved(f.get(), &CaseForm::saved);
    f->submit();
    ASSERT_TRUE(waitUntil([&] { return !f->busy(); }));
    ASSERT_EQ(requests("edit").size(), 1u);
    // The edit body holds only the id, the cause and the description, with no student_id or
    // send_sms.
    EXPECT_EQ(requests("edit")[0].json->dump(), R"({"action":"edit","id":)" + std::to_string(edited.id) + R"(,"cause_id":4,"description":""})");
    EXPECT_EQ(saved.size(), 1);
    controller->caseSaved();
    ASSERT_TRUE(waitUntil([&] {
        return !controller->cases()->refreshing() && !controller->items().isEmpty()
            && controller->items().back().causeName == QStringLiteral("همراه نداشتن وسایل آموزشی");
    }));
}

TEST_F(DisciplinaryScreens, ARefusedSaveKeepsTheSheetAndALateAnswerChangesNothing)
{
    openManagement("d200");
    // The add call is set to fail with a server message.
    server.setReply(QStringLiteral("disciplinary.php"), QStringLiteral("add"), school::Reply::fail(QStringLiteral("ظرفیت پیامک مدرسه تمام شده است")));
    auto f = form(7, {}, 11);
    f->chooseCause(1);
    QSignalSpy saved(f.get(), &CaseForm::saved);
    f->submit();
    ASSERT_TRUE(waitUntil([&] { return !f->busy(); }));
    EXPECT_EQ(saved.size(), 0);
    EXPECT_EQ(snack().message(), QStringLiteral("ظرفیت پیامک مدرسه تمام شده است"));
    EXPECT_TRUE(snack().isError());
    // After the refusal the form keeps its student and cause, so the user can try again.
    EXPECT_EQ(f->studentId(), 11);
    EXPECT_EQ(f->causeId(), 1);

    // The sheet closes before the answer: no toast.
    server.setReply(QStringLiteral("disciplinary.php"), QStringLiteral("add"), school::Reply::ok().delayed(200));
    snack().hide();
    f->submit();
    // Destroying the form while the delayed answer is still pending must leave the snack
    // untouched.
    f.reset();
    // Waits until the second add answer has been delivered, so the snack check after it is not
    // made too early.
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("disciplinary.php"), QStringLiteral("add"), 2));
    EXPECT_FALSE(snack().isActive());
}

TEST_F(DisciplinaryScreens, DeletingSendsOnceConfirmsAndReadsTheListAgain)
{
    openManagement("d200");
    const qsizetype before = controller->items().size();
    const DisciplinaryItem gone = controller->items().front();
    controller->deleteCase(gone);
    // The second call for the same case is dropped: exactly one delete request is recorded.
    controller->deleteCase(gone); // a double click
    // deleting(id) reports the case's delete in progress right after the call.
    EXPECT_TRUE(controller->deleting(gone.id));
    ASSERT_TRUE(listed(before - 1));
    ASSERT_EQ(requests("delete").size(), 1u);
    EXPECT_EQ(requests("delete")[0].json->dump(), R"({"action":"delete","id":)" + std::to_string(gone.id) + "}");
    EXPECT_EQ(snack().message(), QStringLiteral("مورد انضباطی حذف شد"));
    for (const DisciplinaryItem &item : controller->items())
        EXPECT_NE(item.id, gone.id);

    // The student sees it gone too.
    signIn("1001");
    StudentDisciplinary page;
    page.setState(container.get());
    ASSERT_TRUE(waitUntil([&] { return page.cases()->ready(); }));
    for (const DisciplinaryItem &item : page.items())
        EXPECT_NE(item.id, gone.id);
}
