#pragma once

#include "models/grades.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace velk
{

// The monthly-average chart: where every line, dot and label goes for a
// list of months and a box size. The y axis always runs from 0 to 20, so a
// student sees the same scale every month; the x axis spans the months.

/// Lengths of the chart's frame, in pixels (the caller scales them).
struct ChartInsets {
    /// Reserved for the value labels on the left.
    double left = 30;
    /// Reserved for the month labels at the bottom.
    double bottom = 26;
    /// Above the top grid line, so the line width and the top dot fit.
    double top = 8;
    /// Between the plot's ends and its first and last month, so their dots and names fit.
    double side = 16;
    /// Between a label and the grid.
    double gap = 6;
    /// How far the curve's control points reach towards the neighbours (0: straight segments).
    double smoothness = 0.32;
};

/// One cubic piece of the curve, from the previous end point to `end`.
struct ChartSegment {
    QPointF c1;
    QPointF c2;
    QPointF end;
    bool operator==(const ChartSegment &) const = default;
};

/// An axis label: the value labels are right-aligned at `at.x()` and centred
/// on `at.y()`; the month labels are centred on `at.x()` with their top at `at.y()`.
struct ChartLabel {
    QString text;
    QPointF at;
    bool operator==(const ChartLabel &) const = default;
};

struct ChartGeometry {
    /// The area of the grid: from the value labels to the right edge, from
    /// the top inset to the month labels.
    QRectF grid;
    /// One dot per month, in order.
    QList<QPointF> dots;
    /// The curve from `dots[0]` through every dot.
    QList<ChartSegment> segments;
    /// The heights of the grid lines, for 0, 5, 10, 15 and 20.
    QList<double> gridLines;
    QList<ChartLabel> valueLabels;
    QList<ChartLabel> monthLabels;

    /// The curve as a painter path (empty without dots).
    QPainterPath linePath() const;
    /// The area under the curve down to the 0 line.
    QPainterPath areaPath() const;
};

/// The highest value the y axis shows.
constexpr double chartMaxValue = 20;
/// The distance between grid lines and value labels.
constexpr double chartValueStep = 5;

/// The chart of `values` (one per month) labelled with `monthNames` in a box of `size`.
/// Values outside 0..20 are drawn at the nearer end of the axis.
ChartGeometry chartGeometry(const QList<double> &values, const QStringList &monthNames, const QSizeF &size, const ChartInsets &insets);
ChartGeometry chartGeometry(const QList<MonthPoint> &points, const QSizeF &size, const ChartInsets &insets);

/// The values between two data sets at `t` (0: `from`, 1: `to`); a month
/// that `from` lacks stands at its new value from the start.
QList<double> interpolateValues(const QList<double> &from, const QList<double> &to, double t);

/// The dot nearest to `x` horizontally, or -1 when none lies within `reach`.
int nearestDot(const QList<QPointF> &dots, double x, double reach);

/// Where a tooltip of `tip` size stands for the dot at `dot` within `area`:
/// centred above the dot, below it when there is no room above, always
/// inside the area horizontally. The chart's area leaves out the value
/// labels on the left, so the first month's tooltip never hides them.
QPointF placeTooltip(const QPointF &dot, const QSizeF &tip, const QRectF &area, double gap);

/// Reads a QML list of month points (the model's list or a list of gadgets).
QList<MonthPoint> monthPointsFrom(const QVariant &value);

/// The chart drawn with QPainter: the same in the hardware and the software
/// renderer, with a gradient stroke that Qt Quick Shapes cannot draw. Shows
/// the month under the pointer as `activeIndex` (hover, click or touch).
class GradeChartCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant points READ pointsValue WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor brand READ brand WRITE setBrand NOTIFY styleChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY styleChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY styleChanged)
    Q_PROPERTY(QColor tooltipColor READ tooltipColor NOTIFY styleChanged)
    Q_PROPERTY(double unit READ unit WRITE setUnit NOTIFY styleChanged)
    Q_PROPERTY(double labelSize READ labelSize WRITE setLabelSize NOTIFY styleChanged)
    Q_PROPERTY(int count READ count NOTIFY pointsChanged)
    Q_PROPERTY(int activeIndex READ activeIndex WRITE setActiveIndex NOTIFY activeChanged)
    Q_PROPERTY(QPointF activePosition READ activePosition NOTIFY activeChanged)
    Q_PROPERTY(QString activeMonth READ activeMonth NOTIFY activeChanged)
    Q_PROPERTY(QString activeLine READ activeLine NOTIFY activeChanged)
    /// The tooltip's two lines: the month, then its average and its count.
    Q_PROPERTY(QString activeText READ activeText NOTIFY activeChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)
    Q_PROPERTY(QSizeF tooltipSize READ tooltipSize WRITE setTooltipSize NOTIFY tooltipChanged)
    Q_PROPERTY(QPointF tooltipPoint READ tooltipPoint NOTIFY tooltipChanged)
public:
    explicit GradeChartCanvas(QQuickItem *parent = nullptr);

    QVariant pointsValue() const { return QVariant::fromValue(m_points); }
    void setPoints(const QVariant &value);
    QColor brand() const { return m_brand; }
    void setBrand(const QColor &c);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &c);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &c);
    /// The brand colour mixed 32 % towards black.
    QColor tooltipColor() const;
    double unit() const { return m_unit; }
    void setUnit(double unit);
    double labelSize() const { return m_labelSize; }
    void setLabelSize(double size);

    int count() const { return int(m_points.size()); }
    int activeIndex() const { return m_active; }
    void setActiveIndex(int index);
    QPointF activePosition() const;
    QString activeMonth() const;
    QString activeLine() const;
    QString activeText() const;
    bool animating() const { return m_animation.state() == QAbstractAnimation::Running; }

    /// The geometry as drawn now (mid-animation included).
    ChartGeometry geometry() const;
    /// The dot under `x`, or -1.
    Q_INVOKABLE int indexAt(double x) const;
    QSizeF tooltipSize() const { return m_tooltipSize; }
    void setTooltipSize(const QSizeF &size);
    /// The top left of the active month's tooltip of `tooltipSize`.
    QPointF tooltipPoint() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void pointsChanged();
    void styleChanged();
    void activeChanged();
    /// The tooltip moved: a new month, size or geometry. Apart from
    /// `activeChanged`, so the tooltip's size never re-reads its own text.
    void tooltipChanged();
    void animatingChanged();

protected:
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    ChartInsets insets() const;
    void pointAt(double x);

    QList<MonthPoint> m_points;
    QList<double> m_from;
    QList<double> m_shown;
    QColor m_brand { 0x1C, 0x23, 0xBA };
    QColor m_labelColor { 0x98, 0xA0, 0xB5 };
    QColor m_gridColor { 0xE7, 0xE9, 0xF2 };
    double m_unit = 1;
    double m_labelSize = 11;
    int m_active = -1;
    QSizeF m_tooltipSize;
    QVariantAnimation m_animation;
};

} // namespace velk
