/*
 * Lays out and paints the monthly average chart. chartGeometry maps values on a 0 to chartMaxValue
 * scale to pixels. It yields dashed grid lines with value labels every chartValueStep, one dot and
 * month label per value spread across the width, and cubic segments between dots.
 * GradeChartCanvas, a QQuickPaintedItem, keeps the points and animates m_shown from the old values
 * to the new ones. It rebuilds the geometry from m_shown for every paint and hit test, and tracks
 * the active month from hover and presses for the tooltip. The insets scale by m_unit.
 */
#include "gradechart.h"

#include "core/brand/brandconfig.h"
#include "core/theme/appcolors.h"
#include "core/utils/fmt.h"
#include "gradesreport.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velk
{

namespace
{

QPointF tangent(const QList<QPointF> &dots, qsizetype i, double smoothness)
{
    // At an end the point itself stands in for its missing neighbour. Dots at x 0, 100 and 200
    // give the middle a tangent x of (200 - 0) / 2 * smoothness.
    const QPointF &prev = dots[std::max<qsizetype>(i - 1, 0)];
    const QPointF &next = dots[std::min<qsizetype>(i + 1, dots.size() - 1)];
    return (next - prev) / 2 * smoothness;
}

QPointF clampY(QPointF p, const QRectF &grid)
{
    // A control point past the axis would bend the curve above 20 or below 0.
    p.setY(std::clamp(p.y(), grid.top(), grid.bottom()));
    return p;
}

} // namespace

QPainterPath ChartGeometry::linePath() const
{
    QPainterPath path;
    // No dots give an empty path.
    if (dots.isEmpty())
        return path;
    path.moveTo(dots.first());
    // Each segment continues from the previous segment's end, which starts at the first dot.
    for (const ChartSegment &s : segments)
        path.cubicTo(s.c1, s.c2, s.end);
    return path;
}

QPainterPath ChartGeometry::areaPath() const
{
    // A single dot has no area.
    if (dots.size() < 2)
        return {};
    QPainterPath path = linePath();
    // The line is closed down to the grid's bottom under the last and first dots.
    path.lineTo(dots.last().x(), grid.bottom());
    path.lineTo(dots.first().x(), grid.bottom());
    path.closeSubpath();
    return path;
}

ChartGeometry chartGeometry(const QList<double> &values, const QStringList &monthNames, const QSizeF &size, const ChartInsets &insets)
{
    ChartGeometry g;
    // The bottom never rises above the top, even when the item is shorter than the insets.
    const double bottom = std::max(insets.top, size.height() - insets.bottom);
    // The grid runs to the item's right edge; only the left side is inset.
    g.grid = QRectF(QPointF(insets.left, insets.top), QPointF(std::max(insets.left, size.width()), bottom));

    const auto yFor = [&](double v) {
        // Non-finite values drop to 0 and others are clamped, so half of chartMaxValue lands
        // mid-grid.
        const double share = std::isfinite(v) ? std::clamp(v, 0.0, chartMaxValue) / chartMaxValue : 0.0;
        return g.grid.bottom() - share * g.grid.height();
    };
    for (double v = 0; v <= chartMaxValue; v += chartValueStep) {
        g.gridLines.append(yFor(v));
        // A label's x is left minus gap; paint right-aligns the text there.
        g.valueLabels.append({ Fmt::num(v), QPointF(insets.left - insets.gap, yFor(v)) });
    }

    const qsizetype n = values.size();
    // With no values only the grid and its labels are drawn.
    if (n == 0)
        return g;
    // The dots are inset from both grid edges by side.
    const double left = g.grid.left() + insets.side;
    const double width = std::max(0.0, g.grid.right() - insets.side - left);
    for (qsizetype i = 0; i < n; ++i) {
        // The axis spans the months from the first to the last: a single
        // month stands where the first always does.
        const double x = n == 1 ? left : left + width * double(i) / double(n - 1);
        g.dots.append(QPointF(x, yFor(values[i])));
        // Months without a name get an empty label.
        g.monthLabels.append({ i < monthNames.size() ? monthNames[i] : QString(), QPointF(x, g.grid.bottom() + insets.gap) });
    }
    // n values give n - 1 segments.
    for (qsizetype i = 1; i < n; ++i) {
        const QPointF c1 = g.dots[i - 1] + tangent(g.dots, i - 1, insets.smoothness);
        const QPointF c2 = g.dots[i] - tangent(g.dots, i, insets.smoothness);
        g.segments.append({ clampY(c1, g.grid), clampY(c2, g.grid), g.dots[i] });
    }
    return g;
}

ChartGeometry chartGeometry(const QList<MonthPoint> &points, const QSizeF &size, const ChartInsets &insets)
{
    // Splits the points into values and names for the main overload.
    QList<double> values;
    QStringList names;
    for (const MonthPoint &p : points) {
        values.append(p.avg);
        names.append(p.monthName);
    }
    return chartGeometry(values, names, size, insets);
}

QList<double> interpolateValues(const QList<double> &from, const QList<double> &to, double t)
{
    QList<double> out;
    out.reserve(to.size());
    // t is clamped to 0..1.
    const double k = std::clamp(t, 0.0, 1.0);
    for (qsizetype i = 0; i < to.size(); ++i)
        out.append(i < from.size() ? from[i] + (to[i] - from[i]) * k : to[i]);
    return out;
}

int nearestDot(const QList<QPointF> &dots, double x, double reach)
{
    int best = -1;
    // Only dots within reach can win, the bound included.
    double bestDistance = reach;
    for (qsizetype i = 0; i < dots.size(); ++i) {
        const double d = std::fabs(dots[i].x() - x);
        // On a tie the earlier month wins.
        if (d <= reach && (best < 0 || d < bestDistance)) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

QPointF placeTooltip(const QPointF &dot, const QSizeF &tip, const QRectF &area, double gap)
{
    // The tooltip is centred on the dot and kept inside the area; if it is wider than the area, it
    // sticks to the left edge.
    const double x = std::max(area.left(), std::min(area.right() - tip.width(), dot.x() - tip.width() / 2));
    double y = dot.y() - gap - tip.height();
    // When there is no room above, it moves below the dot, still clamped to the area.
    if (y < area.top())
        y = std::max(area.top(), std::min(area.bottom() - tip.height(), dot.y() + gap));
    return { x, y };
}

QList<MonthPoint> monthPointsFrom(const QVariant &value)
{
    // Takes a typed list directly, otherwise a QVariantList of convertible items.
    if (value.metaType() == QMetaType::fromType<QList<MonthPoint>>())
        return value.value<QList<MonthPoint>>();
    QList<MonthPoint> out;
    for (const QVariant &item : value.toList())
        if (item.canConvert<MonthPoint>())
            out.append(item.value<MonthPoint>());
    return out;
}

GradeChartCanvas::GradeChartCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The animation runs a progress value from 0 to 1 that each tick applies to m_from.
    m_animation.setDuration(150);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &t) {
        // Targets are rebuilt from m_points on every tick.
        QList<double> to;
        for (const MonthPoint &p : m_points)
            to.append(p.avg);
        m_shown = interpolateValues(m_from, to, t.toDouble());
        update();
        // The tooltip follows the active dot while it moves.
        if (m_active >= 0)
            Q_EMIT activeChanged();
    });
    connect(&m_animation, &QVariantAnimation::stateChanged, this, &GradeChartCanvas::animatingChanged);
    // Any change of the active point also moves the tooltip.
    connect(this, &GradeChartCanvas::activeChanged, this, &GradeChartCanvas::tooltipChanged);
}

void GradeChartCanvas::setPoints(const QVariant &value)
{
    QList<MonthPoint> points = monthPointsFrom(value);
    // Equal data starts no animation.
    if (points == m_points)
        return;
    // Judged by the shown values, so a change during an animation starts from wherever the curve
    // is now.
    const bool hadPoints = !m_shown.isEmpty();
    m_points = std::move(points);
    QList<double> to;
    for (const MonthPoint &p : m_points)
        to.append(p.avg);
    m_animation.stop();
    if (hadPoints && !to.isEmpty()) {
        m_from = m_shown;
        // At t 0 m_shown takes the new length, so the dot count changes at once.
        m_shown = interpolateValues(m_from, to, 0);
        m_animation.start();
    } else {
        // The first data (or none) shows at once: there is nothing to move from.
        m_from.clear();
        m_shown = to;
    }
    // An active index past the new data is dropped.
    if (m_active >= m_points.size())
        m_active = -1;
    Q_EMIT pointsChanged();
    // The shown values changed, so the tooltip's text or place may have too.
    Q_EMIT activeChanged();
    update();
}

void GradeChartCanvas::setBrand(const QColor &c)
{
    if (c == m_brand)
        return;
    m_brand = c;
    Q_EMIT styleChanged();
    update();
}

void GradeChartCanvas::setLabelColor(const QColor &c)
{
    if (c == m_labelColor)
        return;
    m_labelColor = c;
    Q_EMIT styleChanged();
    update();
}

void GradeChartCanvas::setGridColor(const QColor &c)
{
    if (c == m_gridColor)
        return;
    m_gridColor = c;
    Q_EMIT styleChanged();
    update();
}

void GradeChartCanvas::setUnit(double unit)
{
    // Non-positive units are ignored.
    if (qFuzzyCompare(unit, m_unit) || unit <= 0)
        return;
    m_unit = unit;
    Q_EMIT styleChanged();
    // The unit scales the insets, so the active dot moves.
    Q_EMIT activeChanged();
    update();
}

void GradeChartCanvas::setLabelSize(double size)
{
    if (qFuzzyCompare(size, m_labelSize) || size <= 0)
        return;
    m_labelSize = size;
    Q_EMIT styleChanged();
    update();
}

void GradeChartCanvas::setActiveIndex(int index)
{
    // Any out-of-range index means none.
    const int i = index >= 0 && index < m_points.size() ? index : -1;
    if (i == m_active)
        return;
    m_active = i;
    Q_EMIT activeChanged();
}

QColor GradeChartCanvas::tooltipColor() const
{
    return mixColor(m_brand, QColor(Qt::black), 0.32);
}

QPointF GradeChartCanvas::activePosition() const
{
    const ChartGeometry g = geometry();
    // The geometry's dot count is also checked before indexing.
    return m_active >= 0 && m_active < g.dots.size() ? g.dots[m_active] : QPointF();
}

QString GradeChartCanvas::activeMonth() const
{
    return m_active >= 0 ? m_points[m_active].monthName : QString();
}

QString GradeChartCanvas::activeLine() const
{
    return m_active >= 0 ? GradeTexts::tooltipLine(m_points[m_active]) : QString();
}

QString GradeChartCanvas::activeText() const
{
    return m_active >= 0 ? m_points[m_active].monthName + QLatin1Char('\n') + activeLine() : QString();
}

ChartInsets GradeChartCanvas::insets() const
{
    ChartInsets in;
    // smoothness is a ratio and is not scaled.
    in.left *= m_unit;
    in.bottom *= m_unit;
    in.top *= m_unit;
    in.side *= m_unit;
    in.gap *= m_unit;
    return in;
}

ChartGeometry GradeChartCanvas::geometry() const
{
    QStringList names;
    for (const MonthPoint &p : m_points)
        names.append(p.monthName);
    // Built from m_shown, so mid-animation hits and paints match what is drawn.
    return chartGeometry(m_shown, names, size(), insets());
}

int GradeChartCanvas::indexAt(double x) const
{
    const ChartGeometry g = geometry();
    // Half the distance between months, at least a finger's width.
    const double spacing = g.dots.size() > 1 ? (g.dots[1].x() - g.dots[0].x()) / 2 : width();
    return nearestDot(g.dots, x, std::max(spacing, 24 * m_unit));
}

void GradeChartCanvas::setTooltipSize(const QSizeF &size)
{
    if (size == m_tooltipSize)
        return;
    m_tooltipSize = size;
    Q_EMIT tooltipChanged();
}

QPointF GradeChartCanvas::tooltipPoint() const
{
    // Right of the value labels, so they stay readable under the first month's tooltip.
    const QRectF area(QPointF(insets().left, 0), QPointF(std::max(insets().left, width()), height()));
    return placeTooltip(activePosition(), m_tooltipSize, area, 12 * m_unit);
}

void GradeChartCanvas::pointAt(double x)
{
    setActiveIndex(indexAt(x));
}

void GradeChartCanvas::hoverMoveEvent(QHoverEvent *event)
{
    pointAt(event->position().x());
}

void GradeChartCanvas::hoverLeaveEvent(QHoverEvent *)
{
    // Leaving the item hides the tooltip.
    setActiveIndex(-1);
}

void GradeChartCanvas::mousePressEvent(QMouseEvent *event)
{
    pointAt(event->position().x());
    // The scrolling page still gets the press, so a drag over the chart scrolls.
    event->ignore();
}

void GradeChartCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The tooltip's position depends on the item's size.
    if (m_active >= 0)
        Q_EMIT activeChanged();
}

void GradeChartCanvas::paint(QPainter *painter)
{
    const ChartGeometry g = geometry();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);

    QPen grid(m_gridColor, 1);
    grid.setDashPattern({ 5 * m_unit, 5 * m_unit });
    grid.setCapStyle(Qt::FlatCap);
    painter->setPen(grid);
    for (double y : g.gridLines)
        painter->drawLine(QPointF(g.grid.left(), y), QPointF(g.grid.right(), y));

    QFont font = QGuiApplication::font();
    // The pixel size is rounded and kept at least 1.
    font.setPixelSize(std::max(1, int(std::lround(m_labelSize))));
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    painter->setPen(m_labelColor);
    for (const ChartLabel &l : g.valueLabels) {
        const double w = metrics.horizontalAdvance(l.text);
        // Value labels are right-aligned and vertically centred on their grid line.
        painter->drawText(QPointF(l.at.x() - w, l.at.y() + (metrics.ascent() - metrics.descent()) / 2), l.text);
    }
    for (const ChartLabel &l : g.monthLabels) {
        const double w = metrics.horizontalAdvance(l.text);
        // Month labels are centred on their dot, with their top at the label's y.
        painter->drawText(QPointF(l.at.x() - w / 2, l.at.y() + metrics.ascent()), l.text);
    }

    if (g.dots.isEmpty())
        return;
    // The area and line need two dots, so a single month shows only its circle.
    if (g.dots.size() > 1) {
        QLinearGradient area(0, g.grid.top(), 0, g.grid.bottom());
        area.setColorAt(0, AppColors::withAlpha(m_brand, 0.22));
        area.setColorAt(1, AppColors::withAlpha(m_brand, 0.02));
        painter->fillPath(g.areaPath(), area);

        // The stroke's gradient runs horizontally from the first dot to the last.
        QLinearGradient stroke(g.dots.first().x(), 0, g.dots.last().x(), 0);
        stroke.setColorAt(0, AppColors::towardWhite(m_brand, 0.18));
        stroke.setColorAt(1, m_brand);
        QPen line(QBrush(stroke), 3.2 * m_unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(line);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(g.linePath());
    }

    // Dots are drawn last, over the line.
    painter->setPen(QPen(m_brand, 2.5 * m_unit));
    painter->setBrush(Qt::white);
    for (const QPointF &dot : g.dots)
        painter->drawEllipse(dot, 4 * m_unit, 4 * m_unit);
}

} // namespace velk
