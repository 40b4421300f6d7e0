#pragma once

#include "core/state/screenread.h"
#include "models/grades.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

// The student's grade report and the grade widgets it shares with the
// course detail. The client computes no grade; every figure here is the
// server's.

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

/// The student's grade report screen, one per report page: the read of the
/// report (`grades`: loading, failed with its text, or ready) and what the
/// page shows of it. Set `state` and `brand`, and bind to the rest.
///
///     StudentReport { id: report; state: AppState; brand: AppColors.primary }
class StudentReport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(velk::ScreenRead *grades READ grades CONSTANT)
    Q_PROPERTY(QColor brand READ brand WRITE setBrand NOTIFY changed)
    Q_PROPERTY(QList<velk::SummaryTile> summaryTiles READ summaryTiles NOTIFY changed)
    Q_PROPERTY(velk::ReportSections sections READ sections NOTIFY changed)
    Q_PROPERTY(QList<velk::GradeItem> latestGrades READ latestGrades NOTIFY changed)
    Q_PROPERTY(QList<velk::GradeItem> allGrades READ allGrades NOTIFY changed)
    Q_PROPERTY(QList<velk::MonthPoint> monthlyChart READ monthlyChart NOTIFY changed)
    Q_PROPERTY(QList<velk::TopStudent> topStudents READ topStudents NOTIFY changed)
    Q_PROPERTY(QList<velk::CourseSummary> courses READ courses NOTIFY changed)

public:
    using GradesRead = TypedRead<DataProviders::Family<NoKey>, StudentGradesData>;

    /// How many of the latest grades the report lists; the rest wait in the all-grades sheet.
    static constexpr int latestShown = 12;

    explicit StudentReport(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    ScreenRead *grades() { return &m_read; }
    QColor brand() const { return m_brand; }
    void setBrand(const QColor &brand);

    QList<SummaryTile> summaryTiles() const { return tilesFor(data(), m_brand); }
    ReportSections sections() const { return sectionsFor(data()); }
    QList<GradeItem> latestGrades() const { return latestOf(data().grades); }
    QList<GradeItem> allGrades() const { return data().grades; }
    QList<MonthPoint> monthlyChart() const { return data().monthlyChart; }
    /// The best students when their card shows, else none.
    QList<TopStudent> topStudents() const { return sections().topStudents ? data().summary.topStudents : QList<TopStudent> {}; }
    QList<CourseSummary> courses() const { return data().courses; }

    /// The class rank: "—" without a rank, the rank alone when the class
    /// size is unknown (0 or less), else "<rank> از <classSize>".
    static QString rankText(std::optional<qint64> rank, qint64 classSize);
    /// The summary tiles in order: the overall average and the class rank
    /// only when the school shows them, then the last month's average and
    /// the overall status.
    static QList<SummaryTile> tilesFor(const StudentGradesData &data, const QColor &brand);
    static ReportSections sectionsFor(const StudentGradesData &data);
    /// The first `latestShown` grades, in the server's order.
    static QList<GradeItem> latestOf(const QList<GradeItem> &grades);
    /// The colour of a best student's badge by the row's position (not by
    /// the rank sent): gold, silver and bronze in turn.
    Q_INVOKABLE static QColor badgeColor(int position);
    /// "<teacherName> • <gradeCount> نمره" under a course's name.
    Q_INVOKABLE static QString courseLine(const velk::CourseSummary &course);
    /// The summary grid's columns: 4 on tablets, else 2.
    Q_INVOKABLE static int summaryColumns(bool isTablet);

Q_SIGNALS:
    void stateChanged();
    void changed();

private:
    const StudentGradesData &data() const;

    QPointer<StateContainer> m_state;
    GradesRead m_read;
    QColor m_brand;
};

/// The texts of the grade widgets (the grade row, the chart's tooltip) and
/// the grades page's choice of view.
class GradeTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The title of a grade row: the course when the row leads with it and
    /// the server named one, else the grade category.
    Q_INVOKABLE static QString tileTitle(const velk::GradeItem &grade, bool showCourse);
    /// The second line of a grade row: "<category> • <date>" when the row
    /// leads with the course and has a category, else the date alone.
    Q_INVOKABLE static QString tileSubtitle(const velk::GradeItem &grade, bool showCourse);
    /// "<count> نمره".
    Q_INVOKABLE static QString gradeCount(qint64 count);
    /// The chart tooltip's second line: "معدل <average> از <count> نمره".
    static QString tooltipLine(const MonthPoint &point);
};

} // namespace velk
