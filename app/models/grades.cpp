/*
 * Builds the grade records from server JSON. Each fromJson wraps its object in a Reader and fills
 * the record with designated initialisers, so members must be listed in their declaration order.
 * Nested objects go through record<T>, and arrays go through list<T>. sub reads a nested object
 * whose fields are lifted into the parent record rather than kept as a record of their own.
 * Nullable numbers are read with optionalReal or optionalInteger, and the *Value accessors turn
 * them into the QVariant that the QML properties expose.
 */
#include "models/grades.h"

#include "models/reader.h"

namespace velk
{

CatGrade CatGrade::fromJson(const Json &json)
{
    const Reader r(json);
    // The fallback 20 equals CatGrade's member initialiser, so a parsed category without max and a
    // default-constructed one both have max 20.
    return { .cgid = r.integer("cgid"), .name = r.str("name"), .max = r.integer("max", 20) };
}

DescriptiveValue DescriptiveValue::fromJson(const Json &json)
{
    const Reader r(json);
    return { .value = r.str("value"), .label = r.str("label") };
}

TopStudent TopStudent::fromJson(const Json &json)
{
    const Reader r(json);
    return { .rank = r.integer("rank"), .name = r.str("name"), .avg = r.real("avg"), .isMe = r.flag("is_me") };
}

MonthPoint MonthPoint::fromJson(const Json &json)
{
    const Reader r(json);
    return { .monthName = r.str("month_name"), .avg = r.real("avg"), .count = r.integer("count") };
}

// Backs the QML avgAll property: the optional goes through optionalToVariant, so an absent average
// is not shown to QML as 0.
QVariant GradeSummary::avgAllValue() const
{
    return optionalToVariant(avgAll);
}

QVariant GradeSummary::avgMonthValue() const
{
    return optionalToVariant(avgMonth);
}

// Same conversion for rank; classSize is a plain integer and needs none.
QVariant GradeSummary::rankValue() const
{
    return optionalToVariant(rank);
}

GradeSummary GradeSummary::fromJson(const Json &json)
{
    const Reader r(json);
    // When absent, avg_all, avg_month and rank stay empty optionals, while class_size falls to 0,
    // so a missing rank and a missing class size look different to QML.
    return { .avgAll = r.optionalReal("avg_all"),
        .avgMonth = r.optionalReal("avg_month"),
        .rank = r.optionalInteger("rank"),
        .classSize = r.integer("class_size"),
        .topStudents = r.list<TopStudent>("top_students"),
        .status = r.record<StatusInfo>("status") };
}

QVariant CourseSummary::avgValue() const
{
    return optionalToVariant(avg);
}

CourseSummary CourseSummary::fromJson(const Json &json)
{
    const Reader r(json);
    return { .gdid = r.integer("gdid"),
        .darsName = r.str("dars_name"),
        .teacherName = r.str("teacher_name"),
        .unit = r.integer("unit"),
        .avg = r.optionalReal("avg"),
        .gradeCount = r.integer("grade_count"),
        .status = r.record<StatusInfo>("status") };
}

GradeItem GradeItem::fromJson(const Json &json)
{
    const Reader r(json);
    // color falls back to grey, the same as the member initialiser; RecentGrade, SheetGrade and
    // EditableGrade use the same fallback.
    return { .darsName = r.str("dars_name"),
        .catName = r.str("cat_name"),
        .display = r.str("display"),
        .color = r.str("color", QStringLiteral("grey")),
        .date = r.str("date"),
        .monthName = r.str("month_name"),
        .note = r.str("note") };
}

StudentGradesData StudentGradesData::fromJson(const Json &json)
{
    const Reader r(json);
    // The two flags live in a nested options object. They are copied up into showAverageRank and
    // showTopStudents, and the options object itself is not kept.
    const Reader options = r.sub("options");
    return { .monthlyChart = r.list<MonthPoint>("monthly_chart"),
        .summary = r.record<GradeSummary>("summary"),
        .courses = r.list<CourseSummary>("courses"),
        .grades = r.list<GradeItem>("grades"),
        .showAverageRank = options.flag("show_average_rank"),
        .showTopStudents = options.flag("show_top_students") };
}

CourseDetailData CourseDetailData::fromJson(const Json &json)
{
    const Reader r(json);
    return { .course = r.record<CourseSummary>("course"), .monthlyChart = r.list<MonthPoint>("monthly_chart"), .grades = r.list<GradeItem>("grades") };
}

TeacherGroupData TeacherGroupData::fromJson(const Json &json)
{
    const Reader r(json);
    return { .group = r.record<GroupOption>("group"),
        .students = r.list<StudentRow>("students"),
        .catgrades = r.list<CatGrade>("catgrades"),
        .isDescriptive = r.flag("is_descriptive"),
        .canSendSms = r.flag("can_send_sms"),
        .descriptiveValues = r.list<DescriptiveValue>("descriptive_values") };
}

RecentGrade RecentGrade::fromJson(const Json &json)
{
    const Reader r(json);
    return { .studentName = r.str("student_name"),
        .display = r.str("display"),
        .catName = r.str("cat_name"),
        .color = r.str("color", QStringLiteral("grey")),
        .date = r.str("date"),
        .note = r.str("note") };
}

SheetGrade SheetGrade::fromJson(const Json &json)
{
    const Reader r(json);
    return { .display = r.str("display"), .color = r.str("color", QStringLiteral("grey")), .date = r.str("date"), .note = r.str("note") };
}

QVariant SheetStudent::avgValue() const
{
    return optionalToVariant(avg);
}

SheetStudent SheetStudent::fromJson(const Json &json)
{
    const Reader r(json);
    // total_grades is read on its own, and nothing here ties totalGrades to the length of grades,
    // so the two can differ.
    return { .id = r.integer("id"),
        .fullname = r.str("fullname"),
        .avg = r.optionalReal("avg"),
        .status = r.record<StatusInfo>("status"),
        .totalGrades = r.integer("total_grades"),
        .grades = r.list<SheetGrade>("grades") };
}

ClassSheetData ClassSheetData::fromJson(const Json &json)
{
    const Reader r(json);
    return { .group = r.record<GroupOption>("group"), .students = r.list<SheetStudent>("students") };
}

GradeBatch GradeBatch::fromJson(const Json &json)
{
    const Reader r(json);
    // group_id is read as a string, while gdid and cgid elsewhere are integers.
    return { .groupId = r.str("group_id"),
        .darsName = r.str("dars_name"),
        .className = r.str("class_name"),
        .catName = r.str("cat_name"),
        .count = r.integer("count"),
        .createdAt = r.str("created_at"),
        .createdTime = r.str("created_time") };
}

BatchGrade BatchGrade::fromJson(const Json &json)
{
    const Reader r(json);
    return { .id = r.integer("id"), .studentName = r.str("student_name"), .value = r.str("value"), .note = r.str("note") };
}

BatchDetailData BatchDetailData::fromJson(const Json &json)
{
    const Reader r(json);
    // group_id, gdid and cgid come from the nested batch object, while items and catgrades come
    // from the top level. For {"batch": {"gdid": 4, "cgid": 2}, "items": []} the result has gdid
    // 4, cgid 2, an empty groupId and no items.
    const Reader batch = r.sub("batch");
    return { .groupId = batch.str("group_id"),
        .gdid = batch.integer("gdid"),
        .cgid = batch.integer("cgid"),
        .items = r.list<BatchGrade>("items"),
        .catgrades = r.list<CatGrade>("catgrades") };
}

EditableGrade EditableGrade::fromJson(const Json &json)
{
    const Reader r(json);
    return { .id = r.integer("id"),
        .value = r.str("value"),
        .display = r.str("display"),
        .color = r.str("color", QStringLiteral("grey")),
        .note = r.str("note"),
        .cgid = r.integer("cgid"),
        .catName = r.str("cat_name"),
        .date = r.str("date") };
}

QVariant StudentCourseGrades::avgValue() const
{
    return optionalToVariant(avg);
}

StudentCourseGrades StudentCourseGrades::fromJson(const Json &json)
{
    const Reader r(json);
    // fullname, avg and status come from the nested student object, and group, items, catgrades
    // and the descriptive fields come from the top level. A fullname key at the top level is
    // therefore ignored.
    const Reader student = r.sub("student");
    return { .fullname = student.str("fullname"),
        .avg = student.optionalReal("avg"),
        .status = student.record<StatusInfo>("status"),
        .group = r.record<GroupOption>("group"),
        .items = r.list<EditableGrade>("items"),
        .catgrades = r.list<CatGrade>("catgrades"),
        .isDescriptive = r.flag("is_descriptive"),
        .descriptiveValues = r.list<DescriptiveValue>("descriptive_values") };
}

} // namespace velk
