/*
 * Tests the student's own attendance page. The rules part covers how a course id and an optional
 * date range become an AttendanceFilter and a student_list body, the texts and icons of a record,
 * and the course drop-down. The fixture answers student_list from the request body with the action
 * removed, fails the bodies listed in failing, and offers courses 1 and 2 in every success. The
 * live tests follow the record through loading a new filter, refreshing in place, changing dates,
 * clearing and failing, and check which body each change sends.
 */
#include "studentattendance.h"
#include "support/bidilayout.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace velk;
namespace school = velk::school;

// The filter a course and a range make, and what its read sends.
TEST(StudentAttendanceRules, FilterKeyAndBody)
{
    // The two ends of the range used by the cases below.
    const JalaliDate mehr = *JalaliDate::create(1405, 7, 1);
    const JalaliDate azar = *JalaliDate::create(1405, 9, 30);
    // Each case gives a course id, from, to, whether the filter counts as filtered, and the body
    // sent. Course 0 and default dates add nothing; keys come in the order gdid, from, to, with
    // dates as yyyy/mm/dd.
    const struct {
        qint64 gdid;
        JalaliDate from;
        JalaliDate to;
        bool filtered;
        const char *body;
    } cases[] = {
        { 0, {}, {}, false, R"({})" }, { 2, {}, {}, true, R"({"gdid":2})" }, { 0, {}, azar, true, R"({"to":"1405/09/30"})" },
        { 0, mehr, {}, true, R"({"from":"1405/07/01"})" }, { 21, mehr, azar, true, R"({"gdid":21,"from":"1405/07/01","to":"1405/09/30"})" },
        { -4, {}, {}, false, R"({})" }, // no course below 0
    };
    for (const auto &c : cases) {
        const AttendanceFilter filter = StudentAttendance::filterFor(c.gdid, c.from, c.to);
        EXPECT_EQ(StudentAttendance::isFiltered(filter), c.filtered) << c.body;
        EXPECT_EQ(DataProviders::studentAttendanceBody(filter).dump(), c.body);
    }
    // Built apart with equal values: one key.
    EXPECT_EQ(StudentAttendance::filterFor(2, mehr, {}), StudentAttendance::filterFor(2, *JalaliDate::create(1405, 7, 1), {}));
}

TEST(StudentAttendanceRules, RecordTextsIconsAndCourses)
{
    AttendanceItem item;
    item.date = QStringLiteral("1405/09/18");
    // Without a course name the title is a generic text; with one, the course name becomes the
    // title.
    EXPECT_EQ(StudentAttendance::itemTitle(item), QStringLiteral("حضور و غیاب"));
    EXPECT_EQ(StudentAttendance::itemWhen(item), QStringLiteral("\u200f\u20681405/09/18\u2069"));
    item.darsName = QStringLiteral("ریاضی");
    item.time = QStringLiteral("08:00");
    EXPECT_EQ(StudentAttendance::itemTitle(item), QStringLiteral("ریاضی"));
    // A time adds a bullet, a word and the isolated time after the date.
    EXPECT_EQ(StudentAttendance::itemWhen(item), QStringLiteral("\u200f\u20681405/09/18\u2069 • ساعت \u206808:00\u2069"));
    EXPECT_TRUE(test::readsRightToLeft(
        StudentAttendance::itemWhen(item), { QStringLiteral("1405/09/18"), QStringLiteral("•"), QStringLiteral("ساعت"), QStringLiteral("08:00") }));

    const struct {
        const char *key;
        const char *icon;
    } icons[] = { { "present", "check_circle" }, { "absent", "cancel" }, { "late", "schedule" }, { "excused", "verified" }, { "sick", "help_outline" },
        { "", "help_outline" } };
    for (const auto &i : icons)
        EXPECT_EQ(StudentAttendance::iconFor(QString::fromLatin1(i.key)), QString::fromLatin1(i.icon)) << i.key;

    EXPECT_TRUE(StudentAttendance::choicesFor({}).isEmpty()) << "no courses, no drop-down";
    // Two courses give three choices: an all-courses entry with gdid 0 first, then the courses in
    // order.
    const QList<CourseFilter> choices = StudentAttendance::choicesFor({ { 1, QStringLiteral("ریاضی") }, { 2, QStringLiteral("علوم تجربی") } });
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].gdid, 0);
    EXPECT_EQ(choices[0].darsName, QStringLiteral("همه دروس"));
    EXPECT_EQ(choices[2].darsName, QStringLiteral("علوم تجربی"));
    // The record count is isolated like the counts on the roll-call page.
    EXPECT_EQ(StudentAttendance::itemsTitleFor(0), QStringLiteral("سوابق (\u20680\u2069 مورد)"));
}

namespace
{

/// The page's object over the demo school, its records answered by `reply`
/// (a failure for the filters in `failing`), each after `delay` ms.
struct StudentAttendanceTest : test::DemoControllerTest<StudentAttendance> {
    int delay = 0;
    // Filter bodies, dumped without the action, that are answered with a failure.
    std::set<std::string> failing;

    // SetUp is written out here. It installs this handler before the page exists, so the page's
    // first read is already answered by it.
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        school::demo::installDemo(server);
        server.setHandler(QStringLiteral("attendance.php"), QStringLiteral("student_list"), [this](const school::RecordedRequest &r) {
            Json body = *r.json;
            body.erase("action");
            // Matching is on the exact dump, so listing {"gdid":1} and {} still lets {"gdid":2}
            // succeed.
            if (failing.count(body.dump()))
                return school::Reply::fail(QStringLiteral("سرور در دسترس نیست")).delayed(delay);
            Json items = Json::array();
            // Course 2 gets only its one late record; any other body gets two records.
            if (body.value("gdid", 0) != 2)
                items.push_back({ { "dars_name", "ریاضی" }, { "status", { { "key", "absent" }, { "value", 2 } } }, { "date", "1405/09/18" } });
            items.push_back({ { "dars_name", "علوم تجربی" }, { "status", { { "key", "late" }, { "value", 3 } } }, { "date", "1405/09/10" } });
            // The summary's absent count is 0 for course 2 and 1 for any other body, and late is
            // always 1.
            return school::Reply::ok(
                { { "items", items },
                    { "courses", Json::array({ { { "gdid", 1 }, { "dars_name", "ریاضی" } }, { { "gdid", 2 }, { "dars_name", "علوم تجربی" } } }) },
                    { "summary", { { "absent", body.value("gdid", 0) == 2 ? 0 : 1 }, { "late", 1 } } } })
                .delayed(delay);
        });
        container = std::make_unique<StateContainer>(test::localOptions(server));
        controller = std::make_unique<StudentAttendance>();
        controller->setState(container.get());
    }

    bool settled()
    {
        // Settled means neither a first load nor a background refresh is running.
        return test::waitUntil([&] { return !controller->record()->loading() && !controller->record()->refreshing(); });
    }

    std::vector<school::RecordedRequest> requests() { return server.requestsFor(QStringLiteral("attendance.php"), QStringLiteral("student_list")); }
};

} // namespace

TEST_F(StudentAttendanceTest, ANewFilterLoadsAfreshTheSameOneRefreshesInPlace)
{
    ASSERT_TRUE(settled());
    ASSERT_TRUE(controller->record()->ready());
    EXPECT_EQ(requests()[0].json->dump(), R"({"action":"student_list"})");
    EXPECT_FALSE(controller->filtered());
    EXPECT_EQ(controller->items().size(), 2);
    EXPECT_EQ(controller->summary().absent, 1);
    EXPECT_EQ(controller->courseChoices().size(), 3);

    delay = 100;
    // The 100 ms delay makes the loading state visible before the answer arrives.
    controller->setCourse(2);
    EXPECT_TRUE(controller->record()->loading()) << "a new filter shows the loading view";
    EXPECT_FALSE(controller->filtersShown());
    EXPECT_TRUE(controller->items().isEmpty()) << "nothing of the other filter is shown";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(controller->filtered());
    EXPECT_EQ(requests().back().json->dump(), R"({"action":"student_list","gdid":2})");
    EXPECT_EQ(controller->items().size(), 1);
    EXPECT_EQ(controller->itemsTitle(), QStringLiteral("سوابق (\u20681\u2069 مورد)"));

    // The same filter again, then a pull: the record stays shown meanwhile.
    const size_t sent = requests().size();
    // Setting the same course again sends no request.
    controller->setCourse(2);
    EXPECT_EQ(requests().size(), sent);
    // refresh() keeps the record ready and its items shown while it reads again.
    controller->record()->refresh();
    EXPECT_TRUE(controller->record()->ready());
    EXPECT_EQ(controller->items().size(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return requests().size() == sent + 1; }));
    ASSERT_TRUE(settled());

    controller->setFrom(QVariant::fromValue(*JalaliDate::create(1405, 9, 1)));
    ASSERT_TRUE(settled());
    EXPECT_EQ(requests().back().json->dump(), R"({"action":"student_list","gdid":2,"from":"1405/09/01"})");
    controller->setFrom(QVariant()); // the field's close control
    ASSERT_TRUE(settled());
    EXPECT_EQ(requests().back().json->dump(), R"({"action":"student_list","gdid":2})");
    controller->setTo(QVariant::fromValue(*JalaliDate::create(1405, 9, 30)));
    // Clearing also drops the pending to date, so the last body is unfiltered.
    controller->clearFilters();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(controller->filtered());
    EXPECT_FALSE(controller->from().isValid());
    EXPECT_EQ(controller->course(), 0);
    EXPECT_EQ(requests().back().json->dump(), R"({"action":"student_list"})");
}

// A filtered load that fails keeps the filters, with the courses of the
// last record, beside the error, so the student can change or clear them;
// an unfiltered failure shows the error alone.
TEST_F(StudentAttendanceTest, AFailedFilteredLoadKeepsTheFilters)
{
    ASSERT_TRUE(settled());
    // Both the course 1 body and the unfiltered body now fail; course 2 still answers.
    failing = { R"({"gdid":1})", R"({})" };
    controller->setCourse(1);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(controller->record()->failed());
    EXPECT_EQ(controller->record()->errorText(), QStringLiteral("سرور در دسترس نیست"));
    // After a filtered failure the filters stay shown, together with the three choices from the
    // last good record.
    EXPECT_TRUE(controller->filtersShown());
    EXPECT_EQ(controller->course(), 1);
    EXPECT_EQ(controller->courseChoices().size(), 3);
    EXPECT_TRUE(controller->items().isEmpty());

    controller->setCourse(2);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(controller->record()->ready());
    EXPECT_EQ(controller->items().size(), 1);

    // Clearing sends the unfiltered body, which fails, and then the filters are hidden.
    controller->clearFilters();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(controller->record()->failed());
    EXPECT_FALSE(controller->filtersShown());
}
