/*
 * Parses the shared records, each from one Reader built on its JSON. The aggregates are filled
 * with designated initializers, whose fields must appear in declaration order. GroupsBundle parses
 * two arrays with listOf: a member that is not an array gives an empty list, and non-object
 * elements are dropped.
 */
#include "models/shared.h"

#include "models/reader.h"

namespace velk
{

StatusInfo StatusInfo::fromJson(const Json &json)
{
    const Reader r(json);
    // The grey fallback repeats the member's default; value reads as 0 when missing.
    return { .key = r.str("key"), .label = r.str("label"), .color = r.str("color", QStringLiteral("grey")), .value = r.integer("value") };
}

GroupOption GroupOption::fromJson(const Json &json)
{
    const Reader r(json);
    return { .gdid = r.integer("gdid"),
        .darsName = r.str("dars_name"),
        .className = r.str("class_name"),
        .teacherName = r.str("teacher_name"),
        .classId = r.integer("class_id") };
}

ClassOption ClassOption::fromJson(const Json &json)
{
    const Reader r(json);
    return { .classId = r.integer("class_id"), .className = r.str("class_name") };
}

StudentRow StudentRow::fromJson(const Json &json)
{
    const Reader r(json);
    return { .id = r.integer("id"), .fullname = r.str("fullname"), .fatherName = r.str("father_name") };
}

StudentOption StudentOption::fromJson(const Json &json)
{
    const Reader r(json);
    return { .id = r.integer("id"), .fullname = r.str("fullname") };
}

GroupsBundle GroupsBundle::fromJson(const Json &data)
{
    // Positional aggregate init: classes first, then groups, in the struct's order; swapping the
    // members would swap the lists.
    return { listOf<ClassOption>(J::at(data, "classes")), listOf<GroupOption>(J::at(data, "groups")) };
}

} // namespace velk
