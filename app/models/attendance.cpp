/*
 * Turns the attendance replies' JSON objects into the value records declared in attendance.h, one
 * fromJson per record. Each wraps its object in a Reader and reads the server's snake_case keys
 * into camelCase members; nested records and lists are read with the Reader's record and list
 * helpers, named by their element type.
 */
#include "models/attendance.h"

#include "models/reader.h"

namespace velk
{

TeacherAttendanceData TeacherAttendanceData::fromJson(const Json &json)
{
    const Reader r(json);
    // Designated initializers must follow the members' declaration order in the header, so
    // reordering a struct's fields means reordering these lists too.
    return { .students = r.list<StudentRow>("students"), .statuses = r.list<StatusInfo>("statuses"), .autoDisciplinary = r.flag("auto_disciplinary") };
}

AttendanceSession AttendanceSession::fromJson(const Json &json)
{
    const Reader r(json);
    return { .atdId = r.integer("atd_id"), .date = r.str("date"), .time = r.str("time"), .absent = r.integer("absent"), .late = r.integer("late") };
}

SessionStudent SessionStudent::fromJson(const Json &json)
{
    const Reader r(json);
    return { .sid = r.integer("sid"), .studentName = r.str("student_name"), .status = r.record<StatusInfo>("status"), .description = r.str("description") };
}

SessionDetailData SessionDetailData::fromJson(const Json &json)
{
    const Reader r(json);
    // Date, time and the course and class names sit in the nested session object, while items and
    // statuses are read from the top level of the reply.
    const Reader session = r.sub("session");
    return { .date = session.str("date"),
        .time = session.str("time"),
        .darsName = session.str("dars_name"),
        .className = session.str("class_name"),
        .items = r.list<SessionStudent>("items"),
        .statuses = r.list<StatusInfo>("statuses") };
}

AttendanceSummary AttendanceSummary::fromJson(const Json &json)
{
    const Reader r(json);
    return { .present = r.integer("present"), .absent = r.integer("absent"), .late = r.integer("late"), .excused = r.integer("excused") };
}

AttendanceItem AttendanceItem::fromJson(const Json &json)
{
    const Reader r(json);
    return { .darsName = r.str("dars_name"),
        .status = r.record<StatusInfo>("status"),
        .time = r.str("time"),
        .date = r.str("date"),
        .description = r.str("description") };
}

CourseFilter CourseFilter::fromJson(const Json &json)
{
    const Reader r(json);
    return { .gdid = r.integer("gdid"), .darsName = r.str("dars_name") };
}

StudentAttendanceData StudentAttendanceData::fromJson(const Json &json)
{
    const Reader r(json);
    return { .items = r.list<AttendanceItem>("items"), .courses = r.list<CourseFilter>("courses"), .summary = r.record<AttendanceSummary>("summary") };
}

} // namespace velk
