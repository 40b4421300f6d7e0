#include "gradesreport.h"

#include "core/theme/appcolors.h"
#include "core/utils/displaytext.h"
#include "core/utils/fmt.h"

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

QString rankText(std::optional<qint64> rank, qint64 classSize)
{
    if (!rank)
        return dash();
    if (classSize <= 0)
        return QString::number(*rank);
    return DisplayText::isolatedLtr(QString::number(*rank)) + QStringLiteral(" از ") + DisplayText::isolatedLtr(QString::number(classSize));
}

QList<SummaryTile> summaryTiles(const StudentGradesData &data, const QColor &brand)
{
    const GradeSummary &s = data.summary;
    QList<SummaryTile> tiles;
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

ReportSections reportSections(const StudentGradesData &data)
{
    ReportSections sections;
    sections.topStudents = data.showTopStudents && !data.summary.topStudents.isEmpty();
    sections.courses = !data.courses.isEmpty();
    sections.grades = !data.grades.isEmpty();
    sections.allGradesAction = data.grades.size() > latestGradesShown;
    return sections;
}

QList<GradeItem> latestGrades(const QList<GradeItem> &grades)
{
    return grades.mid(0, latestGradesShown);
}

QColor topStudentBadgeColor(int position)
{
    static const QRgb colors[] = { 0xFFFF7A18, 0xFF98A0B5, 0xFFB4763A };
    // A negative position cannot come from a list; keep it in the table anyway.
    const int i = ((position % 3) + 3) % 3;
    return QColor::fromRgba(colors[i]);
}

QString gradeTileTitle(const GradeItem &grade, bool showCourse)
{
    return showCourse && !grade.darsName.isEmpty() ? grade.darsName : grade.catName;
}

QString gradeTileSubtitle(const GradeItem &grade, bool showCourse)
{
    if (showCourse && !grade.catName.isEmpty())
        return DisplayText::isolated(grade.catName) + bullet() + DisplayText::isolatedLtr(grade.date);
    return grade.date;
}

int summaryColumns(bool isTablet)
{
    return isTablet ? 4 : 2;
}

QString courseTileLine(const CourseSummary &course)
{
    return DisplayText::isolated(course.teacherName) + bullet() + gradeCountText(course.gradeCount);
}

QString gradeCountText(qint64 count)
{
    return DisplayText::isolatedLtr(QString::number(count)) + QStringLiteral(" نمره");
}

QString unitText(qint64 unit)
{
    if (unit <= 0)
        return {};
    return DisplayText::isolatedLtr(QString::number(unit)) + QStringLiteral(" واحد");
}

QString chartTooltipLine(const MonthPoint &point)
{
    return QStringLiteral("معدل ") + DisplayText::isolatedLtr(Fmt::num(point.avg)) + QStringLiteral(" از ")
        + DisplayText::isolatedLtr(QString::number(point.count)) + QStringLiteral(" نمره");
}

StudentReport::StudentReport(QObject *parent)
    : QObject(parent)
{
}

void StudentReport::setReport(const QVariant &report)
{
    // Anything but a report (no value yet, a failed fetch) is an empty one.
    StudentGradesData data = report.canConvert<StudentGradesData>() ? report.value<StudentGradesData>() : StudentGradesData {};
    if (data == m_data)
        return;
    m_data = std::move(data);
    Q_EMIT changed();
}

void StudentReport::setBrand(const QColor &brand)
{
    if (brand == m_brand)
        return;
    m_brand = brand;
    Q_EMIT changed();
}

QList<SummaryTile> StudentReport::summaryTiles() const
{
    return velk::summaryTiles(m_data, m_brand);
}

} // namespace velk
