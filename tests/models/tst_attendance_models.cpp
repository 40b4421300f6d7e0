/*
 * Checks how attendance and disciplinary records are built from server JSON by their fromJson
 * functions. The cases pin down the parsing rules. Numbers may come as strings, and a real in an
 * integer member is rounded. Elements of a list that are not objects are dropped. Missing or
 * wrongly typed members fall back to defaults, and a missing status becomes an empty grey status
 * of value 0. expectParses compares a whole record parsed from text with an expected one.
 */
#include "models/attendance.h"
#include "models/disciplinary.h"

#include "modeltest.h"

using namespace velk;
using velk::test::expectParses;
using velk::test::json;

TEST(AttendanceModels, RollCall)
{
    // The middle element [1] is not an object and is dropped, leaving two students. The string id
    // "2" is read as 2, and the string "True" counts as true.
    const TeacherAttendanceData data = TeacherAttendanceData::fromJson(json(R"({
        "students":[{"id":1,"fullname":"A","father_name":"F"},[1],{"id":"2","fullname":"B"}],
        "statuses":[{"key":"present","label":"حاضر","color":"green","value":1},{"key":"absent","label":"غایب","color":"red","value":2}],
        "auto_disciplinary":"True"})"));
    ASSERT_EQ(data.students.size(), 2);
    EXPECT_EQ(data.students[1].id, 2);
    ASSERT_EQ(data.statuses.size(), 2);
    EXPECT_EQ(data.statuses[1].value, 2); // the server's order is kept
    EXPECT_TRUE(data.autoDisciplinary);

    // With no statuses and no flag in the reply, statuses stay empty and the auto-disciplinary
    // flag is false.
    const TeacherAttendanceData bare = TeacherAttendanceData::fromJson(json(R"({"students":[]})"));
    EXPECT_TRUE(bare.statuses.isEmpty());
    EXPECT_FALSE(bare.autoDisciplinary);
}

TEST(AttendanceModels, Sessions)
{
    // atd_id comes from a string, and late 1.6 is rounded to 2. A null atd_id gives a session made
    // entirely of defaults.
    expectParses<AttendanceSession>(R"({"atd_id":"41","date":"1403/07/02","time":"08:00","absent":2,"late":1.6})", { 41, "1403/07/02", "08:00", 2, 2 });
    expectParses<AttendanceSession>(R"({"atd_id":null})", {});

    const SessionDetailData detail = SessionDetailData::fromJson(json(R"({
        "session":{"date":"1403/07/02","time":"08:00","dars_name":"ریاضی","class_name":"701"},
        "items":[{"sid":5,"student_name":"A","status":{"key":"late","label":"تاخیر","color":"orange","value":3},"description":"دیر"},{"sid":6}],
        "statuses":[{"value":1}]})"));
    EXPECT_EQ(detail.darsName, QStringLiteral("ریاضی"));
    EXPECT_EQ(detail.className, "701");
    ASSERT_EQ(detail.items.size(), 2);
    EXPECT_EQ(detail.items[0].status.value, 3);
    EXPECT_EQ(detail.items[0].description, QStringLiteral("دیر"));
    // A student without a status: empty key and label, grey, value 0.
    EXPECT_EQ(detail.items[1].status, (StatusInfo { "", "", "grey", 0 }));
    EXPECT_EQ(detail.statuses.size(), 1);

    // Without `session` the session's texts are empty; items and statuses still parse.
    const SessionDetailData noSession = SessionDetailData::fromJson(json(R"({"session":"x","items":[{"sid":1}],"statuses":[{},{}]})"));
    // Here session is the string "x" rather than an object, so it counts as absent.
    EXPECT_EQ(noSession.date, "");
    EXPECT_EQ(noSession.time, "");
    EXPECT_EQ(noSession.darsName, "");
    EXPECT_EQ(noSession.items.size(), 1);
    EXPECT_EQ(noSession.statuses.size(), 2);
}

TEST(AttendanceModels, StudentRecord)
{
    const StudentAttendanceData data = StudentAttendanceData::fromJson(json(R"({
        "items":[{"dars_name":"علوم","status":{"key":"absent","value":2,"color":"red"},"time":"09:00","date":"1403/07/03","description":""}],
        "courses":[{"gdid":3,"dars_name":"علوم"},{"gdid":"x"}],
        "summary":{"present":10,"absent":"2","late":1}})"));
    ASSERT_EQ(data.items.size(), 1);
    EXPECT_EQ(data.items[0].status.value, 2);
    // A gdid that is no number gives 0, and a missing dars_name gives an empty name; the course is
    // still kept.
    EXPECT_EQ(data.courses, (QList<CourseFilter> { { 3, QStringLiteral("علوم") }, { 0, "" } }));
    // The summary's absent arrives as the string "2" and is read as the number 2.
    EXPECT_EQ(data.summary, (AttendanceSummary { 10, 2, 1, 0 })); // no `excused`: 0

    // An empty object gives no items and a summary of all zeros.
    const StudentAttendanceData empty = StudentAttendanceData::fromJson(json("{}"));
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(empty.summary, AttendanceSummary {});
}

TEST(DisciplinaryModels, CanEdit)
{
    struct Case {
        const char *json;
        bool canEdit;
    };
    // True comes only from JSON true, the integer 1, the string "1", or "yes" in any letter case.
    // The integer 2, the real 1.0, null, other words and a missing member all give false.
    const Case cases[] = {
        { R"({"can_edit":true})", true },
        { R"({"can_edit":"yes"})", true },
        { R"({"can_edit":"YeS"})", true },
        { R"({"can_edit":1})", true },
        { R"({"can_edit":"1"})", true },
        { R"({"can_edit":"no"})", false },
        { R"({"can_edit":2})", false },
        { R"({"can_edit":1.0})", false },
        { R"({"can_edit":null})", false },
        { R"({})", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisciplinaryItem::fromJson(json(c.json)).canEdit, c.canEdit) << c.json;
}

TEST(DisciplinaryModels, Records)
{
    // student_id arrives as a string and is read as 12; the other members are copied as given.
    expectParses<DisciplinaryItem>(R"({"id":3,"student_id":"12","student_name":"A","title":"T","description":"D","cause_id":4,
                                       "cause_name":"C","teacher_name":"M","date":"1403/07/05","can_edit":false})",
        { 3, 12, "A", "T", "D", 4, "C", "M", "1403/07/05", false });
    expectParses<CauseOption>(R"({"id":"7","name":"تاخیر"})", { 7, QStringLiteral("تاخیر") });
    // A real id is rounded, so 7.6 gives 8. The string "7.6" is not read as a number and gives 0,
    // while the string "7" above gives 7.
    expectParses<CauseOption>(R"({"id":7.6})", { 8, "" });
    expectParses<CauseOption>(R"({"id":"7.6"})", { 0, "" });
    expectParses<DisciplinarySummary>(R"({"total":5,"last_month":"2"})", { 5, 2 });
    // Only the snake_case key last_month is read, so lastMonth leaves the count at 0.
    expectParses<DisciplinarySummary>(R"({"lastMonth":2})", { 0, 0 });
}
