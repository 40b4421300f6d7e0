/*
 * Declares the value records that grade replies are parsed into, from single grades up to whole
 * reports and class sheets, and exposes them to QML as value types. Each is a Q_GADGET with
 * CONSTANT properties, so QML reads them but never receives a change notification; new data
 * arrives as a whole new record. Larger records hold smaller ones by value, and the *Value
 * accessors stand in for the std::optional members that QML properties cannot carry. The defaulted
 * operator== compares every member, nested lists included, so two parses can be compared whole.
 */
#pragma once

#include "core/network/json.h"
#include "models/shared.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

// The records of the grade replies. Each `fromJson` never fails: missing,
// null or oddly typed members take their defaults. Nullable numbers are
// std::optional in C++ and undefined in QML when absent.

/// A grade category; `max` is the highest grade of the category.
struct CatGrade {
    // Q_GADGET with QML_VALUE_TYPE makes each record a QML value type without signals. Nested
    // property types in this header are written with the velk:: prefix so that the type names moc
    // records are fully qualified.
    Q_GADGET
    QML_VALUE_TYPE(catGrade)
    Q_PROPERTY(qint64 cgid MEMBER cgid CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(qint64 max MEMBER max CONSTANT)
public:
    qint64 cgid = 0;
    QString name;
    // Keep equal to the fallback in CatGrade::fromJson; changing only one makes an absent max and
    // a default-constructed category disagree.
    qint64 max = 20;

    static CatGrade fromJson(const Json &json);
    // Defaulted, so it compares cgid, name and max, and any new member joins the comparison
    // automatically.
    bool operator==(const CatGrade &) const = default;
};

/// One choice of a descriptive grading scale: `value` is sent, `label` shown.
struct DescriptiveValue {
    Q_GADGET
    QML_VALUE_TYPE(descriptiveValue)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
public:
    QString value;
    QString label;

    static DescriptiveValue fromJson(const Json &json);
    bool operator==(const DescriptiveValue &) const = default;
};

// One entry of GradeSummary::topStudents. rank, avg and isMe are taken as the reply sends them,
// and nothing here sorts or renumbers the list.
struct TopStudent {
    Q_GADGET
    QML_VALUE_TYPE(topStudent)
    Q_PROPERTY(qint64 rank MEMBER rank CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(double avg MEMBER avg CONSTANT)
    Q_PROPERTY(bool isMe MEMBER isMe CONSTANT)
public:
    qint64 rank = 0;
    QString name;
    double avg = 0;
    bool isMe = false;

    static TopStudent fromJson(const Json &json);
    bool operator==(const TopStudent &) const = default;
};

// One point of a monthlyChart list. count and avg are kept as sent, and no point is added for a
// month the reply leaves out.
struct MonthPoint {
    Q_GADGET
    QML_VALUE_TYPE(monthPoint)
    Q_PROPERTY(QString monthName MEMBER monthName CONSTANT)
    Q_PROPERTY(double avg MEMBER avg CONSTANT)
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
public:
    QString monthName;
    double avg = 0;
    qint64 count = 0;

    static MonthPoint fromJson(const Json &json);
    bool operator==(const MonthPoint &) const = default;
};

// QML has no std::optional, so avgAll, avgMonth and rank are exposed through QVariant READ
// accessors instead of MEMBER like the other properties.
struct GradeSummary {
    Q_GADGET
    QML_VALUE_TYPE(gradeSummary)
    Q_PROPERTY(QVariant avgAll READ avgAllValue CONSTANT)
    Q_PROPERTY(QVariant avgMonth READ avgMonthValue CONSTANT)
    Q_PROPERTY(QVariant rank READ rankValue CONSTANT)
    Q_PROPERTY(qint64 classSize MEMBER classSize CONSTANT)
    Q_PROPERTY(QList<velk::TopStudent> topStudents MEMBER topStudents CONSTANT)
    Q_PROPERTY(velk::StatusInfo status MEMBER status CONSTANT)
public:
    std::optional<double> avgAll;
    std::optional<double> avgMonth;
    // Optional, while classSize is not: an absent rank stays empty, but an absent class_size
    // becomes 0.
    std::optional<qint64> rank;
    qint64 classSize = 0;
    QList<TopStudent> topStudents;
    StatusInfo status;

    // Read-only views for QML; the stored optionals remain the values C++ code works with.
    QVariant avgAllValue() const;
    QVariant avgMonthValue() const;
    QVariant rankValue() const;

    static GradeSummary fromJson(const Json &json);
    bool operator==(const GradeSummary &) const = default;
};

// Used both as a row of StudentGradesData::courses and as the course of CourseDetailData.
struct CourseSummary {
    Q_GADGET
    QML_VALUE_TYPE(courseSummary)
    Q_PROPERTY(qint64 gdid MEMBER gdid CONSTANT)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
    Q_PROPERTY(QString teacherName MEMBER teacherName CONSTANT)
    Q_PROPERTY(qint64 unit MEMBER unit CONSTANT)
    Q_PROPERTY(QVariant avg READ avgValue CONSTANT)
    Q_PROPERTY(qint64 gradeCount MEMBER gradeCount CONSTANT)
    Q_PROPERTY(velk::StatusInfo status MEMBER status CONSTANT)
public:
    /// The teaching group's id: one course taught to one class.
    qint64 gdid = 0;
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;
    QString teacherName;
    qint64 unit = 0;
    // Empty when the reply's avg is missing or null; QML reads it through avgValue.
    std::optional<double> avg;
    // Taken from grade_count, not counted from any grade list.
    qint64 gradeCount = 0;
    StatusInfo status;

    QVariant avgValue() const;

    static CourseSummary fromJson(const Json &json);
    bool operator==(const CourseSummary &) const = default;
};

// Carries display text and color but no id, raw value or cgid, unlike EditableGrade.
struct GradeItem {
    Q_GADGET
    QML_VALUE_TYPE(gradeItem)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
    Q_PROPERTY(QString catName MEMBER catName CONSTANT)
    Q_PROPERTY(QString display MEMBER display CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString monthName MEMBER monthName CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
public:
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;
    QString catName;
    QString display;
    // Same grey default as the fromJson fallback. The other records with a color member repeat it
    // and must stay in step.
    QString color = QStringLiteral("grey");
    QString date;
    QString monthName;
    QString note;

    static GradeItem fromJson(const Json &json);
    bool operator==(const GradeItem &) const = default;
};

/// A student's grade report.
struct StudentGradesData {
    Q_GADGET
    QML_VALUE_TYPE(studentGradesData)
    Q_PROPERTY(QList<velk::MonthPoint> monthlyChart MEMBER monthlyChart CONSTANT)
    Q_PROPERTY(velk::GradeSummary summary MEMBER summary CONSTANT)
    Q_PROPERTY(QList<velk::CourseSummary> courses MEMBER courses CONSTANT)
    Q_PROPERTY(QList<velk::GradeItem> grades MEMBER grades CONSTANT)
    Q_PROPERTY(bool showAverageRank MEMBER showAverageRank CONSTANT)
    Q_PROPERTY(bool showTopStudents MEMBER showTopStudents CONSTANT)
public:
    // Each list keeps the reply's order; nothing here sorts it.
    QList<MonthPoint> monthlyChart;
    GradeSummary summary;
    QList<CourseSummary> courses;
    QList<GradeItem> grades;
    // Both flags come from the reply's nested options object, so a reply without options leaves
    // both false.
    bool showAverageRank = false;
    bool showTopStudents = false;

    static StudentGradesData fromJson(const Json &json);
    bool operator==(const StudentGradesData &) const = default;
};

/// One course of the student's report in detail.
struct CourseDetailData {
    Q_GADGET
    QML_VALUE_TYPE(courseDetailData)
    Q_PROPERTY(velk::CourseSummary course MEMBER course CONSTANT)
    Q_PROPERTY(QList<velk::MonthPoint> monthlyChart MEMBER monthlyChart CONSTANT)
    Q_PROPERTY(QList<velk::GradeItem> grades MEMBER grades CONSTANT)
public:
    CourseSummary course;
    QList<MonthPoint> monthlyChart;
    QList<GradeItem> grades;

    static CourseDetailData fromJson(const Json &json);
    bool operator==(const CourseDetailData &) const = default;
};

/// A teaching group ready for grade entry.
struct TeacherGroupData {
    Q_GADGET
    QML_VALUE_TYPE(teacherGroupData)
    Q_PROPERTY(velk::GroupOption group MEMBER group CONSTANT)
    Q_PROPERTY(QList<velk::StudentRow> students MEMBER students CONSTANT)
    Q_PROPERTY(QList<velk::CatGrade> catgrades MEMBER catgrades CONSTANT)
    Q_PROPERTY(bool isDescriptive MEMBER isDescriptive CONSTANT)
    Q_PROPERTY(bool canSendSms MEMBER canSendSms CONSTANT)
    Q_PROPERTY(QList<velk::DescriptiveValue> descriptiveValues MEMBER descriptiveValues CONSTANT)
public:
    // A GroupOption, the same record type that GroupPickerState filters.
    GroupOption group;
    QList<StudentRow> students;
    QList<CatGrade> catgrades;
    // Read independently of descriptiveValues; nothing here ensures that list is non-empty when
    // isDescriptive is true.
    bool isDescriptive = false;
    bool canSendSms = false;
    QList<DescriptiveValue> descriptiveValues;

    static TeacherGroupData fromJson(const Json &json);
    bool operator==(const TeacherGroupData &) const = default;
};

// A grade tied to its student by name only; having no id, it cannot be matched to an EditableGrade
// or BatchGrade.
struct RecentGrade {
    Q_GADGET
    QML_VALUE_TYPE(recentGrade)
    Q_PROPERTY(QString studentName MEMBER studentName CONSTANT)
    Q_PROPERTY(QString display MEMBER display CONSTANT)
    Q_PROPERTY(QString catName MEMBER catName CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
public:
    QString studentName;
    QString display;
    QString catName;
    QString color = QStringLiteral("grey");
    QString date;
    QString note;

    static RecentGrade fromJson(const Json &json);
    bool operator==(const RecentGrade &) const = default;
};

// A sheet cell: like GradeItem but without course, category or month.
struct SheetGrade {
    Q_GADGET
    QML_VALUE_TYPE(sheetGrade)
    Q_PROPERTY(QString display MEMBER display CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
public:
    QString display;
    QString color = QStringLiteral("grey");
    QString date;
    QString note;

    static SheetGrade fromJson(const Json &json);
    bool operator==(const SheetGrade &) const = default;
};

struct SheetStudent {
    Q_GADGET
    QML_VALUE_TYPE(sheetStudent)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString fullname MEMBER fullname CONSTANT)
    Q_PROPERTY(QVariant avg READ avgValue CONSTANT)
    Q_PROPERTY(velk::StatusInfo status MEMBER status CONSTANT)
    Q_PROPERTY(qint64 totalGrades MEMBER totalGrades CONSTANT)
    Q_PROPERTY(QList<velk::SheetGrade> grades MEMBER grades CONSTANT)
public:
    qint64 id = 0;
    QString fullname;
    std::optional<double> avg;
    StatusInfo status;
    // From total_grades, and it may differ from grades.size() because nothing links the two.
    qint64 totalGrades = 0;
    QList<SheetGrade> grades;

    QVariant avgValue() const;

    static SheetStudent fromJson(const Json &json);
    bool operator==(const SheetStudent &) const = default;
};

/// A group's class sheet: every student with their grades.
struct ClassSheetData {
    Q_GADGET
    QML_VALUE_TYPE(classSheetData)
    Q_PROPERTY(velk::GroupOption group MEMBER group CONSTANT)
    Q_PROPERTY(QList<velk::SheetStudent> students MEMBER students CONSTANT)
public:
    // students keeps the reply's order, and each student carries its own status and optional avg.
    GroupOption group;
    QList<SheetStudent> students;

    static ClassSheetData fromJson(const Json &json);
    bool operator==(const ClassSheetData &) const = default;
};

/// A saved list: the grades one save recorded for one group, category and date.
struct GradeBatch {
    Q_GADGET
    QML_VALUE_TYPE(gradeBatch)
    Q_PROPERTY(QString groupId MEMBER groupId CONSTANT)
    Q_PROPERTY(QString darsName MEMBER darsName CONSTANT)
    Q_PROPERTY(QString className MEMBER className CONSTANT)
    Q_PROPERTY(QString catName MEMBER catName CONSTANT)
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
    Q_PROPERTY(QString createdAt MEMBER createdAt CONSTANT)
    Q_PROPERTY(QString createdTime MEMBER createdTime CONSTANT)
public:
    // A string, unlike the integer gdid and cgid; BatchDetailData::groupId is a string too.
    QString groupId;
    /// The course's name ("dars", course, in the server's field names).
    QString darsName;
    QString className;
    QString catName;
    qint64 count = 0;
    // createdAt and createdTime are kept as the reply's two separate strings; nothing here parses
    // or combines them.
    QString createdAt;
    QString createdTime;

    static GradeBatch fromJson(const Json &json);
    bool operator==(const GradeBatch &) const = default;
};

// One grade of a saved list: its id, raw value and note, but no display text or color.
struct BatchGrade {
    Q_GADGET
    QML_VALUE_TYPE(batchGrade)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString studentName MEMBER studentName CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
public:
    qint64 id = 0;
    QString studentName;
    QString value;
    QString note;

    static BatchGrade fromJson(const Json &json);
    bool operator==(const BatchGrade &) const = default;
};

/// One saved list with its grades; the list's own members come from `batch`.
struct BatchDetailData {
    Q_GADGET
    QML_VALUE_TYPE(batchDetailData)
    Q_PROPERTY(QString groupId MEMBER groupId CONSTANT)
    Q_PROPERTY(qint64 gdid MEMBER gdid CONSTANT)
    Q_PROPERTY(qint64 cgid MEMBER cgid CONSTANT)
    Q_PROPERTY(QList<velk::BatchGrade> items MEMBER items CONSTANT)
    Q_PROPERTY(QList<velk::CatGrade> catgrades MEMBER catgrades CONSTANT)
public:
    QString groupId;
    /// The teaching group's id: one course taught to one class.
    qint64 gdid = 0;
    // One category for the whole list, since the items carry no category of their own.
    qint64 cgid = 0;
    QList<BatchGrade> items;
    QList<CatGrade> catgrades;

    static BatchDetailData fromJson(const Json &json);
    bool operator==(const BatchDetailData &) const = default;
};

// Holds both the raw value and the display text, plus its own id and cgid, so each grade has its
// own category, unlike the items of a saved list.
struct EditableGrade {
    Q_GADGET
    QML_VALUE_TYPE(editableGrade)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString display MEMBER display CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(qint64 cgid MEMBER cgid CONSTANT)
    Q_PROPERTY(QString catName MEMBER catName CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
public:
    qint64 id = 0;
    QString value;
    QString display;
    QString color = QStringLiteral("grey");
    QString note;
    qint64 cgid = 0;
    QString catName;
    QString date;

    static EditableGrade fromJson(const Json &json);
    bool operator==(const EditableGrade &) const = default;
};

/// One student's grades in one group; the student's members come from `student`.
struct StudentCourseGrades {
    Q_GADGET
    QML_VALUE_TYPE(studentCourseGrades)
    Q_PROPERTY(QString fullname MEMBER fullname CONSTANT)
    Q_PROPERTY(QVariant avg READ avgValue CONSTANT)
    Q_PROPERTY(velk::StatusInfo status MEMBER status CONSTANT)
    Q_PROPERTY(velk::GroupOption group MEMBER group CONSTANT)
    Q_PROPERTY(QList<velk::EditableGrade> items MEMBER items CONSTANT)
    Q_PROPERTY(QList<velk::CatGrade> catgrades MEMBER catgrades CONSTANT)
    Q_PROPERTY(bool isDescriptive MEMBER isDescriptive CONSTANT)
    Q_PROPERTY(QList<velk::DescriptiveValue> descriptiveValues MEMBER descriptiveValues CONSTANT)
public:
    QString fullname;
    std::optional<double> avg;
    StatusInfo status;
    GroupOption group;
    QList<EditableGrade> items;
    QList<CatGrade> catgrades;
    // As in TeacherGroupData, isDescriptive and descriptiveValues are read independently of each
    // other.
    bool isDescriptive = false;
    QList<DescriptiveValue> descriptiveValues;

    QVariant avgValue() const;

    static StudentCourseGrades fromJson(const Json &json);
    bool operator==(const StudentCourseGrades &) const = default;
};

} // namespace velk
