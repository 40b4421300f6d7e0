/*
 * Turns a window's size into scale factors and layout choices, and the screen's font DPI into a
 * clamped text scale; each setter that changes a value recomputes, then emits changed for all
 * size-derived properties or textScaleChanged.
 */
#include "core/theme/responsivemetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk
{

namespace
{

constexpr double designShortestSide = 390;
constexpr double tabletShortestSide = 600;

} // namespace

ResponsiveValues ResponsiveValues::forSize(double width, double height)
{
    ResponsiveValues v;
    // A window not laid out yet reports 0 (or garbage): keep the design size
    // rather than collapsing every length to the lower clamp.
    const bool usable = std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
    // For a 360×800 window the ratio is 360/390 ≈ 0.923, within both clamps, so the padding is 18
    // × 0.923 ≈ 16.6 with 3 columns.
    v.shortestSide = usable ? std::min(width, height) : designShortestSide;
    const double ratio = v.shortestSide / designShortestSide;
    v.scale = std::clamp(ratio, 0.86, 1.32);
    v.fontScale = std::clamp(ratio, 0.92, 1.16);
    // At a shortest side of 600 the ratio is about 1.54, so the scales sit at 1.32 and 1.16 and
    // the padding is 1.32 × 28 ≈ 37.
    v.isTablet = v.shortestSide >= tabletShortestSide;
    v.pagePadding = v.scale * (v.isTablet ? 28 : 18);
    v.gridColumns = v.isTablet ? 4 : 3;
    v.maxContentWidth = v.isTablet ? 760 : std::numeric_limits<double>::infinity();
    return v;
}

double TextScale::clamp(double factor)
{
    // NaN, infinity, zero and negative factors give 1 rather than a clamp bound.
    if (!std::isfinite(factor) || factor <= 0)
        return 1;
    return std::clamp(factor, minimum, maximum);
}

double TextScale::fromPlatform()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
#ifdef Q_OS_MACOS
    constexpr double baseDpi = 72;
#else
    constexpr double baseDpi = 96;
#endif
    // For example, 120 logical DPI against 96 gives 1.25, clamped to 1.15.
    return clamp(screen->logicalDotsPerInch() / baseDpi);
}

ResponsiveMetrics::ResponsiveMetrics(QObject *parent)
    : QObject(parent)
    , m_textScale(TextScale::fromPlatform())
    , m_values(ResponsiveValues::forSize(m_width, m_height))
{
    // The user may change the system's text size while the client runs.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { setTextScale(TextScale::fromPlatform()); });
}

void ResponsiveMetrics::setScreenWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    recompute();
}

void ResponsiveMetrics::setScreenHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    recompute();
}

void ResponsiveMetrics::setTextScale(double factor)
{
    const double clamped = TextScale::clamp(factor);
    // Comparing after the clamp means writing 2 or 3 while the scale is already 1.15 emits
    // nothing.
    if (clamped == m_textScale)
        return;
    m_textScale = clamped;
    Q_EMIT textScaleChanged();
}

void ResponsiveMetrics::recompute()
{
    m_values = ResponsiveValues::forSize(m_width, m_height);
    Q_EMIT changed();
}

} // namespace velk
