/*
 * Tests the grade-batch screens: the static text helpers of GradeBatchesController and
 * GradeBatchEditController, then GradeBatchModel on its own, then both controllers against the
 * demo server, which records each grades.php request by action. The model keeps each row's loaded
 * value next to the teacher's edit: setGrades merges a new load into the rows in place, snapshot
 * and markSaved settle only what a save took, and holdsValues tells whether anything still
 * differs. EditTest opens a batch through setBatch and waits for the form, an empty detail or a
 * failure before acting; save and deleteAll then write, report through the snack provider and may
 * emit closeRequested. ListTest drives the list page through setGdid and deleteBatch.
 */
#include "gradebatcheditcontroller.h"
#include "gradebatchescontroller.h"
#include "gradebatchmodel.h"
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

// Builds a row in the order id, student name, value, note; the note defaults to empty, so most
// rows carry none.
BatchGrade grade(qint64 id, const char *name, const char *value, const char *note = "")
{
    return { id, QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(note) };
}

// Dumps items() through batchItemsJson, so the tests compare the exact payload a save sends, rows
// in model order.
std::string itemsText(const GradeBatchModel &m)
{
    return batchItemsJson(m.items()).dump();
}

// Reads a role as a string; numeric roles such as RowNumberRole are read with toInt instead.
QString role(const GradeBatchModel &m, int row, int r)
{
    return m.data(m.index(row), r).toString();
}

// Every batch built here has group id "7"; the other arguments go in the order course, class,
// category, count, date, time.
GradeBatch batch(const char *dars, const char *cls, const char *cat, qint64 count, const char *date, const char *time)
{
    return { QStringLiteral("7"), QString::fromUtf8(dars), QString::fromUtf8(cls), QString::fromUtf8(cat), count, QString::fromUtf8(date),
        QString::fromUtf8(time) };
}

} // namespace

TEST(GradeBatchTexts, CardLinesSubtitleAndQuestion)
{
    struct Case {
        const char *tag;
        GradeBatch batch;
        QString meta;
    };
    const Case cases[] = {
        { "everything", batch("ریاضی", "هفتم الف", "کلاسی", 4, "1403/08/12", "09:15"),
            QStringLiteral("\u200f\u20661403/08/12 09:15\u2069 • \u2068کلاسی\u2069 • \u20684\u2069 نمره") },
        { "no date: no date part", batch("ریاضی", "هفتم الف", "کلاسی", 4, "", "09:15"), QStringLiteral("\u200f\u2068کلاسی\u2069 • \u20684\u2069 نمره") },
        { "no category: no category part", batch("ریاضی", "هفتم الف", "", 12, "1403/08/12", "09:15"),
            QStringLiteral("\u200f\u20661403/08/12 09:15\u2069 • \u206812\u2069 نمره") },
        { "the count always, also 0", batch("ریاضی", "هفتم الف", "", 0, "", ""), QStringLiteral("\u200f\u20680\u2069 نمره") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(GradeBatchesController::metaLine(c.batch), c.meta) << c.tag;

    const GradeBatch b = batch("ریاضی", "هفتم الف", "کلاسی", 4, "1403/08/12", "09:15");
    EXPECT_EQ(GradeBatchesController::cardTitle(b), QStringLiteral("\u200f\u2068ریاضی\u2069 - \u2068هفتم الف\u2069"));
    // The delete question puts the count in as bare digits, not isolated, and repeats the card
    // title inside guillemets.
    EXPECT_EQ(GradeBatchesController::deleteQuestion(b),
        QStringLiteral("همه 4 نمره ثبت\u200cشده در «\u2068ریاضی\u2069 - \u2068هفتم الف\u2069» حذف می\u200cشود. این کار قابل بازگشت نیست."));
    // The edit page's subtitle carries the date alone, without the time, still in a left-to-right
    // isolate.
    EXPECT_EQ(GradeBatchEditController::subtitleFor(b), QStringLiteral("\u200f\u2068ریاضی\u2069 • \u2068هفتم الف\u2069 • \u20661403/08/12\u2069"));
    EXPECT_TRUE(test::readsRightToLeft(GradeBatchesController::metaLine(b), { QStringLiteral("1403/08/12"), QStringLiteral("کلاسی"), QStringLiteral("نمره") }));
    EXPECT_EQ(GradeBatchEditController::gradesTitleFor(40), QStringLiteral("نمرات (\u206840\u2069 مورد)"));
}

// Id 2 appears twice, with 100 and with 5; the first match wins, giving 100. Ids 9 and 0 match
// nothing and an empty list has nothing to match, so all three fall back to 20.
TEST(GradeBatchTexts, TheMaximumIsTheFirstCategoryWithTheIdElseTwenty)
{
    const QList<CatGrade> cats { { 1, QStringLiteral("کلاسی"), 20 }, { 2, QStringLiteral("پروژه"), 100 }, { 2, QStringLiteral("دوم"), 5 } };
    struct Case {
        qint64 cgid;
        qint64 max;
    };
    for (const Case c : { Case { 1, 20 }, Case { 2, 100 }, Case { 9, 20 }, Case { 0, 20 } })
        EXPECT_EQ(GradeBatchEditController::maximumFor(cats, c.cgid), c.max) << c.cgid;
    EXPECT_EQ(GradeBatchEditController::maximumFor({}, 1), 20);
}

TEST(GradeBatchModel, ItemsSendEveryGradeInOrderWithTrimmedValuesAndNotes)
{
    GradeBatchModel model;
    // Fatal mode aborts the test on the first broken model contract during the edits below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setGrades({ grade(5, "زهرا", "18", "خوب"), grade(6, "فاطمه", "17"), grade(7, "سارا", "غ"), grade(8, "نرگس", "19", "n") });
    // Nothing changed: every grade with its value and note all the same.
    EXPECT_EQ(itemsText(model),
        R"([{"id":5,"value":"18","note":"خوب"},{"id":6,"value":"17","note":""},{"id":7,"value":"غ","note":""},{"id":8,"value":"19","note":"n"}])");
    // Right after setGrades no row differs from its loaded value, so nothing is held.
    EXPECT_FALSE(model.holdsValues());
    // Row numbers are one-based: row index 2 reads 3.
    EXPECT_EQ(model.data(model.index(2), GradeBatchModel::RowNumberRole).toInt(), 3);
    EXPECT_EQ(role(model, 0, GradeBatchModel::NoteTitleRole), QStringLiteral("نظر برای \u2068زهرا\u2069"));

    model.setValue(0, QString(), 0); // emptied: the server deletes it
    model.setValue(1, QStringLiteral("  "), 1); // only spaces count as empty
    // The returned text is the cleaned input: the leading letter and the trailing Arabic decimal
    // separator go, while the Persian digits and the first dot stay, so "x۱۸.۵٫" becomes "۱۸.۵".
    EXPECT_EQ(model.setValue(2, QStringLiteral("x۱۸.۵٫"), 5).text, QStringLiteral("۱۸.۵"));
    model.setNote(3, QString()); // a note removed is sent empty
    // Three rows now differ from what was loaded, so values are held.
    EXPECT_TRUE(model.holdsValues());
    EXPECT_EQ(itemsText(model),
        R"([{"id":5,"value":"","note":"خوب"},{"id":6,"value":"","note":""},{"id":7,"value":"۱۸.۵","note":""},{"id":8,"value":"19","note":""}])");
    // A descriptive choice is sent instead of the typed text.
    model.setChoice(3, QStringLiteral("3"));
    // After a choice, the sent role and items() both carry "3" in place of the row's "19".
    EXPECT_EQ(role(model, 3, GradeLinesModel::SentRole), QStringLiteral("3"));
    EXPECT_EQ(model.items().at(3).value, QStringLiteral("3"));
}

// A grade that only a later load brings gets its row and field like the
// others; a grade gone leaves; the teacher's edits stay; an untouched
// grade takes the server's new value. All in place, never by a reset.
TEST(GradeBatchModel, ALaterLoadChangesRowsInPlaceAndKeepsTheEdits)
{
    GradeBatchModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setGrades({ grade(5, "زهرا", "18"), grade(6, "فاطمه", "17"), grade(7, "سارا", "16") });
    model.setValue(1, QStringLiteral("19"), 2);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The new load puts id 9 first, drops id 7 and shifts 5 and 6 down. The tester and the reset
    // spy together require that this happen through row inserts, removals and moves.
    model.setGrades({ grade(9, "نرگس", "15", "تازه"), grade(5, "زهرا", "20"), grade(6, "فاطمه", "12") });
    EXPECT_EQ(resets.size(), 0);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(role(model, 0, GradeBatchModel::StudentNameRole), QStringLiteral("نرگس"));
    EXPECT_EQ(role(model, 0, GradeLinesModel::ValueRole), QStringLiteral("15"));
    EXPECT_EQ(role(model, 0, GradeLinesModel::NoteRole), QStringLiteral("تازه"));
    EXPECT_EQ(model.data(model.index(0), GradeBatchModel::RowNumberRole).toInt(), 1);
    // Id 5 was never edited, so the server's 20 replaces its 18.
    EXPECT_EQ(role(model, 1, GradeLinesModel::ValueRole), QStringLiteral("20")); // untouched: the server's value
    // Id 6 was edited to 19 before the load, so the edit wins over the server's 12.
    EXPECT_EQ(role(model, 2, GradeLinesModel::ValueRole), QStringLiteral("19")); // edited: kept
    // Row numbers follow the new position: id 6 moved to index 2 and reads 3.
    EXPECT_EQ(model.data(model.index(2), GradeBatchModel::RowNumberRole).toInt(), 3);
    // The new row is edited like the others.
    model.setValue(0, QStringLiteral("14"), 2);
    // The new row sends its edited value together with the note the server gave it.
    EXPECT_EQ(itemsText(model), R"([{"id":9,"value":"14","note":"تازه"},{"id":5,"value":"20","note":""},{"id":6,"value":"19","note":""}])");
    // An empty load removes every row, and the payload becomes an empty array.
    model.setGrades({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(itemsText(model), "[]");
}

TEST(GradeBatchModel, ASaveMarksOnlyWhatItTookAsSaved)
{
    GradeBatchModel model;
    model.setGrades({ grade(5, "زهرا", "18"), grade(6, "فاطمه", "17") });
    model.setValue(0, QStringLiteral("19"), 2);
    // The snapshot records what this save takes: row 0 at 19, row 1 still at its loaded 17.
    const GradeLinesModel::Snapshot taken = model.snapshot();
    model.setValue(1, QStringLiteral("15"), 2); // typed while the save runs
    // Only snapshot contents count as saved. Row 0's 19 becomes its stored value, but row 1's
    // later 15 still differs, so values stay held.
    model.markSaved(taken);
    EXPECT_TRUE(model.holdsValues());
    // With row 1 back at 17 and row 0's 19 counted as saved, no row differs any more.
    model.setValue(1, QStringLiteral("17"), 2); // back to what the server holds
    EXPECT_FALSE(model.holdsValues());
}

namespace
{

// Each test sets a batch with only its group id and course name, then waits until the form is
// ready, the detail is empty or the read failed; open returns false only if that wait times out.
struct EditTest : test::DemoControllerTest<GradeBatchEditController> {
    /// Opens a saved list of the demo school: 1 and 2 of the maths class, 3 the physics class's forty grades, 4 the descriptive art list.
    bool open(const char *groupId)
    {
        GradeBatch b;
        b.groupId = QString::fromLatin1(groupId);
        b.darsName = QStringLiteral("ریاضی");
        controller->setBatch(b);
        return test::waitUntil([&] { return controller->formReady() || controller->detail()->empty() || controller->failed(); });
    }
    // Recorded batch_update requests, so their count shows how many saves went out.
    std::vector<school::RecordedRequest> updates() { return server.requestsFor(QStringLiteral("grades.php"), QStringLiteral("batch_update")); }
    bool finish()
    {
        // Waits until the running write (save or delete) has ended.
        return test::waitUntil([&] { return !controller->saving(); });
    }
    SnackController &snack() { return container->snackProvider(); }
};

} // namespace

TEST_F(EditTest, ASaveWithoutChangesSendsEveryGradeAndCloses)
{
    ASSERT_TRUE(open("1"));
    ASSERT_TRUE(controller->formReady());
    EXPECT_FALSE(controller->descriptive());
    // Demo group 1 loads four rows, with category 1 whose maximum of 20 gives the value hint.
    EXPECT_EQ(controller->model()->rowCount(), 4);
    EXPECT_EQ(controller->categoryId(), 1);
    EXPECT_EQ(controller->valueHint(), QStringLiteral("از 20"));
    EXPECT_EQ(controller->gradesTitle(), QStringLiteral("نمرات (\u20684\u2069 مورد)"));
    QSignalSpy closed(controller.get(), &GradeBatchEditController::closeRequested);
    controller->save();
    // While the first save runs, the second call adds no request; the single recorded update below
    // shows this.
    controller->save(); // a double click sends once
    EXPECT_TRUE(controller->saving());
    ASSERT_TRUE(finish());
    const std::vector<school::RecordedRequest> sentOnce = updates();
    ASSERT_EQ(sentOnce.size(), 1u);
    const Json &sent = *sentOnce[0].json;
    // The group id goes out as a string and the category as a number.
    EXPECT_EQ(sent["group_id"], "1");
    EXPECT_EQ(sent["catgrade"], 1);
    EXPECT_EQ(sent["items"].size(), 4u);
    EXPECT_EQ(sent["items"][0]["value"], "18");
    // With nothing changed, the snack reports that without marking an error, and the page still
    // closes once.
    EXPECT_EQ(snack().message(), QStringLiteral("تغییری اعمال نشد"));
    EXPECT_FALSE(snack().isError());
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(EditTest, ChangesGoOutWithTheChosenCategoryAndTheCountsComeBack)
{
    ASSERT_TRUE(open("2"));
    // The chosen category replaces the batch's own in the request.
    controller->chooseCategory(3);
    EXPECT_EQ(controller->categoryId(), 3);
    controller->model()->setValue(0, QString(), 0);
    controller->model()->setValue(1, QStringLiteral("25"), 2);
    controller->model()->setNote(2, QStringLiteral("بهتر شد"));
    // Captured before save, so the sent items must equal exactly the rows shown at that moment.
    const QList<BatchItem> shown = controller->model()->items();
    controller->save();
    ASSERT_TRUE(finish());
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates()[0].json->at("catgrade"), 3);
    EXPECT_EQ(updates()[0].json->at("items"), batchItemsJson(shown));
    // Two rows took the new category (one of them with its note); one was deleted, one refused.
    EXPECT_EQ(snack().message(), QStringLiteral("2 نمره ویرایش شد • 1 نمره حذف شد • 1 مورد نامعتبر رد شد"));
}

TEST_F(EditTest, EditsTypedDuringASaveStayOnThePage)
{
    ASSERT_TRUE(open("1"));
    // Answers are held back 400 ms, so the edit below lands while the save is in flight.
    server.delayAnswers(QStringLiteral("grades.php"), QStringLiteral("batch_update"), 400);
    QSignalSpy closed(controller.get(), &GradeBatchEditController::closeRequested);
    controller->model()->setValue(0, QString(), 0); // deletes the first grade
    controller->save();
    controller->model()->setValue(2, QStringLiteral("12"), 2); // typed while it runs
    ASSERT_TRUE(finish());
    EXPECT_EQ(snack().message(), QStringLiteral("1 نمره حذف شد"));
    // A value typed during the save is still unsaved, so the page stays open.
    EXPECT_EQ(closed.size(), 0);
    // The list is read again: the deleted grade leaves, the typed value stays for the next save.
    ASSERT_TRUE(test::waitUntil([&] { return controller->model()->rowCount() == 3 && !controller->detail()->refreshing(); }));
    // The row typed into at index 2 moves to index 1 once the first row leaves, and it keeps its
    // 12.
    EXPECT_EQ(role(*controller->model(), 1, GradeLinesModel::ValueRole), QStringLiteral("12"));
    EXPECT_TRUE(controller->model()->holdsValues());
    controller->save();
    ASSERT_TRUE(finish());
    EXPECT_EQ(snack().message(), QStringLiteral("1 نمره ویرایش شد"));
    // With nothing left unsaved after the second save, the page closes.
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(EditTest, AFailedSaveKeepsThePageAndItsEdits)
{
    ASSERT_TRUE(open("1"));
    // A failed reply's text is shown as an error snack.
    server.setReply(QStringLiteral("grades.php"), QStringLiteral("batch_update"), school::Reply::fail(QStringLiteral("لیست قفل شده است")));
    QSignalSpy closed(controller.get(), &GradeBatchEditController::closeRequested);
    controller->model()->setValue(0, QStringLiteral("11"), 2);
    controller->save();
    ASSERT_TRUE(finish());
    EXPECT_EQ(snack().message(), QStringLiteral("لیست قفل شده است"));
    EXPECT_TRUE(snack().isError());
    EXPECT_EQ(closed.size(), 0);
    // The typed value survives the failure for another try.
    EXPECT_EQ(role(*controller->model(), 0, GradeLinesModel::ValueRole), QStringLiteral("11"));
}

TEST_F(EditTest, ADescriptiveGroupGetsItsScale)
{
    ASSERT_TRUE(open("4"));
    EXPECT_TRUE(controller->descriptive());
    // Group 4 brings a four-step scale; the first label is checked as given.
    ASSERT_EQ(controller->descriptiveValues().size(), 4);
    EXPECT_EQ(controller->descriptiveValues().at(0).label, QStringLiteral("خیلی خوب"));
    // A stored descriptive value is sent as its scale key, "4" here.
    EXPECT_EQ(role(*controller->model(), 0, GradeLinesModel::SentRole), QStringLiteral("4"));
    controller->model()->edit(0, true, QStringLiteral("2"));
    // Choosing nothing on the scale empties a stored value: the server deletes it.
    EXPECT_EQ(role(*controller->model(), 1, GradeLinesModel::SentRole), QStringLiteral("3"));
    controller->model()->edit(1, true, QString());
    // An empty choice empties the sent value, and the payload below carries "".
    EXPECT_EQ(role(*controller->model(), 1, GradeLinesModel::SentRole), QString());
    controller->save();
    ASSERT_TRUE(finish());
    EXPECT_EQ(updates()[0].json->at("items")[0]["value"], "2");
    EXPECT_EQ(updates()[0].json->at("items")[1]["value"], "");
}

TEST_F(EditTest, TheGroupsReadFailingShowsItsErrorAndRetries)
{
    // The flag lives in shared storage, so the handler's copy sees the switch made before retry.
    auto failing = std::make_shared<bool>(true);
    server.setHandler(QStringLiteral("grades.php"), QStringLiteral("teacher_students"), [failing](const school::RecordedRequest &) {
        return *failing ? school::Reply::fail(QStringLiteral("گروه یافت نشد")) : school::Reply::ok({ { "is_descriptive", false } });
    });
    // open still succeeds, because a failed read is one of the states it waits for.
    ASSERT_TRUE(open("1"));
    EXPECT_TRUE(controller->failed());
    EXPECT_FALSE(controller->formReady());
    EXPECT_EQ(controller->errorText(), QStringLiteral("گروه یافت نشد"));
    *failing = false;
    controller->retry();
    ASSERT_TRUE(test::waitUntil([&] { return controller->formReady(); }));
}

TEST_F(EditTest, ALaterLoadWithANewGradeGivesItARow)
{
    ASSERT_TRUE(open("1"));
    // Replaces the detail answer with one known student plus a new id 999, and offers no
    // categories.
    server.setHandler(QStringLiteral("grades.php"), QStringLiteral("batch_detail"), [](const school::RecordedRequest &) {
        return school::Reply::ok({ { "batch", { { "group_id", "1" }, { "gdid", 1 }, { "cgid", 1 } } },
            { "items",
                Json::array({ { { "id", 300 }, { "student_name", "زهرا محمدی" }, { "value", "18" } },
                    { { "id", 999 }, { "student_name", "دانش‌آموز تازه" }, { "value", "13" } } }) },
            { "catgrades", Json::array() } });
    });
    // Retrying the detail reads it again through the new handler.
    controller->detail()->retry();
    ASSERT_TRUE(test::waitUntil([&] { return controller->model()->rowCount() == 2; }));
    EXPECT_EQ(role(*controller->model(), 1, GradeLinesModel::ValueRole), QStringLiteral("13"));
    // The category no longer offered: the list's own id still goes, the hint falls back to 20.
    EXPECT_EQ(controller->categoryId(), 1);
    EXPECT_EQ(controller->valueHint(), QStringLiteral("از 20"));
}

TEST_F(EditTest, DeleteAllSendsOnceAndCloses)
{
    ASSERT_TRUE(open("4"));
    // Holds the deletion's answer back so the repeat calls below arrive while it runs.
    server.delayAnswers(QStringLiteral("grades.php"), QStringLiteral("batch_delete"), 200);
    QSignalSpy closed(controller.get(), &GradeBatchEditController::closeRequested);
    controller->deleteAll();
    controller->deleteAll();
    // Neither the second delete nor the save sends anything while the first write runs, so the
    // request log holds one delete and no update.
    controller->save(); // both wait while a write runs
    ASSERT_TRUE(finish());
    EXPECT_EQ(server.requestsFor(QStringLiteral("grades.php"), QStringLiteral("batch_delete")).size(), 1u);
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(snack().message(), QStringLiteral("لیست نمرات حذف شد"));
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(EditTest, AnAnswerAfterThePageIsGoneShowsNothing)
{
    ASSERT_TRUE(open("1"));
    server.delayAnswers(QStringLiteral("grades.php"), QStringLiteral("batch_update"), 200);
    controller->save();
    // Destroying the controller while its save is pending must leave the later answer without
    // effect.
    controller.reset();
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("batch_update"), 1));
    // Once the answer has arrived, the snack is still empty.
    EXPECT_EQ(snack().message(), QString());
}

namespace
{

struct ListTest : test::DemoControllerTest<GradeBatchesController> {
    bool openFor(qint64 gdid)
    {
        controller->setGdid(gdid);
        return test::waitUntil([&] { return controller->batches()->ready() || controller->batches()->empty(); });
    }
    int requests(const char *action) { return int(server.requestsFor(QStringLiteral("grades.php"), QString::fromLatin1(action)).size()); }
};

} // namespace

TEST_F(ListTest, AllGroupsOrOneAndTheReadWaitsForTheGroup)
{
    // Nothing is read before a group id is set.
    EXPECT_EQ(requests("batches"), 0);
    ASSERT_TRUE(openFor(0));
    EXPECT_EQ(requests("batches"), 1);
    EXPECT_GE(controller->items().size(), 4);
    // Id 0 asks for every group: the request carries only its action, with no group id.
    EXPECT_EQ(server.requestsFor(QStringLiteral("grades.php"), QStringLiteral("batches"))[0].json->dump(), R"({"action":"batches"})");
    ASSERT_TRUE(openFor(1));
    // Waits for the count as well, since the list may still show group 0's items when the wait in
    // openFor ends.
    ASSERT_TRUE(test::waitUntil([&] { return controller->items().size() == 2; }));
    EXPECT_EQ(controller->items().at(0).catName, QStringLiteral("کلاسی"));
    EXPECT_EQ(controller->items().at(0).createdTime, QStringLiteral("09:15"));
    // Demo group 6 has no batches, so the list ends up empty.
    ASSERT_TRUE(openFor(6));
    EXPECT_TRUE(controller->batches()->empty());
}

TEST_F(ListTest, ADeletionSendsOnceAndRefreshesTheListsAndTheGroupsLatestGrades)
{
    // The grade entry under the list page watches its group's latest grades.
    const std::shared_ptr<AsyncProvider> recent = container->dataProviders().recentGradesProvider().watch(1);
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("teacher_recent"), 1));
    EXPECT_EQ(recent->value().value<QList<RecentGrade>>().size(), 8);
    ASSERT_TRUE(openFor(1));
    const GradeBatch first = controller->items().at(0);
    server.delayAnswers(QStringLiteral("grades.php"), QStringLiteral("batch_delete"), 200);
    controller->deleteBatch(first);
    // A second deletion while the first runs sends nothing; one request is counted below.
    controller->deleteBatch(controller->items().at(1)); // a second click while the first runs
    EXPECT_TRUE(controller->deleting());
    ASSERT_TRUE(test::waitUntil([&] { return !controller->deleting(); }));
    EXPECT_EQ(requests("batch_delete"), 1);
    // A deletion names only the group id.
    EXPECT_EQ(server.requestsFor(QStringLiteral("grades.php"), QStringLiteral("batch_delete"))[0].json->dump(), R"({"action":"batch_delete","group_id":"1"})");
    EXPECT_EQ(container->snackProvider().message(), QStringLiteral("لیست نمرات حذف شد"));
    // The deletion makes both the latest grades and the lists read again, each reaching its second
    // answer.
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("teacher_recent"), 2));
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("batches"), 2));
    // The deleted list's grades are gone from the latest grades, and its card from the lists.
    EXPECT_EQ(recent->value().value<QList<RecentGrade>>().size(), 4);
    ASSERT_TRUE(test::waitUntil([&] { return controller->items().size() == 1; }));
}

TEST_F(ListTest, AFailedDeletionShowsTheErrorAndKeepsTheList)
{
    ASSERT_TRUE(openFor(0));
    const qsizetype count = controller->items().size();
    server.setReply(QStringLiteral("grades.php"), QStringLiteral("batch_delete"), school::Reply::fail(QStringLiteral("این لیست قابل حذف نیست")));
    // deleteFinished carries a success flag, checked below as false.
    QSignalSpy finished(controller.get(), &GradeBatchesController::deleteFinished);
    controller->deleteBatch(controller->items().at(0));
    ASSERT_TRUE(test::waitUntil([&] { return !controller->deleting(); }));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_EQ(container->snackProvider().message(), QStringLiteral("این لیست قابل حذف نیست"));
    EXPECT_TRUE(container->snackProvider().isError());
    // A failed deletion leaves the list at its earlier size.
    EXPECT_EQ(controller->items().size(), count);
}
