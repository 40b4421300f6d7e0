/*
 * Checks grade records and the small shared records parsed from server JSON by their fromJson
 * functions. The cases pin down rules the records share. Numbers may arrive as strings, and a real
 * in an integer member is rounded. Optional averages and ranks stay empty when absent or null, and
 * colours default to grey. A category's maximum defaults to 20, and parts of a reply that have the
 * wrong shape fall back to defaults. The last test checks that bidi control characters in server
 * text are removed.
 */
#include "models/grades.h"

#include "modeltest.h"

using namespace velk;
using velk::test::expectParses;
using velk::test::json;

TEST(SharedModels, StatusInfo)
{
    expectParses<StatusInfo>(R"({"key":"ok","label":"خوب","color":"green","value":2})", { "ok", QStringLiteral("خوب"), "green", 2 });
    // Missing or null members give empty key and label, colour grey and value 0. A colour sent as
    // an empty string is kept empty instead of becoming grey.
    expectParses<StatusInfo>(R"({})", { "", "", "grey", 0 });
    expectParses<StatusInfo>(R"({"color":null,"value":null})", { "", "", "grey", 0 });
    expectParses<StatusInfo>(R"({"color":""})", { "", "", "", 0 }); // an empty key stays empty
    // Non-string scalars are turned into text, so 5 becomes "5" and true becomes "true". The
    // string "3" is read as 3.
    expectParses<StatusInfo>(R"({"key":5,"label":true,"value":"3"})", { "5", "true", "grey", 3 });
    // A value that is no number gives 0. An array colour is written out as its compact JSON text
    // rather than falling back to grey.
    expectParses<StatusInfo>(R"({"value":"x","color":["red"]})", { "", "", R"(["red"])", 0 });
}

TEST(SharedModels, SmallRecords)
{
    expectParses<GroupOption>(
        R"({"gdid":12,"dars_name":"ریاضی","class_name":"701","teacher_name":"T","class_id":"4"})", { 12, QStringLiteral("ریاضی"), "701", "T", 4 });
    // A gdid that is an object gives 0, and camelCase keys are not read, so the result equals a
    // default GroupOption.
    expectParses<GroupOption>(R"({"gdid":{}, "darsName":"camel keys are not read"})", {});
    expectParses<ClassOption>(R"({"class_id":3,"class_name":"A"})", { 3, "A" });
    expectParses<StudentRow>(R"({"id":9,"fullname":"S","father_name":"F"})", { 9, "S", "F" });
    // The string id is read as 9, and a null fullname gives an empty string.
    expectParses<StudentOption>(R"({"id":"9","fullname":null})", { 9, "" });
    expectParses<DescriptiveValue>(R"({"value":"A","label":"عالی"})", { "A", QStringLiteral("عالی") });
}

TEST(SharedModels, CatGradeMaximum)
{
    // The maximum is 20 when max is missing, null, or a string that is no number. A number, or a
    // numeric string such as "15", is taken as given.
    expectParses<CatGrade>(R"({"cgid":1,"name":"کتبی"})", { 1, QStringLiteral("کتبی"), 20 });
    expectParses<CatGrade>(R"({"max":100})", { 0, "", 100 });
    expectParses<CatGrade>(R"({"max":"15"})", { 0, "", 15 });
    expectParses<CatGrade>(R"({"max":null})", { 0, "", 20 });
    expectParses<CatGrade>(R"({"max":"abc"})", { 0, "", 20 });
}

TEST(GradeModels, SummaryNullables)
{
    struct Case {
        const char *json;
        std::optional<double> avgAll;
        std::optional<qint64> rank;
    };
    // avg_all takes a number or a numeric string and otherwise stays empty. rank stays empty only
    // when missing or null; any other value that is no number becomes 0, and the real 2.5 rounds
    // to 3.
    const Case cases[] = {
        { R"({})", std::nullopt, std::nullopt },
        { R"({"avg_all":null,"rank":null})", std::nullopt, std::nullopt },
        { R"({"avg_all":17.25,"rank":3})", 17.25, 3 },
        { R"({"avg_all":"16.5","rank":"2"})", 16.5, 2 },
        { R"({"avg_all":"n/a","rank":"first"})", std::nullopt, 0 }, // a rank that is no number is 0
        { R"({"avg_all":"","rank":2.5})", std::nullopt, 3 },
        { R"({"avg_all":true,"rank":false})", std::nullopt, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const GradeSummary summary = GradeSummary::fromJson(json(c.json));
        EXPECT_EQ(summary.avgAll, c.avgAll);
        EXPECT_EQ(summary.rank, c.rank);
        // rankValue and avgAllValue are valid exactly when their optional holds a value.
        EXPECT_EQ(summary.rankValue().isValid(), c.rank.has_value());
        EXPECT_EQ(summary.avgAllValue().isValid(), c.avgAll.has_value());
    }
}

TEST(GradeModels, PlainRealsFallBackToZero)
{
    // Plain real members such as MonthPoint::avg and TopStudent::avg fall back to 0.0 on null,
    // while CourseSummary::avg is optional and stays empty.
    EXPECT_EQ(MonthPoint::fromJson(json(R"({"month_name":"مهر","avg":null,"count":2})")).avg, 0.0);
    EXPECT_EQ(TopStudent::fromJson(json(R"({"avg":null})")).avg, 0.0);
    // The string "18.5" is read as a number, and "YES" counts as true regardless of case.
    EXPECT_EQ(TopStudent::fromJson(json(R"({"avg":"18.5","is_me":"YES"})")).avg, 18.5);
    EXPECT_TRUE(TopStudent::fromJson(json(R"({"is_me":"YES"})")).isMe);
    EXPECT_FALSE(CourseSummary::fromJson(json(R"({"avg":null})")).avg.has_value());
    EXPECT_EQ(CourseSummary::fromJson(json(R"({"avg":19})")).avg, 19.0);
}

TEST(GradeModels, StudentReport)
{
    // The reply mixes the ways values arrive: a null avg_month, a string avg "19", is_me given as
    // 1, unit as "3", an empty course status, and show_average_rank as "1".
    const StudentGradesData data = StudentGradesData::fromJson(json(R"({
        "monthly_chart": [{"month_name":"مهر","avg":17.5,"count":3}, 5, "x", {"month_name":"آبان"}],
        "summary": {"avg_all":17.1,"avg_month":null,"rank":2,"class_size":30,
                    "top_students":[{"rank":1,"name":"A","avg":19.5,"is_me":false},{"rank":2,"name":"B","avg":"19","is_me":1}],
                    "status":{"key":"good","label":"خوب","color":"green","value":1}},
        "courses": [{"gdid":7,"dars_name":"ریاضی","teacher_name":"T","unit":"3","avg":null,"grade_count":4,"status":{}}],
        "grades": [{"dars_name":"ریاضی","cat_name":"کتبی","display":"18","date":"1403/07/10","month_name":"مهر","note":"n"}],
        "options": {"show_average_rank": "1", "show_top_students": true}
    })"));
    ASSERT_EQ(data.monthlyChart.size(), 2); // elements that are not objects are dropped
    EXPECT_EQ(data.monthlyChart[0].count, 3);
    EXPECT_EQ(data.monthlyChart[1].monthName, QStringLiteral("آبان"));
    EXPECT_EQ(data.summary.avgAll, 17.1);
    EXPECT_FALSE(data.summary.avgMonth.has_value());
    EXPECT_EQ(data.summary.classSize, 30);
    ASSERT_EQ(data.summary.topStudents.size(), 2);
    EXPECT_TRUE(data.summary.topStudents[1].isMe);
    EXPECT_EQ(data.summary.topStudents[1].avg, 19.0);
    EXPECT_EQ(data.summary.status.color, "green");
    ASSERT_EQ(data.courses.size(), 1);
    EXPECT_EQ(data.courses[0].unit, 3);
    EXPECT_FALSE(data.courses[0].avg.has_value());
    // The course's empty status object falls back to grey.
    EXPECT_EQ(data.courses[0].status.color, "grey");
    ASSERT_EQ(data.grades.size(), 1);
    // A grade that sends no colour is grey.
    EXPECT_EQ(data.grades[0].color, "grey");
    EXPECT_EQ(data.grades[0].catName, QStringLiteral("کتبی"));
    EXPECT_TRUE(data.showAverageRank);
    EXPECT_TRUE(data.showTopStudents);
}

TEST(GradeModels, StudentReportWithoutParts)
{
    // None of these replies has usable options, summary, courses or grades, including top-level
    // values that are not objects at all, so every part falls back to its default.
    for (const char *text : { R"({})", R"({"options":null,"summary":[],"courses":{}})", R"({"options":"show","grades":"x"})", "[]", "null", "7" }) {
        SCOPED_TRACE(text);
        const StudentGradesData data = StudentGradesData::fromJson(json(text));
        EXPECT_FALSE(data.showAverageRank);
        EXPECT_FALSE(data.showTopStudents);
        EXPECT_TRUE(data.courses.isEmpty());
        EXPECT_TRUE(data.grades.isEmpty());
        EXPECT_FALSE(data.summary.rank.has_value());
        EXPECT_EQ(data.summary.status.color, "grey");
    }
}

TEST(GradeModels, CourseDetailAndTeacherGroup)
{
    // avg "15.75" is read as a number, and a grade's explicit colour is kept instead of the grey
    // default.
    const CourseDetailData detail
        = CourseDetailData::fromJson(json(R"({"course":{"gdid":4,"avg":"15.75"},"monthly_chart":[{"avg":15}],"grades":[{"display":"غ","color":"red"}]})"));
    EXPECT_EQ(detail.course.gdid, 4);
    EXPECT_EQ(detail.course.avg, 15.75);
    EXPECT_EQ(detail.grades[0].display, QStringLiteral("غ"));
    EXPECT_EQ(detail.grades[0].color, "red");

    // is_descriptive "true" counts as true and can_send_sms 0 as false; the catgrade without max
    // gets 20.
    const TeacherGroupData group = TeacherGroupData::fromJson(json(R"({
        "group":{"gdid":3,"dars_name":"علوم"},
        "students":[{"id":1,"fullname":"A","father_name":"B"}],
        "catgrades":[{"cgid":2,"name":"شفاهی","max":10},{"cgid":3}],
        "is_descriptive":"true","can_send_sms":0,
        "descriptive_values":[{"value":"1","label":"خیلی خوب"}]})"));
    EXPECT_EQ(group.group.gdid, 3);
    EXPECT_EQ(group.students[0].fatherName, "B");
    EXPECT_EQ(group.catgrades[0].max, 10);
    EXPECT_EQ(group.catgrades[1].max, 20);
    EXPECT_TRUE(group.isDescriptive);
    EXPECT_FALSE(group.canSendSms);
    EXPECT_EQ(group.descriptiveValues[0].label, QStringLiteral("خیلی خوب"));

    // With no colour in the reply, the record gets grey in its fourth member.
    expectParses<RecentGrade>(R"({"student_name":"A","display":"19","cat_name":"C","date":"d","note":""})", { "A", "19", "C", "grey", "d", "" });
}

TEST(GradeModels, ClassSheet)
{
    // total_grades "2" becomes 2, and a null avg stays empty; a grade without a colour is grey.
    const ClassSheetData sheet = ClassSheetData::fromJson(
        json(R"({"students":[{"id":5,"fullname":"A","avg":null,"total_grades":"2","grades":[{"display":"18","color":"green"},{"note":"x"}]}]})"));
    // No group in the reply: a group of defaults.
    EXPECT_EQ(sheet.group.gdid, 0);
    EXPECT_EQ(sheet.group.darsName, "");
    ASSERT_EQ(sheet.students.size(), 1);
    EXPECT_FALSE(sheet.students[0].avg.has_value());
    EXPECT_EQ(sheet.students[0].totalGrades, 2);
    EXPECT_EQ(sheet.students[0].status.color, "grey");
    ASSERT_EQ(sheet.students[0].grades.size(), 2);
    EXPECT_EQ(sheet.students[0].grades[1].color, "grey");
    EXPECT_EQ(sheet.students[0].grades[1].note, "x");
}

TEST(GradeModels, SavedLists)
{
    // group_id is kept as text, so the number 123 becomes "123", while count "4" is read as the
    // number 4.
    expectParses<GradeBatch>(R"({"group_id":123,"dars_name":"D","class_name":"C","cat_name":"K","count":"4","created_at":"1403/07/01","created_time":"10:20"})",
        { "123", "D", "C", "K", 4, "1403/07/01", "10:20" });

    const BatchDetailData withBatch = BatchDetailData::fromJson(json(
        R"({"batch":{"group_id":"g-1","gdid":"8","cgid":2.5},"items":[{"id":1,"student_name":"A","value":"18.5","note":null}],"catgrades":[{"cgid":3}]})"));
    // The string gdid is read as 8, and the real cgid 2.5 is rounded to 3. A null note becomes
    // empty, and a catgrade without max gets 20.
    EXPECT_EQ(withBatch.groupId, "g-1");
    EXPECT_EQ(withBatch.gdid, 8);
    EXPECT_EQ(withBatch.cgid, 3);
    ASSERT_EQ(withBatch.items.size(), 1);
    EXPECT_EQ(withBatch.items[0].value, "18.5");
    EXPECT_EQ(withBatch.items[0].note, "");
    EXPECT_EQ(withBatch.catgrades[0].max, 20);

    // Without `batch` the list's members are defaults, and the items still parse.
    const BatchDetailData without = BatchDetailData::fromJson(json(R"({"items":[{"id":2},{"id":3}]})"));
    EXPECT_EQ(without.groupId, "");
    EXPECT_EQ(without.gdid, 0);
    EXPECT_EQ(without.cgid, 0);
    EXPECT_EQ(without.items.size(), 2);
}

TEST(GradeModels, StudentCourseGrades)
{
    // is_descriptive "no" counts as false, and a null descriptive_values gives an empty list. The
    // item sends no colour, so it is grey.
    const StudentCourseGrades grades = StudentCourseGrades::fromJson(json(R"({
        "student":{"fullname":"A","avg":"17","status":{"label":"L","color":"teal"}},
        "group":{"gdid":6},
        "items":[{"id":11,"value":"18","display":"۱۸","note":"n","cgid":2,"cat_name":"C","date":"1403/08/01"}],
        "catgrades":[{"cgid":2,"name":"C","max":20}],
        "is_descriptive":"no",
        "descriptive_values":null})"));
    EXPECT_EQ(grades.fullname, "A");
    EXPECT_EQ(grades.avg, 17.0);
    EXPECT_EQ(grades.status.color, "teal");
    EXPECT_EQ(grades.group.gdid, 6);
    ASSERT_EQ(grades.items.size(), 1);
    EXPECT_EQ(grades.items[0], (EditableGrade { 11, "18", QStringLiteral("۱۸"), "grey", "n", 2, "C", "1403/08/01" }));
    EXPECT_FALSE(grades.isDescriptive);
    EXPECT_TRUE(grades.descriptiveValues.isEmpty());

    // A student given as a string instead of an object leaves fullname empty, avg empty and status
    // grey.
    const StudentCourseGrades empty = StudentCourseGrades::fromJson(json(R"({"student":"A"})"));
    EXPECT_EQ(empty.fullname, "");
    EXPECT_FALSE(empty.avg.has_value());
    EXPECT_EQ(empty.status.color, "grey");
}

// What the server writes reaches the records without its bidi controls: a
// grade cannot be made to read backwards, nor a course name to reverse what
// follows it on the row.
TEST(GradeModels, ServerTextLosesItsBidiControls)
{
    // Controls at the start, at the end or between the other characters of a value are removed,
    // and the remaining characters are kept in their order.
    const GradeItem grade
        = GradeItem::fromJson(json("{\"display\":\"\u202E02/91\",\"dars_name\":\"\u0631\u06CC\u0627\u0636\u06CC\u202E\",\"note\":\"\u2069x\"}"));
    EXPECT_EQ(grade.display, QStringLiteral("02/91"));
    EXPECT_EQ(grade.darsName, QStringLiteral("ریاضی"));
    EXPECT_EQ(grade.note, QStringLiteral("x"));
}
