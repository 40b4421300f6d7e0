#pragma once

#include "core/network/json.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

// The small records that several features share: statuses, teaching
// groups, classes, students and the teacher's groups reply. Each `fromJson`
// never fails: missing, null or oddly typed members take their defaults.

/// A status the server has already judged (an average's status, an attendance status).
struct StatusInfo {
    Q_GADGET
    QML_VALUE_TYPE(statusInfo)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(qint64 value MEMBER value CONSTANT)
public:
    QString key;
    QString label;
    QString color = QStringLiteral("grey");
    qint64 value = 0;

    static StatusInfo fromJson(const Json &json);
    bool operator==(const StatusInfo &) const = default;
};

/// A teaching group: one course of one class.
struct GroupOption {
    Q_GADGET
    QML_VALUE_TYPE(groupOption)
    Q_PROPERTY(qint64 gdid MEMBER gdid CONSTANT)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
    Q_PROPERTY(QString className MEMBER className CONSTANT)
    Q_PROPERTY(QString teacherName MEMBER teacherName CONSTANT)
    Q_PROPERTY(qint64 classId MEMBER classId CONSTANT)
public:
    /// The teaching group's id: one course taught to one class.
    qint64 gdid = 0;
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;
    QString className;
    QString teacherName;
    qint64 classId = 0;

    static GroupOption fromJson(const Json &json);
    bool operator==(const GroupOption &) const = default;
};

struct ClassOption {
    Q_GADGET
    QML_VALUE_TYPE(classOption)
    Q_PROPERTY(qint64 classId MEMBER classId CONSTANT)
    Q_PROPERTY(QString className MEMBER className CONSTANT)
public:
    qint64 classId = 0;
    QString className;

    static ClassOption fromJson(const Json &json);
    bool operator==(const ClassOption &) const = default;
};

/// A student of a teaching group.
struct StudentRow {
    Q_GADGET
    QML_VALUE_TYPE(studentRow)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString fullname MEMBER fullname CONSTANT)
    Q_PROPERTY(QString fatherName MEMBER fatherName CONSTANT)
public:
    qint64 id = 0;
    QString fullname;
    QString fatherName;

    static StudentRow fromJson(const Json &json);
    bool operator==(const StudentRow &) const = default;
};

/// A student of a class.
struct StudentOption {
    Q_GADGET
    QML_VALUE_TYPE(studentOption)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString fullname MEMBER fullname CONSTANT)
public:
    qint64 id = 0;
    QString fullname;

    static StudentOption fromJson(const Json &json);
    bool operator==(const StudentOption &) const = default;
};

/// A teacher's classes and teaching groups: the pickers of the grade,
/// attendance and classroom screens.
struct GroupsBundle {
    Q_GADGET
    QML_VALUE_TYPE(groupsBundle)
    Q_PROPERTY(QList<velk::ClassOption> classes MEMBER classes CONSTANT)
    Q_PROPERTY(QList<velk::GroupOption> groups MEMBER groups CONSTANT)
public:
    QList<ClassOption> classes;
    QList<GroupOption> groups;
    static GroupsBundle fromJson(const Json &data);
};

/// The names each screen knew the bundle by.
using AttendanceGroupsBundle = GroupsBundle;
using TeacherGroupsBundle = GroupsBundle;

} // namespace velk
