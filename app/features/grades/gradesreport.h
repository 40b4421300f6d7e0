#pragma once

#include "models/grades.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

// The decisions of the student's grade report and the course detail: which
// view the grades page shows, which sections and tiles the report holds and
// every text built from the server's data. The client computes no grade;
// every figure here is the server's.

/// Wraps a number in a left-to-right isolate, for numbers inside Persian sentences.
QString isolateNumber(const QString &number);
/// Wraps server text in a first-strong isolate, so its own direction holds inside a sentence.
QString isolateText(const QString &text);

/// The class rank: "—" without a rank, the rank alone when the class size
/// is unknown (0 or less), else "<rank> از <classSize>".
QString rankText(std::optional<qint64> rank, qint64 classSize);

/// One tile of the report's summary grid.
struct SummaryTile {
    Q_GADGET
    QML_VALUE_TYPE(summaryTile)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
public:
    QString key;
    QString label;
    QString value;
    QString icon;
    QColor color;
    bool operator==(const SummaryTile &) const = default;
};

/// The summary tiles in order: the overall average and the class rank
/// only when the school shows them, then the last month's average and the
/// overall status.
QList<SummaryTile> summaryTiles(const StudentGradesData &data, const QColor &brand);

/// How many of the latest grades the report lists; the rest wait in the all-grades sheet.
constexpr int latestGradesShown = 12;

/// Which parts of the report body show.
struct ReportSections {
    Q_GADGET
    QML_VALUE_TYPE(reportSections)
    Q_PROPERTY(bool topStudents MEMBER topStudents CONSTANT)
    Q_PROPERTY(bool courses MEMBER courses CONSTANT)
    Q_PROPERTY(bool grades MEMBER grades CONSTANT)
    Q_PROPERTY(bool allGradesAction MEMBER allGradesAction CONSTANT)
public:
    /// The best students' card: the school shows them and the server sent some.
    bool topStudents = false;
    /// Course rows rather than the empty state.
    bool courses = false;
    /// Grade rows rather than the empty state.
    bool grades = false;
    /// The "همه نمرات" action: more grades than the report lists.
    bool allGradesAction = false;
    bool operator==(const ReportSections &) const = default;
};

ReportSections reportSections(const StudentGradesData &data);

/// The first `latestGradesShown` grades, in the server's order.
QList<GradeItem> latestGrades(const QList<GradeItem> &grades);

/// The colour of a best student's badge by the row's position (not by the
/// rank sent): gold, silver and bronze in turn.
QColor topStudentBadgeColor(int position);

/// The title of a grade row: the course when the row leads with it and the
/// server named one, else the grade category.
QString gradeTileTitle(const GradeItem &grade, bool showCourse);
/// The second line of a grade row: "<category> • <date>" when the row leads
/// with the course and has a category, else the date alone.
QString gradeTileSubtitle(const GradeItem &grade, bool showCourse);

/// The summary grid's columns: 4 on tablets, else 2.
int summaryColumns(bool isTablet);

/// "<teacherName> • <gradeCount> نمره" under a course's name.
QString courseTileLine(const CourseSummary &course);
/// "<count> نمره".
QString gradeCountText(qint64 count);
/// "<unit> واحد"; empty when the course has no units (0 or less), which hides its pill.
QString unitText(qint64 unit);

/// The chart tooltip's second line: "معدل <average> از <count> نمره".
QString chartTooltipLine(const MonthPoint &point);

/// The report's decisions for its QML, one per report page: set `report`
/// (the provider's value) and `brand`, and bind to the rest.
class StudentReport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant report READ report WRITE setReport NOTIFY changed)
    Q_PROPERTY(QColor brand READ brand WRITE setBrand NOTIFY changed)
    Q_PROPERTY(QList<velk::SummaryTile> summaryTiles READ summaryTiles NOTIFY changed)
    Q_PROPERTY(velk::ReportSections sections READ sections NOTIFY changed)
    Q_PROPERTY(QList<velk::GradeItem> latestGrades READ latestGrades NOTIFY changed)
    Q_PROPERTY(QList<velk::GradeItem> allGrades READ allGrades NOTIFY changed)
    Q_PROPERTY(QList<velk::MonthPoint> monthlyChart READ monthlyChart NOTIFY changed)
    Q_PROPERTY(QList<velk::TopStudent> topStudents READ topStudents NOTIFY changed)
    Q_PROPERTY(QList<velk::CourseSummary> courses READ courses NOTIFY changed)
public:
    explicit StudentReport(QObject *parent = nullptr);

    QVariant report() const { return QVariant::fromValue(m_data); }
    void setReport(const QVariant &report);
    QColor brand() const { return m_brand; }
    void setBrand(const QColor &brand);

    QList<SummaryTile> summaryTiles() const;
    ReportSections sections() const { return reportSections(m_data); }
    QList<GradeItem> latestGrades() const { return velk::latestGrades(m_data.grades); }
    QList<GradeItem> allGrades() const { return m_data.grades; }
    QList<MonthPoint> monthlyChart() const { return m_data.monthlyChart; }
    /// The best students when their card shows, else none.
    QList<TopStudent> topStudents() const { return sections().topStudents ? m_data.summary.topStudents : QList<TopStudent> {}; }
    QList<CourseSummary> courses() const { return m_data.courses; }

Q_SIGNALS:
    void changed();

private:
    StudentGradesData m_data;
    QColor m_brand;
};

/// The texts of the grade widgets for QML.
class GradeTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString tileTitle(const velk::GradeItem &grade, bool showCourse) { return gradeTileTitle(grade, showCourse); }
    Q_INVOKABLE static QString tileSubtitle(const velk::GradeItem &grade, bool showCourse) { return gradeTileSubtitle(grade, showCourse); }
    Q_INVOKABLE static int summaryColumns(bool isTablet) { return velk::summaryColumns(isTablet); }
    Q_INVOKABLE static QString courseLine(const velk::CourseSummary &course) { return courseTileLine(course); }
    Q_INVOKABLE static QString gradeCount(qint64 count) { return gradeCountText(count); }
    Q_INVOKABLE static QString unit(qint64 unit) { return unitText(unit); }
    Q_INVOKABLE static QColor badgeColor(int position) { return topStudentBadgeColor(position); }
    Q_INVOKABLE static QString tooltipLine(const velk::MonthPoint &point) { return chartTooltipLine(point); }
};

} // namespace velk
