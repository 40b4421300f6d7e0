/*
 * Checks the pure text, colour and section helpers of the grade report and the course detail,
 * mostly as table tests over small JSON inputs. Two fixtures also run StudentReport and
 * CourseDetailController against the demo server. Numbers in mixed text sit in left-to-right
 * isolates, names in first-strong isolates, and a line that starts with an isolate begins with a
 * right-to-left mark. The local helpers build those expected strings and parse inputs with
 * StudentGradesData::fromJson.
 */
#include "coursedetail.h"
#include "gradesreport.h"

#include "core/network/json.h"
#include "support/bidilayout.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace velk;

namespace
{

// Unicode bidi controls: LRI opens a left-to-right isolate, FSI an isolate whose direction comes
// from its first strong character, PDI closes either, and RLM is an invisible right-to-left mark.
const QString LRI = QString(QChar(0x2066));
const QString FSI = QString(QChar(0x2068));
const QString PDI = QString(QChar(0x2069));
const QString RLM = QString(QChar(0x200F));

// Wraps a number as it appears in expected text, for example num("28") gives LRI, "28", PDI.
QString num(const char *n)
{
    return LRI + QLatin1String(n) + PDI;
}

StudentGradesData report(const char *json)
{
    return StudentGradesData::fromJson(Json::parse(json));
}

// Each row's display is its own index as text, so a test can check both order and count by
// comparing display with the position.
Json gradesJson(int n)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({ { "dars_name", "درس " + std::to_string(i) }, { "display", std::to_string(i) } });
    return list;
}

} // namespace

// Cases: no rank gives a dash whatever the class size. A rank with a class size of zero or less
// gives the bare number. Otherwise the text is RLM, the isolated rank, " از ", and the isolated
// size. Rank 0 is present in the optional, so it is shown as "0 از 28".
TEST(GradesReport, RankText)
{
    struct Row {
        std::optional<qint64> rank;
        qint64 classSize;
        QString expected;
    };
    const Row rows[] = {
        { std::nullopt, 28, QStringLiteral("—") },
        { std::nullopt, 0, QStringLiteral("—") },
        { 5, 0, QStringLiteral("5") },
        { 5, -1, QStringLiteral("5") },
        { 3, 28, RLM + num("3") + QStringLiteral(" از ") + num("28") },
        { 0, 28, RLM + num("0") + QStringLiteral(" از ") + num("28") },
    };
    for (const Row &r : rows)
        EXPECT_EQ(StudentReport::rankText(r.rank, r.classSize), r.expected) << r.rank.value_or(-99) << " of " << r.classSize;
}

// With the switch on, the four tiles come in the order overall average, rank, month average and
// status. The first takes the brand colour passed in, the others fixed colours. The overall
// average 17.456 is shown with two decimals as "17.46", and the status colour key "green" selects
// its own colour.
TEST(GradesReport, SummaryTilesFollowTheSchoolsSwitch)
{
    const QColor brand(0x1C, 0x23, 0xBA);
    const auto shown = StudentReport::tilesFor(report(R"({"summary":{"avg_all":17.456,"avg_month":18,"rank":3,"class_size":28,
        "status":{"label":"خوب","color":"green"}},"options":{"show_average_rank":true}})"),
        brand);
    ASSERT_EQ(shown.size(), 4);
    const QStringList labels { QStringLiteral("معدل کل"), QStringLiteral("رتبه در کلاس"), QStringLiteral("معدل ماه اخیر"), QStringLiteral("وضعیت کلی") };
    const QStringList values { "17.46", RLM + num("3") + QStringLiteral(" از ") + num("28"), "18", QStringLiteral("خوب") };
    const QList<QColor> colors { brand, QColor::fromRgba(0xFFFF7A18), QColor::fromRgba(0xFF00C2A8), QColor::fromRgba(0xFF16A34A) };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].label, labels[i]) << i;
        EXPECT_EQ(shown[i].value, values[i]) << i;
        EXPECT_EQ(shown[i].color, colors[i]) << i;
        EXPECT_FALSE(shown[i].icon.isEmpty()) << i;
    }

    // Without the switch (or without `options` at all) only the month and the status remain.
    for (const char *json : { R"({"options":{"show_average_rank":false}})", R"({"show_average_rank":true})" }) {
        const auto tiles = StudentReport::tilesFor(report(json), brand);
        ASSERT_EQ(tiles.size(), 2) << json;
        EXPECT_EQ(tiles[0].label, QStringLiteral("معدل ماه اخیر"));
        EXPECT_EQ(tiles[0].value, QStringLiteral("—")) << "an absent average";
        EXPECT_EQ(tiles[1].label, QStringLiteral("وضعیت کلی"));
        EXPECT_EQ(tiles[1].value, QString());
        EXPECT_EQ(tiles[1].color, QColor::fromRgba(0xFF98A0B5)) << "status colour key grey";
    }

    // No rank: a dash, whatever the class size.
    const auto noRank = StudentReport::tilesFor(report(R"({"summary":{"rank":null,"class_size":30},"options":{"show_average_rank":1}})"), brand);
    ASSERT_EQ(noRank.size(), 4);
    EXPECT_EQ(noRank[0].value, QStringLiteral("—"));
    EXPECT_EQ(noRank[1].value, QStringLiteral("—"));
}

// A section is on only when there is data for it. Best students also need the school's switch and
// a non-empty list, and the all-grades action needs more than twelve grades.
TEST(GradesReport, Sections)
{
    struct Row {
        const char *name;
        std::string json;
        ReportSections expected;
    };
    const std::string top = R"("summary":{"top_students":[{"rank":1,"name":"A"}]})";
    // topStudents, courses, grades, allGradesAction
    const Row rows[] = {
        { "empty report", "{}", { false, false, false, false } },
        { "best students shown", "{" + top + R"(,"options":{"show_top_students":true}})", { true, false, false, false } },
        { "best students hidden by the school", "{" + top + R"(,"options":{"show_top_students":false}})", { false, false, false, false } },
        { "switch on, nobody sent", R"({"options":{"show_top_students":true},"summary":{"top_students":[]}})", { false, false, false, false } },
        { "courses", R"({"courses":[{"gdid":1}]})", { false, true, false, false } },
        { "one grade", R"({"grades":[{}]})", { false, false, true, false } },
        { "twelve grades", R"({"grades":)" + gradesJson(12).dump() + "}", { false, false, true, false } },
        { "thirteen grades", R"({"grades":)" + gradesJson(13).dump() + "}", { false, false, true, true } },
    };
    for (const Row &r : rows)
        EXPECT_EQ(StudentReport::sectionsFor(StudentGradesData::fromJson(Json::parse(r.json))), r.expected) << r.name;
}

// latestOf keeps the first min(n, 12) grades in the order received without re-sorting: 0 gives 0,
// 13 gives 12, 30 gives 12.
TEST(GradesReport, LatestGradesKeepTheServersOrder)
{
    for (int n : { 0, 1, 12, 13, 30 }) {
        const auto data = StudentGradesData::fromJson({ { "grades", gradesJson(n) } });
        const auto latest = StudentReport::latestOf(data.grades);
        ASSERT_EQ(latest.size(), std::min(n, 12)) << n;
        for (int i = 0; i < latest.size(); ++i)
            EXPECT_EQ(latest[i].display, QString::number(i));
    }
}

using StudentReportScreen = test::DemoControllerTest<StudentReport>;

// A report that never loaded stays Idle with no grades and lays out two tiles, since no options
// means the average-and-rank switch is off.
TEST_F(StudentReportScreen, TheReportFollowsItsRead)
{
    // Without a report the page lays out an empty one.
    StudentReport idle;
    EXPECT_EQ(idle.grades()->status(), ReadStatus::Idle);
    EXPECT_TRUE(idle.allGrades().isEmpty());
    EXPECT_EQ(idle.summaryTiles().size(), 2);

    server.setReply("grades.php", "student_overview",
        velk::school::Reply::ok({ { "grades", gradesJson(13) }, { "summary", { { "top_students", Json::array({ { { "rank", 1 } } }) } } },
            { "options", { { "show_top_students", false } } } }));
    // retry() starts the read. The wait checks both ready() and the grade count, so it cannot pass
    // on an earlier state.
    controller->grades()->retry();
    ASSERT_TRUE(test::waitUntil([&] { return controller->grades()->ready() && controller->allGrades().size() == 13; }));
    // With thirteen grades the latest list stops at twelve and the all-grades action turns on.
    EXPECT_EQ(controller->latestGrades().size(), 12);
    EXPECT_TRUE(controller->sections().allGradesAction);
    EXPECT_TRUE(controller->topStudents().isEmpty()) << "hidden by the school";
    EXPECT_EQ(controller->summaryTiles().size(), 2);

    // A failure shows its text; the retry brings the report back.
    server.setReply("grades.php", "student_overview", velk::school::Reply::fail(QStringLiteral("کارنامه در دسترس نیست")));
    controller->grades()->retry();
    ASSERT_TRUE(test::waitUntil([&] { return controller->grades()->failed(); }));
    EXPECT_EQ(controller->grades()->errorText(), QStringLiteral("کارنامه در دسترس نیست"));
}

using CourseDetailScreen = test::DemoControllerTest<CourseDetailController>;

// The handler counts the requests it receives and answers with a course built from the gdid: its
// name, a grade count equal to the gdid, and gdid minus 7 units. Course 7 answers after 300 ms,
// the others after 20 ms, so the first answer arrives after the second.
TEST_F(CourseDetailScreen, TheTappedCourseKeysTheReadAndHeadsThePageUntilTheFetchedOneIsIn)
{
    int asked = 0;
    server.setHandler("grades.php", "student_course", [&](const velk::school::RecordedRequest &request) {
        ++asked;
        const qint64 gdid = request.json->value("gdid", qint64(0));
        // Group 7 answers late, after the page has moved to another course.
        return velk::school::Reply::ok(
            { { "course", { { "gdid", gdid }, { "dars_name", "درس " + std::to_string(gdid) }, { "grade_count", gdid }, { "unit", gdid - 7 } } },
                { "grades", gradesJson(int(gdid)) } })
            .delayed(gdid == 7 ? 300 : 20);
    });
    // Before setCourse there is no key, so nothing is fetched and the read stays Idle.
    EXPECT_EQ(controller->detail()->status(), ReadStatus::Idle) << "no course yet, nothing asked";
    CourseSummary tapped;
    tapped.gdid = 7;
    tapped.darsName = QStringLiteral("ریاضی");
    tapped.gradeCount = 2;
    controller->setCourse(tapped);
    // setCourse starts loading at once. Until the answer arrives, the summary and countText come
    // from the tapped row, whose gradeCount is 2.
    EXPECT_TRUE(controller->detail()->loading());
    EXPECT_EQ(controller->summary().darsName, QStringLiteral("ریاضی")) << "the tapped row until the fetch ends";
    EXPECT_EQ(controller->countText(), QStringLiteral("\u200f\u20662\u2069 نمره"));
    // Waiting until course 7's request has reached the server makes sure a late answer for it
    // really exists.
    ASSERT_TRUE(test::waitUntil([&] { return server.requestsFor("grades.php", "student_course").size() == 1u; }));

    tapped.gdid = 8;
    tapped.darsName = QStringLiteral("علوم");
    // The course changes while 7 is still pending. The read is now keyed to 8, and the later
    // answer for 7 must not replace it.
    controller->setCourse(tapped);
    ASSERT_TRUE(test::waitUntil([&] { return controller->detail()->ready(); }));
    EXPECT_EQ(controller->summary().darsName, QStringLiteral("درس 8"));
    EXPECT_EQ(controller->grades().size(), 8);
    // Course 8's unit count is 8 - 7 = 1, shown as RLM, the isolated "1", then the unit word.
    EXPECT_EQ(controller->unitText(), QStringLiteral("\u200f\u20661\u2069 واحد"));
    // Course 7's answer comes in now: it is never shown for course 8.
    ASSERT_TRUE(test::waitUntil([&] { return asked == 2; }));
    const auto sent = server.requestsFor("grades.php", "student_course");
    ASSERT_EQ(sent.size(), 2u);
    // The requests are compared as serialized bodies, in the order they were sent: 7 then 8.
    EXPECT_EQ(sent[0].json->dump(), R"({"action":"student_course","gdid":7})");
    EXPECT_EQ(sent[1].json->dump(), R"({"action":"student_course","gdid":8})");
    EXPECT_EQ(controller->summary().darsName, QStringLiteral("درس 8"));
    EXPECT_EQ(controller->grades().size(), 8);
}

// Badge colour depends only on list position and repeats with a period of three: indexes 0, 3 and
// 6 share a colour, as do 1 and 4, and 2 and 5.
TEST(GradesReport, BadgeColoursGoByPosition)
{
    const QRgb expected[] = { 0xFFFF7A18, 0xFF98A0B5, 0xFFB4763A, 0xFFFF7A18, 0xFF98A0B5, 0xFFB4763A, 0xFFFF7A18 };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(StudentReport::badgeColor(i), QColor::fromRgba(expected[i])) << i;
}

// With showCourse set, the title is the course name, or the category when no course came. The
// subtitle is the isolated category, a bullet and the isolated date, or the bare date when there
// is no category. Without showCourse the title is the category and the subtitle only the date. An
// empty row gives two empty strings.
TEST(GradesReport, GradeTileTexts)
{
    struct Row {
        const char *name;
        const char *json;
        bool showCourse;
        QString title;
        QString subtitle;
    };
    const Row rows[] = {
        { "report row", R"({"dars_name":"ریاضی","cat_name":"کلاسی","date":"1403/07/15"})", true, QStringLiteral("ریاضی"),
            RLM + FSI + QStringLiteral("کلاسی") + PDI + QStringLiteral(" • ") + num("1403/07/15") },
        { "report row without a course", R"({"cat_name":"کلاسی","date":"1403/07/15"})", true, QStringLiteral("کلاسی"),
            RLM + FSI + QStringLiteral("کلاسی") + PDI + QStringLiteral(" • ") + num("1403/07/15") },
        { "report row without a category", R"({"dars_name":"ریاضی","date":"1403/07/15"})", true, QStringLiteral("ریاضی"), QStringLiteral("1403/07/15") },
        { "course page row", R"({"dars_name":"ریاضی","cat_name":"کلاسی","date":"1403/07/15"})", false, QStringLiteral("کلاسی"), QStringLiteral("1403/07/15") },
        { "nothing sent", R"({})", true, QString(), QString() },
    };
    for (const Row &r : rows) {
        const GradeItem g = GradeItem::fromJson(Json::parse(r.json));
        EXPECT_EQ(GradeTexts::tileTitle(g, r.showCourse), r.title) << r.name;
        EXPECT_EQ(GradeTexts::tileSubtitle(g, r.showCourse), r.subtitle) << r.name;
    }
}

TEST(GradesReport, CourseTexts)
{
    // courseLine joins the isolated teacher name and the grade count with a bullet. The count
    // keeps its own leading RLM, so the line holds two marks.
    const CourseSummary course = CourseSummary::fromJson(Json::parse(R"({"teacher_name":"علی رضایی","grade_count":6,"unit":3})"));
    EXPECT_EQ(
        StudentReport::courseLine(course), RLM + FSI + QStringLiteral("علی رضایی") + PDI + QStringLiteral(" • ") + RLM + num("6") + QStringLiteral(" نمره"));
    EXPECT_EQ(GradeTexts::gradeCount(0), RLM + num("0") + QStringLiteral(" نمره"));
    EXPECT_EQ(CourseDetailController::unitLabel(3), RLM + num("3") + QStringLiteral(" واحد"));
    // A unit count of zero or less gives an empty label, so no unit pill is shown.
    EXPECT_EQ(CourseDetailController::unitLabel(0), QString()) << "no unit pill";
    EXPECT_EQ(CourseDetailController::unitLabel(-2), QString());
    // The summary grid has two columns when the average-and-rank switch is off and four when it is
    // on, one per tile.
    EXPECT_EQ(StudentReport::summaryColumns(false), 2);
    EXPECT_EQ(StudentReport::summaryColumns(true), 4);
}

// Lines that start with a name or a number: laid out, their first part
// stands at the right even when every name in them is Latin.
TEST(GradesReport, LinesStartingWithAnIsolateLayOutRightToLeft)
{
    // Latin-only names are used on purpose: without the leading RLM these lines would lay out left
    // to right.
    const GradeItem grade = GradeItem::fromJson(Json::parse(R"({"dars_name":"English","cat_name":"Quiz","date":"1403/07/15"})"));
    const CourseSummary course = CourseSummary::fromJson(Json::parse(R"({"teacher_name":"Sara Smith","grade_count":6})"));
    struct Row {
        const char *name;
        QString line;
        QStringList parts;
    };
    const Row rows[] = {
        { "grade row", GradeTexts::tileSubtitle(grade, true), { QStringLiteral("Quiz"), QStringLiteral("•"), QStringLiteral("1403/07/15") } },
        { "course row", StudentReport::courseLine(course), { QStringLiteral("Sara Smith"), QStringLiteral("•"), QStringLiteral("6") } },
        { "grade count", GradeTexts::gradeCount(6), { QStringLiteral("6"), QStringLiteral("نمره") } },
        { "rank", StudentReport::rankText(3, 28), { QStringLiteral("3"), QStringLiteral("از"), QStringLiteral("28") } },
        { "units", CourseDetailController::unitLabel(3), { QStringLiteral("3"), QStringLiteral("واحد") } },
    };
    // For each line, readsRightToLeft checks that the listed parts come out in right-to-left
    // order.
    for (const Row &r : rows)
        EXPECT_TRUE(test::readsRightToLeft(r.line, r.parts)) << r.name << ": " << qPrintable(r.line);
}

// The average is shown with two decimals, so 17.456 becomes "17.46". A null average and a missing
// count both read as 0.
TEST(GradesReport, ChartTooltip)
{
    EXPECT_EQ(GradeTexts::tooltipLine(MonthPoint::fromJson(Json::parse(R"({"month_name":"مهر","avg":17.456,"count":4})"))),
        QStringLiteral("معدل ") + num("17.46") + QStringLiteral(" از ") + num("4") + QStringLiteral(" نمره"));
    EXPECT_EQ(GradeTexts::tooltipLine(MonthPoint::fromJson(Json::parse(R"({"avg":null})"))),
        QStringLiteral("معدل ") + num("0") + QStringLiteral(" از ") + num("0") + QStringLiteral(" نمره"));
}
