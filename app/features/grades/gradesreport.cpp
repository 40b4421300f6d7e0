/*
 * Builds what the grade report page shows from the student-grades read. StudentReport follows the
 * provider of the state it is given and forwards the read's changes as `changed`. Every property
 * then recomputes from data() through static helpers that QML and tests can call directly.
 * GradeTexts formats the grade-row and chart texts, wrapping numbers and dates in DisplayText
 * isolation so they keep their order inside right-to-left text.
 */
#include "gradesreport.h"

#include "core/theme/appcolors.h"
#include "core/utils/displaytext.h"
#include "core/utils/fmt.h"
#include "statecontainer.h"

namespace velk
{

namespace
{

const QString &dash()
{
    static const QString text = QStringLiteral("—");
    return text;
}

const QString &bullet()
{
    static const QString text = QStringLiteral(" • ");
    return text;
}

} // namespace

StudentReport::StudentReport(QObject *parent)
    : QObject(parent)
{
    // Every report property notifies through `changed`, so any change of the read refreshes all of
    // them at once.
    connect(&m_read, &ScreenRead::changed, this, &StudentReport::changed);
}

void StudentReport::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    // A null state stops following any provider; this provider takes no key.
    m_read.follow(m_state ? &m_state->dataProviders().studentGradesProvider() : nullptr, NoKey {});
    Q_EMIT stateChanged();
}

void StudentReport::setBrand(const QColor &brand)
{
    if (brand == m_brand)
        return;
    m_brand = brand;
    // The brand colours some tiles, so the tiles are recomputed through `changed`.
    Q_EMIT changed();
}

const StudentGradesData &StudentReport::data() const
{
    // No report yet, or a failed fetch: an empty one.
    static const StudentGradesData none;
    // The empty report is a function-local static, so the returned reference stays valid for any
    // caller.
    return m_read.value() ? *m_read.value() : none;
}

QString StudentReport::rankText(std::optional<qint64> rank, qint64 classSize)
{
    if (!rank)
        return dash();
    // Example: rank 3 with class size 0 gives "3"; with class size 25 it gives 3, the separator
    // and 25, each number isolated left-to-right.
    if (classSize <= 0)
        return QString::number(*rank);
    return DisplayText::rightToLeft(
        DisplayText::isolatedLtr(QString::number(*rank)) + QStringLiteral(" از ") + DisplayText::isolatedLtr(QString::number(classSize)));
}

QList<SummaryTile> StudentReport::tilesFor(const StudentGradesData &data, const QColor &brand)
{
    const GradeSummary &s = data.summary;
    QList<SummaryTile> tiles;
    // Without showAverageRank only two tiles remain; the grid's column count does not depend on
    // it.
    if (data.showAverageRank) {
        tiles.append({ QStringLiteral("avgAll"), QStringLiteral("معدل کل"), Fmt::num(s.avgAll), QStringLiteral("star"), brand });
        tiles.append(
            { QStringLiteral("rank"), QStringLiteral("رتبه در کلاس"), rankText(s.rank, s.classSize), QStringLiteral("trophy"), QColor::fromRgba(0xFFFF7A18) });
    }
    tiles.append(
        { QStringLiteral("avgMonth"), QStringLiteral("معدل ماه اخیر"), Fmt::num(s.avgMonth), QStringLiteral("trending_up"), QColor::fromRgba(0xFF00C2A8) });
    tiles.append(
        { QStringLiteral("status"), QStringLiteral("وضعیت کلی"), s.status.label, QStringLiteral("verified"), AppColors::colorForKey(s.status.color, brand) });
    return tiles;
}

ReportSections StudentReport::sectionsFor(const StudentGradesData &data)
{
    ReportSections sections;
    // The card needs both the school's flag and a non-empty list; topStudents() reads this flag,
    // so its list is empty whenever the card is hidden.
    sections.topStudents = data.showTopStudents && !data.summary.topStudents.isEmpty();
    sections.courses = !data.courses.isEmpty();
    sections.grades = !data.grades.isEmpty();
    // Example: 12 grades with latestShown 12 give no action; 13 grades show it.
    sections.allGradesAction = data.grades.size() > latestShown;
    return sections;
}

QList<GradeItem> StudentReport::latestOf(const QList<GradeItem> &grades)
{
    // mid clamps: fewer grades than latestShown returns them all, and no grades return an empty
    // list.
    return grades.mid(0, latestShown);
}

QColor StudentReport::badgeColor(int position)
{
    static const QRgb colors[] = { 0xFFFF7A18, 0xFF98A0B5, 0xFFB4763A };
    // A negative position cannot come from a list; keep it in the table anyway.
    const int i = ((position % 3) + 3) % 3;
    return QColor::fromRgba(colors[i]);
}

QString StudentReport::courseLine(const CourseSummary &course)
{
    return DisplayText::rightToLeft(DisplayText::isolated(course.teacherName) + bullet() + GradeTexts::gradeCount(course.gradeCount));
}

int StudentReport::summaryColumns(bool isTablet)
{
    return isTablet ? 4 : 2;
}

QString GradeTexts::tileTitle(const GradeItem &grade, bool showCourse)
{
    // A row that leads with the course but has an empty course name falls back to the category.
    return showCourse && !grade.darsName.isEmpty() ? grade.darsName : grade.catName;
}

QString GradeTexts::tileSubtitle(const GradeItem &grade, bool showCourse)
{
    if (showCourse && !grade.catName.isEmpty())
        return DisplayText::rightToLeft(DisplayText::isolated(grade.catName) + bullet() + DisplayText::isolatedLtr(grade.date));
    return grade.date;
}

QString GradeTexts::gradeCount(qint64 count)
{
    return DisplayText::rightToLeft(DisplayText::isolatedLtr(QString::number(count)) + QStringLiteral(" نمره"));
}

QString GradeTexts::tooltipLine(const MonthPoint &point)
{
    return QStringLiteral("معدل ") + DisplayText::isolatedLtr(Fmt::num(point.avg)) + QStringLiteral(" از ")
        + DisplayText::isolatedLtr(QString::number(point.count)) + QStringLiteral(" نمره");
}

} // namespace velk
