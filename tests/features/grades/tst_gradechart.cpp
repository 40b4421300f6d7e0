/*
 * Tests the grade chart's layout and its canvas. chartGeometry turns month values, or MonthPoint
 * records, plus a box size and ChartInsets into a ChartGeometry: the grid, grid lines, value and
 * month labels, dots and Bézier segments, from which linePath and areaPath are built.
 * interpolateValues, nearestDot and placeTooltip are pure helpers checked against tables of cases.
 * GradeChartCanvas is then driven from start to end: setSize, then setPoints, an animation run
 * through the event loop, pointing through indexAt and setActiveIndex, tooltip placement, and
 * painting into a QImage.
 */
#include "gradechart.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace velk;

namespace
{

// Side 0 puts the first and last dots on the grid's edges, so dot i stands at x = 30 + i × 300 /
// (n − 1). The grid's bottom is 196 − 26 = 170.
ChartInsets plainInsets()
{
    // Round numbers: the grid is 30..330 wide and 10..170 high in a 330 × 196 box.
    ChartInsets in;
    in.left = 30;
    in.bottom = 26;
    in.top = 10;
    in.side = 0;
    in.gap = 6;
    return in;
}

// Shared by the geometry tests. With plainInsets it gives the grid QRectF(30, 10, 300, 160).
const QSizeF box(330, 196);

// Positions come from floating-point division, so they are compared within 1e-9. `what` names the
// case in the failure output.
void expectNear(QPointF actual, QPointF expected, const char *what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

} // namespace

TEST(GradeChart, AxisIsFixedFromZeroToTwenty)
{
    // Each list, the empty one included, must give the same axis, so the scale never follows the
    // data.
    for (const QList<double> &values : { QList<double> {}, QList<double> { 18 }, QList<double> { 2, 3 } }) {
        const ChartGeometry g = chartGeometry(values, {}, box, plainInsets());
        EXPECT_EQ(g.grid, QRectF(30, 10, 300, 160));
        ASSERT_EQ(g.gridLines.size(), 5);
        ASSERT_EQ(g.valueLabels.size(), 5);
        const QStringList texts { "0", "5", "10", "15", "20" };
        for (int i = 0; i < 5; ++i) {
            // The grid's 160 pixels split into four steps of 40 from the bottom line up, so a
            // value v sits at y = 170 − 8v.
            EXPECT_DOUBLE_EQ(g.gridLines[i], 170 - 40 * i);
            EXPECT_EQ(g.valueLabels[i].text, texts[i]);
            // x 24 is grid.left (30) minus gap (6). Labels are anchored at their right edge.
            expectNear(g.valueLabels[i].at, QPointF(24, 170 - 40 * i), "value label right-aligned beside the grid");
        }
    }
}

TEST(GradeChart, DotsSpanTheMonths)
{
    struct Row {
        const char *name;
        QList<double> values;
        QList<QPointF> dots;
    };
    // Worked numbers: value 10 gives y = 170 − 80 = 90. Four months step 300 / 3 = 100 apart.
    // Three months step 150, hence x 180. 25 is clamped to 20 (y 10), while −3 and NaN both land
    // on 0 (y 170).
    const Row rows[] = {
        { "empty", {}, {} },
        // The x axis spans the months: one month is where the first always is, never in the middle.
        { "one month stands where the first does", { 10 }, { { 30, 90 } } },
        { "two months at the ends", { 0, 20 }, { { 30, 170 }, { 330, 10 } } },
        { "four months evenly", { 20, 15, 5, 10 }, { { 30, 10 }, { 130, 50 }, { 230, 130 }, { 330, 90 } } },
        { "values past the axis stay on it", { 25, -3, std::numeric_limits<double>::quiet_NaN() }, { { 30, 10 }, { 180, 170 }, { 330, 170 } } },
    };
    for (const Row &r : rows) {
        // Four names are passed to every row, yet the label count must follow the values, not the
        // names.
        const ChartGeometry g = chartGeometry(r.values, { "a", "b", "c", "d" }, box, plainInsets());
        ASSERT_EQ(g.dots.size(), r.dots.size()) << r.name;
        ASSERT_EQ(g.monthLabels.size(), r.dots.size()) << r.name;
        // There is one segment fewer than dots. The max keeps the empty row at 0 instead of −1.
        ASSERT_EQ(g.segments.size(), std::max<qsizetype>(0, r.dots.size() - 1)) << r.name;
        for (int i = 0; i < r.dots.size(); ++i) {
            expectNear(g.dots[i], r.dots[i], r.name);
            EXPECT_DOUBLE_EQ(g.monthLabels[i].at.x(), r.dots[i].x()) << r.name;
            // y 176 is the grid's bottom (170) plus gap (6).
            EXPECT_DOUBLE_EQ(g.monthLabels[i].at.y(), 176) << r.name;
        }
    }
}

TEST(GradeChart, MonthLabelsByIndex)
{
    // This overload takes each label from its MonthPoint. A null QString gives an empty label, not
    // a fallback.
    const QList<MonthPoint> points { { QStringLiteral("مهر"), 16.5, 4 }, { QStringLiteral("آبان"), 17, 5 }, { QString(), 18, 1 } };
    const ChartGeometry g = chartGeometry(points, box, plainInsets());
    ASSERT_EQ(g.monthLabels.size(), 3);
    EXPECT_EQ(g.monthLabels[0].text, QStringLiteral("مهر"));
    EXPECT_EQ(g.monthLabels[1].text, QStringLiteral("آبان"));
    EXPECT_EQ(g.monthLabels[2].text, QString());
    // Fewer names than values: the rest have no label.
    EXPECT_EQ(chartGeometry({ 1, 2 }, { "x" }, box, plainInsets()).monthLabels[1].text, QString());
}

TEST(GradeChart, SmoothCurveReachesTowardsTheNeighbours)
{
    // Dots at (30,170), (130,90), (230,130), (330,10).
    const ChartGeometry g = chartGeometry({ 0, 10, 5, 20 }, {}, box, plainInsets());
    // plainInsets leaves smoothness at its default, which these expectations take as 0.32. For
    // example, t0 = (100, −80) / 2 × 0.32 = (16, −12.8), so the first c1 is (46, 157.2).
    ASSERT_EQ(g.segments.size(), 3);
    // The tangent at a dot is half the step from its previous to its next dot, times 0.32;
    // the end dots use themselves in place of the missing neighbour.
    const QPointF t0 = (QPointF(130, 90) - QPointF(30, 170)) / 2 * 0.32;
    // t1 = (200, −40) / 2 × 0.32 = (32, −6.4). It is added for the segment leaving dot 1 and
    // subtracted for the one arriving there.
    const QPointF t1 = (QPointF(230, 130) - QPointF(30, 170)) / 2 * 0.32;
    const QPointF t2 = (QPointF(330, 10) - QPointF(130, 90)) / 2 * 0.32;
    const QPointF t3 = (QPointF(330, 10) - QPointF(230, 130)) / 2 * 0.32;
    expectNear(g.segments[0].c1, QPointF(30, 170) + t0, "first c1");
    expectNear(g.segments[0].c2, QPointF(130, 90) - t1, "first c2");
    expectNear(g.segments[0].end, QPointF(130, 90), "first end");
    expectNear(g.segments[1].c1, QPointF(130, 90) + t1, "second c1");
    expectNear(g.segments[1].c2, QPointF(230, 130) - t2, "second c2");
    expectNear(g.segments[2].c1, QPointF(230, 130) + t2, "third c1");
    expectNear(g.segments[2].c2, QPointF(330, 10) - t3, "third c2");

    // No smoothness: straight pieces.
    ChartInsets straight = plainInsets();
    // Zero smoothness makes every tangent zero, so both control points fall on the segment's own
    // ends.
    straight.smoothness = 0;
    const ChartGeometry s = chartGeometry({ 0, 10 }, {}, box, straight);
    expectNear(s.segments[0].c1, QPointF(30, 170), "straight c1");
    // With only two values, the second dot is the last one and stands at x 330, written here as
    // 130 + 200.
    expectNear(s.segments[0].c2, QPointF(130 + 200, 90), "straight c2 is the end");
}

TEST(GradeChart, CurveNeverLeavesTheAxis)
{
    // A peak at 20 between two lows would bend the curve above the top line.
    const ChartGeometry g = chartGeometry({ 20, 20, 0, 20, 20 }, {}, box, plainInsets());
    for (const ChartSegment &s : g.segments) {
        EXPECT_GE(s.c1.y(), g.grid.top());
        EXPECT_LE(s.c1.y(), g.grid.bottom());
        EXPECT_GE(s.c2.y(), g.grid.top());
        EXPECT_LE(s.c2.y(), g.grid.bottom());
    }
    // The bounding rectangle of the built path is checked too, with tolerance for the curve
    // evaluation.
    const QRectF bounds = g.linePath().boundingRect();
    EXPECT_GE(bounds.top(), g.grid.top() - 1e-9);
    EXPECT_LE(bounds.bottom(), g.grid.bottom() + 1e-9);
}

TEST(GradeChart, PathsAndArea)
{
    EXPECT_TRUE(chartGeometry({}, {}, box, plainInsets()).linePath().isEmpty());
    const ChartGeometry one = chartGeometry({ 12 }, {}, box, plainInsets());
    EXPECT_TRUE(one.areaPath().isEmpty()) << "one month has no area";
    const ChartGeometry g = chartGeometry({ 10, 10 }, {}, box, plainInsets());
    // Both values are 10 (y 90), and the area closes down to the grid's bottom at 170, giving a
    // height of 80.
    EXPECT_EQ(g.areaPath().boundingRect(), QRectF(30, 90, 300, 80)) << "down to the 0 line";
}

TEST(GradeChart, ScaledInsetsAndTinyBoxes)
{
    ChartInsets in; // defaults: 30, 26, 8, 16, gap 6
    const ChartGeometry g = chartGeometry({ 10, 10 }, {}, QSizeF(300, 190), in);
    // Width 300 − 30 = 270, and height 190 − 8 − 26 = 156.
    EXPECT_EQ(g.grid, QRectF(30, 8, 270, 156));
    // The side inset of 16 moves the end dots inward: 30 + 16 = 46 and 300 − 16 = 284.
    EXPECT_DOUBLE_EQ(g.dots[0].x(), 46);
    EXPECT_DOUBLE_EQ(g.dots[1].x(), 284);
    // A box smaller than its reserved parts collapses instead of turning inside out.
    const ChartGeometry tiny = chartGeometry({ 10, 10 }, {}, QSizeF(10, 10), in);
    EXPECT_GE(tiny.grid.width(), 0);
    EXPECT_GE(tiny.grid.height(), 0);
    EXPECT_LE(tiny.dots[0].x(), tiny.dots[1].x());
}

TEST(GradeChart, Interpolation)
{
    // Each value is from + (to − from) × t, with t clamped to [0, 1], so t = 3 gives the targets.
    EXPECT_EQ(interpolateValues({ 10, 20 }, { 20, 10 }, 0), (QList<double> { 10, 20 }));
    EXPECT_EQ(interpolateValues({ 10, 20 }, { 20, 10 }, 0.5), (QList<double> { 15, 15 }));
    EXPECT_EQ(interpolateValues({ 10, 20 }, { 20, 10 }, 1), (QList<double> { 20, 10 }));
    EXPECT_EQ(interpolateValues({ 10, 20 }, { 20, 10 }, 3), (QList<double> { 20, 10 })) << "clamped";
    // The result always has the target's length: targets without a start keep their own value, and
    // start values without a target are dropped.
    EXPECT_EQ(interpolateValues({ 10 }, { 20, 16, 12 }, 0.5), (QList<double> { 15, 16, 12 })) << "new months stand still";
    EXPECT_EQ(interpolateValues({ 10, 20, 30 }, { 20 }, 0.5), (QList<double> { 15 })) << "removed months go";
}

TEST(GradeChart, NearestDot)
{
    const QList<QPointF> dots { { 30, 0 }, { 130, 0 }, { 230, 0 } };
    struct Row {
        double x;
        double reach;
        int expected;
    };
    // With a reach of 50: x 79 and x 81 are both 49 from a dot, so each takes its nearer dot. x
    // 290 and x −30 are 60 away, giving −1. x 180 is exactly 50 from both dots 1 and 2, so a
    // distance equal to the reach counts and a tie goes to the earlier dot.
    const Row rows[] = { { 30, 50, 0 }, { 79, 50, 0 }, { 81, 50, 1 }, { 229, 50, 2 }, { 290, 50, -1 }, { 0, 50, 0 }, { -30, 50, -1 }, { 180, 50, 1 } };
    for (const Row &r : rows)
        EXPECT_EQ(nearestDot(dots, r.x, r.reach), r.expected) << r.x;
    EXPECT_EQ(nearestDot({}, 10, 100), -1);
}

TEST(GradeChart, TooltipStaysInTheAreaAndOffTheDot)
{
    const QRectF box(0, 0, 300, 190);
    const QSizeF tip(100, 60);
    struct Row {
        const char *name;
        QPointF dot;
        QPointF expected;
    };
    // The tip is centred on x (150 − 50 = 100) and set above the dot by the gap: 150 − 12 − 60 =
    // 78. At y 40 or 50 that would go above 0, so it goes below instead (40 + 12 = 52). x is
    // clamped to [0, 300 − 100].
    const Row rows[] = {
        { "above a low dot", { 150, 150 }, { 100, 78 } },
        { "below a dot near the top", { 150, 40 }, { 100, 52 } },
        { "kept inside on the left", { 10, 150 }, { 0, 78 } },
        { "kept inside on the right", { 295, 150 }, { 200, 78 } },
        { "below a dot just under the top", { 150, 50 }, { 100, 62 } },
    };
    for (const Row &r : rows)
        EXPECT_EQ(placeTooltip(r.dot, tip, box, 12), r.expected) << r.name;
    // Above gives −12 and below gives 72, but 72 + 60 passes the bottom at 100, so y is clamped to
    // 100 − 60 = 40.
    EXPECT_EQ(placeTooltip({ 150, 60 }, tip, QRectF(0, 0, 300, 100), 12), QPointF(100, 40)) << "below, but never past the bottom";
    // A box too small for the tooltip: its top left corner.
    EXPECT_EQ(placeTooltip({ 20, 20 }, tip, QRectF(0, 0, 50, 50), 12), QPointF(0, 0));
    // The first month's tooltip stays right of the value labels (the area starts after them).
    EXPECT_EQ(placeTooltip({ 46, 150 }, tip, QRectF(30, 0, 270, 190), 12), QPointF(30, 78));
}

TEST(GradeChart, CanvasReadsPointsAnimatesChangesAndPoints)
{
    GradeChartCanvas canvas;
    canvas.setSize(QSizeF(330, 196));
    const QList<MonthPoint> first { { QStringLiteral("مهر"), 10, 3 }, { QStringLiteral("آبان"), 20, 2 } };
    canvas.setPoints(QVariant::fromValue(first));
    EXPECT_EQ(canvas.count(), 2);
    // The first data shows at once, with no animation.
    EXPECT_FALSE(canvas.animating()) << "the first data shows at once";
    const double y0 = canvas.geometry().dots[0].y();

    // A list of gadgets, as QML may hand it over.
    canvas.setPoints(QVariantList { QVariant::fromValue(MonthPoint { QStringLiteral("مهر"), 20, 3 }), QVariant::fromValue(first[1]) });
    EXPECT_TRUE(canvas.animating());
    // Right after a change, the geometry still shows the old values. The animation moves them
    // towards the new ones.
    EXPECT_DOUBLE_EQ(canvas.geometry().dots[0].y(), y0) << "starts from the old value";
    QElapsedTimer clock;
    clock.start();
    // The animation advances only through the event loop, so events are pumped with a 2 s cap
    // against hanging.
    while (canvas.animating() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(canvas.animating());
    // The test requires the animation to last at least 140 ms.
    EXPECT_GE(clock.elapsed(), 140);
    // The first month's new value, 20, equals the second's, so both dots end at the same height.
    EXPECT_DOUBLE_EQ(canvas.geometry().dots[0].y(), canvas.geometry().dots[1].y()) << "ends on the new value";

    // Pointing at a month.
    const QPointF second = canvas.geometry().dots[1];
    // x 10 left of the second dot must still resolve to that dot.
    canvas.setActiveIndex(canvas.indexAt(second.x() - 10));
    EXPECT_EQ(canvas.activeIndex(), 1);
    EXPECT_EQ(canvas.activePosition(), second);
    EXPECT_EQ(canvas.activeMonth(), QStringLiteral("آبان"));
    EXPECT_TRUE(canvas.activeLine().contains(QStringLiteral(" از ")));
    canvas.setTooltipSize(QSizeF(80, 50));
    // The tooltip area starts at grid.left (30) and spans the canvas's full height, as the default
    // insets give.
    EXPECT_EQ(canvas.tooltipPoint(), placeTooltip(second, QSizeF(80, 50), QRectF(30, 0, 300, 196), 12));
    EXPECT_EQ(canvas.activeText(), QStringLiteral("آبان\n") + canvas.activeLine());
    // An index with no dot resets the selection to −1.
    canvas.setActiveIndex(7);
    EXPECT_EQ(canvas.activeIndex(), -1);

    // Drawing works on any painter, the software renderer's included.
    QImage image(330, 196, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas.paint(&painter);
    painter.end();
    const QPoint dot = canvas.geometry().dots[0].toPoint();
    EXPECT_EQ(image.pixelColor(dot), QColor(Qt::white)) << "a white dot centre";

    // A null QVariant empties the chart and stops any animation.
    canvas.setPoints(QVariant());
    EXPECT_EQ(canvas.count(), 0);
    EXPECT_FALSE(canvas.animating());
}

TEST(GradeChart, ASingleMonthStandsAtTheStartAndItsTooltipLeavesTheValueLabels)
{
    GradeChartCanvas canvas;
    canvas.setSize(QSizeF(330, 196));
    canvas.setPoints(QVariant::fromValue(QList<MonthPoint> { { QStringLiteral("بهمن"), 20, 1 } }));
    const ChartGeometry g = canvas.geometry();
    ASSERT_EQ(g.dots.size(), 1);
    // Where the first month of any chart stands: past the labels and the side inset.
    EXPECT_DOUBLE_EQ(g.dots[0].x(), 30 + 16);
    EXPECT_DOUBLE_EQ(g.monthLabels[0].at.x(), 30 + 16);
    canvas.setActiveIndex(canvas.indexAt(g.dots[0].x()));
    ASSERT_EQ(canvas.activeIndex(), 0);
    canvas.setTooltipSize(QSizeF(120, 50));
    // A 120-wide tip centred on x 46 would start at −14, so it is clamped to the area's left edge
    // at 30.
    EXPECT_GE(canvas.tooltipPoint().x(), 30) << "the tooltip does not cover the 0 to 20 labels";
}
