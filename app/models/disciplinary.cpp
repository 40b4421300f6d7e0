/*
 * Turns server JSON for disciplinary cases, cause options and a student's case counts into the
 * records declared in disciplinary.h. Each record is read through a Reader over its object.
 */
#include "models/disciplinary.h"

#include "models/reader.h"

namespace velk
{

DisciplinaryItem DisciplinaryItem::fromJson(const Json &json)
{
    const Reader r(json);
    // Server keys are snake_case and map one to one onto the camelCase members. No value is
    // converted beyond the Reader's own typing.
    return { .id = r.integer("id"),
        .studentId = r.integer("student_id"),
        .studentName = r.str("student_name"),
        .title = r.str("title"),
        .description = r.str("description"),
        .causeId = r.integer("cause_id"),
        .causeName = r.str("cause_name"),
        .teacherName = r.str("teacher_name"),
        .date = r.str("date"),
        .canEdit = r.flag("can_edit") };
}

CauseOption CauseOption::fromJson(const Json &json)
{
    const Reader r(json);
    return { .id = r.integer("id"), .name = r.str("name") };
}

DisciplinarySummary DisciplinarySummary::fromJson(const Json &json)
{
    const Reader r(json);
    return { .total = r.integer("total"), .lastMonth = r.integer("last_month") };
}

} // namespace velk
