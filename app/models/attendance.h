#pragma once

#include "models/shared.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

// The records of the attendance replies. Statuses are `StatusInfo`: their
// `value` is what the roll call sends back as a student's status.

/// A group's roll call: its students and the statuses offered for each, in the server's order.
struct TeacherAttendanceData {
    Q_GADGET
    QML_VALUE_TYPE(teacherAttendanceData)
    Q_PROPERTY(QList<velk::StudentRow> students MEMBER students CONSTANT)
    Q_PROPERTY(QList<velk::StatusInfo> statuses MEMBER statuses CONSTANT)
    Q_PROPERTY(bool autoDisciplinary MEMBER autoDisciplinary CONSTANT)
public:
    QList<StudentRow> students;
    QList<StatusInfo> statuses;
    bool autoDisciplinary = false; // absences and lateness also record disciplinary cases

    static TeacherAttendanceData fromJson(const Json &json);
    bool operator==(const TeacherAttendanceData &) const = default;
};

/// A recorded roll-call session.
struct AttendanceSession {
    Q_GADGET
    QML_VALUE_TYPE(attendanceSession)
    Q_PROPERTY(qint64 atdId MEMBER atdId CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(qint64 absent MEMBER absent CONSTANT)
    Q_PROPERTY(qint64 late MEMBER late CONSTANT)
public:
    /// The id of one recorded attendance session.
    qint64 atdId = 0;
    QString date;
    QString time;
    qint64 absent = 0;
    qint64 late = 0;

    static AttendanceSession fromJson(const Json &json);
    bool operator==(const AttendanceSession &) const = default;
};

/// A student of a recorded session; `sid` goes back as `student_id`.
struct SessionStudent {
    Q_GADGET
    QML_VALUE_TYPE(sessionStudent)
    Q_PROPERTY(qint64 sid MEMBER sid CONSTANT)
    Q_PROPERTY(QString studentName MEMBER studentName CONSTANT)
    Q_PROPERTY(velk::StatusInfo status MEMBER status CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
public:
    qint64 sid = 0;
    QString studentName;
    StatusInfo status;
    QString description;

    static SessionStudent fromJson(const Json &json);
    bool operator==(const SessionStudent &) const = default;
};

/// One recorded session in detail; its own members come from `session`.
struct SessionDetailData {
    Q_GADGET
    QML_VALUE_TYPE(sessionDetailData)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
    Q_PROPERTY(QString className MEMBER className CONSTANT)
    Q_PROPERTY(QList<velk::SessionStudent> items MEMBER items CONSTANT)
    Q_PROPERTY(QList<velk::StatusInfo> statuses MEMBER statuses CONSTANT)
public:
    QString date;
    QString time;
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;
    QString className;
    QList<SessionStudent> items;
    QList<StatusInfo> statuses;

    static SessionDetailData fromJson(const Json &json);
    bool operator==(const SessionDetailData &) const = default;
};

/// Counts of a student's attendance records by status.
struct AttendanceSummary {
    Q_GADGET
    QML_VALUE_TYPE(attendanceSummary)
    Q_PROPERTY(qint64 present MEMBER present CONSTANT)
    Q_PROPERTY(qint64 absent MEMBER absent CONSTANT)
    Q_PROPERTY(qint64 late MEMBER late CONSTANT)
    Q_PROPERTY(qint64 excused MEMBER excused CONSTANT)
public:
    qint64 present = 0;
    qint64 absent = 0;
    qint64 late = 0;
    qint64 excused = 0;

    static AttendanceSummary fromJson(const Json &json);
    bool operator==(const AttendanceSummary &) const = default;
};

struct AttendanceItem {
    Q_GADGET
    QML_VALUE_TYPE(attendanceItem)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
    Q_PROPERTY(velk::StatusInfo status MEMBER status CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
public:
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;
    StatusInfo status;
    QString time;
    QString date;
    QString description;

    static AttendanceItem fromJson(const Json &json);
    bool operator==(const AttendanceItem &) const = default;
};

/// One choice of a course filter; `gdid` 0 stands for all courses.
struct CourseFilter {
    Q_GADGET
    QML_VALUE_TYPE(courseFilter)
    Q_PROPERTY(qint64 gdid MEMBER gdid CONSTANT)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
public:
    /// The teaching group's id: one course taught to one class.
    qint64 gdid = 0;
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;

    static CourseFilter fromJson(const Json &json);
    bool operator==(const CourseFilter &) const = default;
};

/// A student's attendance record.
struct StudentAttendanceData {
    Q_GADGET
    QML_VALUE_TYPE(studentAttendanceData)
    Q_PROPERTY(QList<velk::AttendanceItem> items MEMBER items CONSTANT)
    Q_PROPERTY(QList<velk::CourseFilter> courses MEMBER courses CONSTANT)
    Q_PROPERTY(velk::AttendanceSummary summary MEMBER summary CONSTANT)
public:
    QList<AttendanceItem> items;
    QList<CourseFilter> courses;
    AttendanceSummary summary;

    static StudentAttendanceData fromJson(const Json &json);
    bool operator==(const StudentAttendanceData &) const = default;
};

} // namespace velk
