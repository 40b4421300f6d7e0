/*
 * Exercises the grade, attendance, classroom and disciplinary repositories against a local school
 * server and checks the exact JSON each write sends and the text each write returns. A shared
 * fixture starts the server and builds an API client with a fixed token. Each reply is set per
 * script and action before the call, and the recorded request is then read back as text. Some
 * tests also feed reply counts straight into the grade confirmation helpers to check how that text
 * is worded.
 */
#include "providers/repositories.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::await;
namespace school = velk::school;

namespace
{

// Each test gets a new server and client, so requests recorded by one test never show up in
// another.
struct RepositoryTest : ::testing::Test {
    school::SchoolServer server;
    std::unique_ptr<ApiClient> api;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        api = std::make_unique<ApiClient>(nullptr, server.apiBase());
        // The second callable hands every request the token "tok"; the first is a coroutine that
        // finishes at once and does nothing.
        api->configure([](std::optional<QString>) -> QCoro::Task<void> { co_return; }, [] { return std::optional<QString>(QStringLiteral("tok")); });
    }

    /// The one request of that action, its JSON body in order as text.
    std::string body(const char *script, const char *action)
    {
        // The body is checked as dumped text, so both key order and value types must match the
        // expected literal exactly.
        const auto requests = server.requestsFor(QString::fromLatin1(script), QString::fromLatin1(action));
        // Exactly one request must match; a repeat call without clearRequests() fails here and
        // returns an empty string, so the comparison after it fails too.
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty() || !requests[0].json)
            return {};
        return requests[0].json->dump();
    }
};

// The optional from create() is dereferenced without a check, so only valid Jalali dates may be
// passed here.
JalaliDate date(int y, int m, int d)
{
    return *JalaliDate::create(y, m, d);
}

} // namespace

// Covers all five grade write actions in turn: a padded value such as " 17 " goes out trimmed as
// "17", and an empty note goes out as "".
TEST_F(RepositoryTest, GradeWritesSendTheirBodiesInOrder)
{
    for (const char *action : { "teacher_save", "batch_update", "batch_delete", "grade_update", "grade_delete" })
        server.setReply("grades.php", action, school::Reply::ok());
    GradesRepository grades(*api);
    QList<GradeEntry> entries { { 11, { { QStringLiteral("18.5"), QStringLiteral("خوب") }, { QStringLiteral("غ"), {} } } } };
    await(grades.save(7, 3, date(1403, 7, 1), true, entries));
    EXPECT_EQ(body("grades.php", "teacher_save"),
        R"({"action":"teacher_save","gdid":7,"catgrade":3,"date":"1403/07/01","sms":true,"entries":[{"student_id":11,"values":[{"value":"18.5","note":"خوب"},{"value":"غ","note":""}]}]})");
    await(grades.updateBatch(QStringLiteral("42"), 3, { { 5, QStringLiteral(" 17 "), {} }, { 6, {}, QStringLiteral("n") } }));
    EXPECT_EQ(body("grades.php", "batch_update"),
        R"({"action":"batch_update","group_id":"42","catgrade":3,"items":[{"id":5,"value":"17","note":""},{"id":6,"value":"","note":"n"}]})");
    EXPECT_EQ(await(grades.deleteBatch(QStringLiteral("42"))), QStringLiteral("لیست نمرات حذف شد"));
    EXPECT_EQ(body("grades.php", "batch_delete"), R"({"action":"batch_delete","group_id":"42"})");
    EXPECT_EQ(await(grades.updateGrade(3, 9, {}, QStringLiteral("یادداشت"), QStringLiteral("19"))), QStringLiteral("نمره ویرایش شد"));
    EXPECT_EQ(body("grades.php", "grade_update"), R"({"action":"grade_update","id":9,"value":"19","note":"یادداشت","catgrade":3})");
    // This clear is needed because body() below would otherwise find two grade_update requests.
    server.clearRequests();
    // When a date is given, it is added as the last key; the call before this one had no date, so
    // the key was left out.
    await(grades.updateGrade(3, 9, QStringLiteral("1403/08/02"), {}, QStringLiteral("19")));
    EXPECT_EQ(body("grades.php", "grade_update"), R"({"action":"grade_update","id":9,"value":"19","note":"","catgrade":3,"date":"1403/08/02"})");
    EXPECT_EQ(await(grades.deleteGrade(9)), QStringLiteral("نمره حذف شد"));
    EXPECT_EQ(body("grades.php", "grade_delete"), R"({"action":"grade_delete","id":9})");
}

// The confirmation text comes from the reply's counts: only object entries in "skipped" count, so
// {4,5} gives the plain success text, and a reply with no keys reads as 0 saved.
TEST_F(RepositoryTest, GradeConfirmationsFromTheReplyCounts)
{
    struct Case {
        const char *action;
        Json data;
        QString expected;
    };
    const std::vector<Case> cases {
        { "teacher_save", { { "saved", 3 }, { "skipped", Json::array() } }, QStringLiteral("3 نمره با موفقیت ثبت شد") },
        { "teacher_save", { { "saved", 2 }, { "skipped", { { { "student_id", 1 } }, { { "student_id", 2 } } } } },
            QStringLiteral("2 نمره ثبت شد (2 مورد نامعتبر رد شد)") },
        { "teacher_save", { { "saved", 1 }, { "skipped", { 4, 5 } } }, QStringLiteral("1 نمره با موفقیت ثبت شد") },
        { "teacher_save", Json::object(), QStringLiteral("0 نمره با موفقیت ثبت شد") },
        { "batch_update", { { "updated", 0 }, { "deleted", 0 }, { "skipped", Json::array() } }, QStringLiteral("تغییری اعمال نشد") },
        { "batch_update", { { "updated", 2 }, { "deleted", 1 }, { "skipped", { Json::object() } } },
            QStringLiteral("2 نمره ویرایش شد • 1 نمره حذف شد • 1 مورد نامعتبر رد شد") },
        { "batch_update", { { "deleted", 1200 } }, QStringLiteral("1200 نمره حذف شد") },
    };
    GradesRepository grades(*api);
    for (const Case &c : cases) {
        server.setReply("grades.php", c.action, school::Reply::ok(c.data));
        // teacher_save returns a result whose message holds the text, while updateBatch returns
        // the text directly.
        const QString text = std::string_view(c.action) == "teacher_save" ? await(grades.save(1, 1, date(1403, 1, 1), false, {})).message
                                                                          : await(grades.updateBatch(QStringLiteral("1"), 1, {}));
        EXPECT_EQ(text, c.expected) << c.data.dump();
    }
}

// Out of four skipped entries, the bare 7 is dropped; the empty object stays with studentId 0,
// "13" is read as 13 and 21.5 as "21.5", which gives 3 refused and 1 saved.
TEST(GradeSave, TheRefusedValuesAreTheObjectsOfSkipped)
{
    const Json data = { { "saved", 1 },
        { "skipped", Json::array({ { { "student_id", 12 }, { "value", "25" } }, 7, { { "student_id", "13" }, { "value", 21.5 } }, Json::object() }) } };
    const QList<SkippedGrade> skipped = skippedGrades(data);
    ASSERT_EQ(skipped.size(), 3);
    EXPECT_EQ(skipped[0].studentId, 12);
    EXPECT_EQ(skipped[0].value, QStringLiteral("25"));
    EXPECT_EQ(skipped[1].studentId, 13);
    EXPECT_EQ(skipped[1].value, QStringLiteral("21.5"));
    EXPECT_EQ(skipped[2].studentId, 0);
    EXPECT_EQ(gradeSaveConfirmation(data), QStringLiteral("1 نمره ثبت شد (3 مورد نامعتبر رد شد)"));
    // If "skipped" is not an array, the result is empty rather than a failure.
    EXPECT_TRUE(skippedGrades({ { "skipped", "none" } }).isEmpty());
}

// A save reply with no "counts" reads as 0 absent and 0 late; the QTime is sent as "08:05".
TEST_F(RepositoryTest, AttendanceWritesAndTheirCounts)
{
    AttendanceRepository attendance(*api);
    server.setReply("attendance.php", "teacher_save", school::Reply::ok());
    const QList<AttendanceEntry> entries { { 11, 1, {} }, { 12, 2, QStringLiteral("بیمار") } };
    EXPECT_EQ(await(attendance.save(entries, 7, date(1403, 12, 30), QTime(8, 5))), QStringLiteral("حضور و غیاب ثبت شد • غایب: 0 • تاخیر: 0"));
    EXPECT_EQ(body("attendance.php", "teacher_save"),
        R"({"action":"teacher_save","gdid":7,"date":"1403/12/30","time":"08:05","entries":[{"student_id":11,"status":1,"description":""},{"student_id":12,"status":2,"description":"بیمار"}]})");
    server.setReply("attendance.php", "session_update", school::Reply::ok({ { "counts", { { "absent", 3 }, { "late", 1 } } } }));
    EXPECT_EQ(await(attendance.updateSession(55, entries)), QStringLiteral("جلسه ویرایش شد • غایب: 3 • تاخیر: 1"));
    EXPECT_EQ(body("attendance.php", "session_update"),
        R"({"action":"session_update","atd_id":55,"entries":[{"student_id":11,"status":1,"description":""},{"student_id":12,"status":2,"description":"بیمار"}]})");
    server.setReply("attendance.php", "session_delete", school::Reply::ok());
    EXPECT_EQ(await(attendance.deleteSession(55)), QStringLiteral("جلسه حضور و غیاب حذف شد"));
    EXPECT_EQ(body("attendance.php", "session_delete"), R"({"action":"session_delete","atd_id":55})");
}

// With no file path, publish sends JSON and leaves out the empty arguments. With a path, it sends
// multipart parts in the order action, gdid, text, file, and gdid becomes the text "7".
TEST_F(RepositoryTest, PublishWithoutAFileIsAPlainCallAndWithOneAMultipartForm)
{
    ClassroomRepository classroom(*api);
    server.setReply("classroom.php", "upload", school::Reply::ok());
    EXPECT_EQ(await(classroom.publish(CancelToken(), {}, {}, 7, {}, QStringLiteral("تکلیف"))), QStringLiteral("محتوای شما با موفقیت منتشر شد"));
    EXPECT_EQ(body("classroom.php", "upload"), R"({"action":"upload","gdid":7,"text":"تکلیف"})");
    // This clear makes requestsFor below return only the multipart request.
    server.clearRequests();

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("%PDF-1.4");
    file.flush();
    EXPECT_EQ(await(classroom.publish(CancelToken(), QStringLiteral("a.pdf"), file.fileName(), 7, {}, QStringLiteral("متن"))),
        QStringLiteral("محتوای شما با موفقیت منتشر شد"));
    const auto requests = server.requestsFor("classroom.php", "upload");
    ASSERT_EQ(requests.size(), 1u);
    std::vector<QByteArray> names;
    for (const auto &part : requests[0].parts)
        names.push_back(part.name);
    EXPECT_EQ(names, (std::vector<QByteArray> { "action", "gdid", "text", "file" }));
    EXPECT_EQ(requests[0].field("gdid"), QStringLiteral("7"));
    // The file part carries the given display name, not the name of the temporary file.
    EXPECT_EQ(requests[0].part("file")->fileName, QByteArray("a.pdf"));

    server.setReply("classroom.php", "delete", school::Reply::ok());
    await(classroom.remove(31));
    EXPECT_EQ(body("classroom.php", "delete"), R"({"action":"delete","id":31})");
}

TEST_F(RepositoryTest, DisciplinaryWritesSendTheirBodiesInOrder)
{
    DisciplinaryRepository disciplinary(*api);
    for (const char *action : { "add", "edit", "delete" })
        server.setReply("disciplinary.php", action, school::Reply::ok());
    // The arguments come in a different order from the body: the student id is passed last but
    // sent first.
    await(disciplinary.add(4, QStringLiteral("تاخیر"), true, 11));
    EXPECT_EQ(body("disciplinary.php", "add"), R"({"action":"add","student_id":11,"cause_id":4,"description":"تاخیر","send_sms":true})");
    await(disciplinary.edit(4, QStringLiteral("شرح"), 8));
    EXPECT_EQ(body("disciplinary.php", "edit"), R"({"action":"edit","id":8,"cause_id":4,"description":"شرح"})");
    await(disciplinary.remove(8));
    EXPECT_EQ(body("disciplinary.php", "delete"), R"({"action":"delete","id":8})");
}

// A failed reply's message comes back unchanged as the ApiException message.
TEST_F(RepositoryTest, ARefusedWriteReachesTheCallerUnchanged)
{
    server.setReply("grades.php", "grade_delete", school::Reply::fail(QStringLiteral("نمره یافت نشد"), QStringLiteral("not_found")));
    GradesRepository grades(*api);
    try {
        await(grades.deleteGrade(1));
        FAIL() << "no exception";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("نمره یافت نشد"));
    }
}
