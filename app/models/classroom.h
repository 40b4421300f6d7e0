#pragma once

#include "models/attendance.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The kind of a classroom attachment, from the server's `file_type`.
namespace ContentKind
{
Q_NAMESPACE
QML_ELEMENT
enum Value { Image, Video, Audio, Pdf, Doc, Archive, File, None };
Q_ENUM_NS(Value)

/// "image", "video", "audio", "pdf", "doc", "archive" and "file" name their kind
/// (compared exactly); every other text is `None`.
Value fromText(const QString &fileType);
} // namespace ContentKind

/// One published classroom content and its attachment.
struct ClassContent {
    Q_GADGET
    QML_VALUE_TYPE(classContent)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
    Q_PROPERTY(QString className MEMBER className CONSTANT)
    Q_PROPERTY(QString teacherName MEMBER teacherName CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(velk::ContentKind::Value kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString extension MEMBER extension CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool hasFile MEMBER hasFile CONSTANT)
    Q_PROPERTY(bool canDelete MEMBER canDelete CONSTANT)
    Q_PROPERTY(bool isPlayable READ isPlayable CONSTANT)
public:
    qint64 id = 0;
    QString text;
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;
    QString className;
    QString teacherName;
    QString date;
    QString url;
    QString fileName;
    ContentKind::Value kind = ContentKind::None;
    QString extension;
    QString sizeText;
    bool hasFile = false;
    bool canDelete = false;

    bool isPlayable() const { return hasFile && (kind == ContentKind::Image || kind == ContentKind::Video || kind == ContentKind::Audio); }

    static ClassContent fromJson(const Json &json);
    bool operator==(const ClassContent &) const = default;
};

/// A student's classroom: the contents and the courses of the course filter.
struct StudentClassroomData {
    Q_GADGET
    QML_VALUE_TYPE(studentClassroomData)
    Q_PROPERTY(QList<velk::ClassContent> items MEMBER items CONSTANT)
    Q_PROPERTY(QList<velk::CourseFilter> courses MEMBER courses CONSTANT)
public:
    QList<ClassContent> items;
    QList<CourseFilter> courses;

    static StudentClassroomData fromJson(const Json &json);
    bool operator==(const StudentClassroomData &) const = default;
};

/// The contents a teacher published for one group.
struct TeacherClassroomData {
    Q_GADGET
    QML_VALUE_TYPE(teacherClassroomData)
    Q_PROPERTY(QList<velk::ClassContent> items MEMBER items CONSTANT)
public:
    QList<ClassContent> items;

    static TeacherClassroomData fromJson(const Json &json);
    bool operator==(const TeacherClassroomData &) const = default;
};

} // namespace velk
