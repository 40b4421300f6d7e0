/*
 * Table-driven checks of the theme layer. ResponsiveValues::forSize turns a window size into
 * scale, font scale, padding, tablet flag, grid columns and a content width cap, and
 * ResponsiveMetrics recomputes the same values as its width and height setters are called.
 * TextScale::clamp bounds a text scale, and AppColors maps colour keys and derives brand shades,
 * tints and a gradient through mixColor. rendererDrawsEffects tells which scene backends draw
 * effects. Each test builds its own objects, so no state is shared between them.
 */
#include "core/brand/brandconfig.h"
#include "core/theme/appcolors.h"
#include "core/theme/responsivemetrics.h"
#include "core/theme/sceneeffects.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;

TEST(Responsive, SizeRules)
{
    struct Case {
        double width, height;
        double scale, fontScale, padding;
        bool tablet;
        int columns;
        double maxContent; // 0: unbounded
    };
    // Scale is the shorter side over 390, held within 0.86..1.32: 500 gives 1.2821, 300 is raised
    // to 0.86 and 599.9 is capped at 1.32. Phone padding is 18 times the scale, so 18 x 0.86 =
    // 15.48, while a tablet at the same 1.32 scale gets 36.96. A shorter side of 600 is the first
    // tablet size, bringing 4 columns and a 760 cap.
    const Case cases[] = {
        { 390, 844, 1.0, 1.0, 18, false, 3, 0 },
        { 844, 390, 1.0, 1.0, 18, false, 3, 0 }, // the shortest side counts, not the width
        { 300, 700, 0.86, 0.92, 15.48, false, 3, 0 },
        { 500, 900, 1.2821, 1.16, 23.077, false, 3, 0 },
        { 599.9, 1000, 1.32, 1.16, 23.76, false, 3, 0 },
        { 600, 1000, 1.32, 1.16, 36.96, true, 4, 760 },
        { 1280, 720, 1.32, 1.16, 36.96, true, 4, 760 },
    };
    for (const Case &c : cases) {
        const ResponsiveValues v = ResponsiveValues::forSize(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The looser tolerances cover 1.2821 and 23.077, which are 500/390 and 18 x 500/390
        // rounded.
        EXPECT_NEAR(v.scale, c.scale, 5e-5);
        EXPECT_NEAR(v.fontScale, c.fontScale, 1e-9);
        EXPECT_NEAR(v.pagePadding, c.padding, 5e-4);
        EXPECT_EQ(v.isTablet, c.tablet);
        EXPECT_EQ(v.gridColumns, c.columns);
        if (c.maxContent == 0)
            EXPECT_TRUE(std::isinf(v.maxContentWidth));
        else
            EXPECT_EQ(v.maxContentWidth, c.maxContent);
    }
    // f of 14 at the design size is 14; a window not laid out yet keeps the design size.
    EXPECT_DOUBLE_EQ(14 * ResponsiveValues::forSize(390, 844).fontScale, 14);
    // A zero or NaN size, as before layout, falls back to scale 1.0 rather than to a clamped end.
    EXPECT_DOUBLE_EQ(ResponsiveValues::forSize(0, 0).scale, 1.0);
    EXPECT_DOUBLE_EQ(ResponsiveValues::forSize(NAN, 500).scale, 1.0);
}

TEST(Responsive, MetricsFollowTheWindow)
{
    ResponsiveMetrics metrics;
    // Both setter calls change a value, and one changed signal is counted for each.
    QSignalSpy changed(&metrics, &ResponsiveMetrics::changed);
    metrics.setScreenWidth(1280);
    metrics.setScreenHeight(720);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(metrics.isTablet());
    EXPECT_DOUBLE_EQ(metrics.scale(), 1.32);
    EXPECT_EQ(metrics.maxContentWidth(), 760);
    // Width 390 with height 720 makes 390 the shorter side, so the window is a phone at scale 1.0
    // again.
    metrics.setScreenWidth(390);
    EXPECT_FALSE(metrics.isTablet());
    EXPECT_DOUBLE_EQ(metrics.scale(), 1.0);
}

TEST(Responsive, TextScaleIsClamped)
{
    struct Case {
        double in, out;
    };
    // Scales are held within 0.92..1.15, but zero, negative, NaN and infinite inputs become 1
    // instead of an end, so 2.0 gives 1.15 while infinity gives 1.
    const Case cases[]
        = { { 2.0, 1.15 }, { 0.5, 0.92 }, { 1.0, 1.0 }, { 1.1, 1.1 }, { 0.92, 0.92 }, { 1.15, 1.15 }, { 0, 1 }, { -3, 1 }, { NAN, 1 }, { INFINITY, 1 } };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TextScale::clamp(c.in), c.out) << c.in;
    const double platform = TextScale::fromPlatform();
    EXPECT_GE(platform, TextScale::minimum);
    EXPECT_LE(platform, TextScale::maximum);

    ResponsiveMetrics metrics;
    metrics.setTextScale(2.0);
    EXPECT_DOUBLE_EQ(metrics.textScale(), 1.15);
    metrics.setTextScale(0.5);
    EXPECT_DOUBLE_EQ(metrics.textScale(), 0.92);
}

TEST(Colors, ByKeyIsExactAndCaseSensitive)
{
    const BrandConfig brand = BrandRegistry::forId(QStringLiteral("tovara"));
    const AppColors colors(brand);
    struct Case {
        const char *key;
        QRgb rgb;
    };
    // Keys match exactly. Changed case, a leading or trailing space, an empty key and unknown
    // names all fall back to the same colour as "grey", and "primary" gives the brand's own
    // colour.
    const Case cases[] = {
        { "green", 0xFF16A34A },
        { "teal", 0xFF00C2A8 },
        { "orange", 0xFFF59E0B },
        { "red", 0xFFEF4444 },
        { "blue", 0xFF0EA5E9 },
        { "primary", brand.color },
        { "grey", 0xFF98A0B5 },
        { "", 0xFF98A0B5 },
        { "Green", 0xFF98A0B5 },
        { " green", 0xFF98A0B5 },
        { "green ", 0xFF98A0B5 },
        { "PRIMARY", 0xFF98A0B5 },
        { "purple", 0xFF98A0B5 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(colors.byKey(QString::fromUtf8(c.key)).rgba(), c.rgb) << '"' << c.key << '"';
}

TEST(Colors, BrandShadesAndGradient)
{
    const BrandConfig brand = BrandRegistry::forId(QStringLiteral("velk"));
    const AppColors colors(brand);
    EXPECT_EQ(colors.primary(), brand.primary());
    // 92 % toward white, 18 % toward white, 32 % toward black, channel by channel.
    const QColor soft = colors.primarySoft();
    // For a red channel of 0x1C (28), the soft shade is 28 + 227 x 0.92 = 236.84, about 0.929 of
    // full. The deep shade scales each channel by 0.68 and stays opaque.
    EXPECT_NEAR(soft.redF(), (0x1C + (255 - 0x1C) * 0.92) / 255, 1e-3);
    EXPECT_NEAR(soft.blueF(), (0xBA + (255 - 0xBA) * 0.92) / 255, 1e-3);
    EXPECT_NEAR(colors.primaryLight().greenF(), (0x23 + (255 - 0x23) * 0.18) / 255, 1e-3);
    EXPECT_NEAR(colors.primaryDeep().blueF(), 0xBA * 0.68 / 255, 1e-3);
    EXPECT_NEAR(colors.primaryDeep().alphaF(), 1.0, 1e-6);

    const QVariantList stops = colors.brandGradientColors();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops[1].value<QColor>(), brand.primary());
    EXPECT_EQ(stops[0].value<QColor>(), mixColor(brand.primary(), Qt::white, 0.12));
    EXPECT_EQ(colors.brandGradientStart(), QPointF(1, 0));
    EXPECT_EQ(colors.brandGradientEnd(), QPointF(0, 1));

    // Mixing moves every channel, alpha included, and stays within 0..1 at the ends.
    EXPECT_EQ(mixColor(QColor(10, 20, 30), QColor(200, 100, 0), 0).rgba(), QColor(10, 20, 30).rgba());
    EXPECT_EQ(mixColor(QColor(10, 20, 30), QColor(200, 100, 0), 1).rgba(), QColor(200, 100, 0).rgba());
    EXPECT_NEAR(mixColor(QColor(0, 0, 0, 255), QColor(255, 255, 255, 0), 0.25).alphaF(), 0.75, 1e-3);

    // The kit's tints: a colour at an alpha (kept within 0..1), and an opaque pale form.
    EXPECT_EQ(AppColors::withAlpha(QColor(10, 20, 30), 0.12).rgb(), QColor(10, 20, 30).rgb());
    EXPECT_NEAR(AppColors::withAlpha(QColor(10, 20, 30), 0.12).alphaF(), 0.12, 1e-3);
    // withAlpha multiplies the colour's own alpha: 128/255 x 0.5 is about 0.25, and a factor of 3
    // is held at 1.
    EXPECT_NEAR(AppColors::withAlpha(QColor(10, 20, 30, 128), 0.5).alphaF(), 0.25, 1e-2);
    EXPECT_NEAR(AppColors::withAlpha(QColor(10, 20, 30), 3).alphaF(), 1.0, 1e-6);
    EXPECT_EQ(AppColors::towardWhite(brand.primary(), 0.92).rgba(), colors.primarySoft().rgba());
    EXPECT_NEAR(AppColors::towardWhite(QColor(0, 0, 0), 0.5).redF(), 0.5, 1e-2);
    EXPECT_NEAR(AppColors::towardWhite(QColor(0, 0, 0), 0.5).alphaF(), 1.0, 1e-6);
}

TEST(SceneEffects, OnlyTheDefaultRendererDrawsEffects)
{
    struct Row {
        const char *backend;
        bool drawn;
    };
    // An empty backend name draws effects as "rhi" does, while the software and openvg backends
    // draw none.
    const Row rows[] = {
        { "", true },
        { "rhi", true },
        { "software", false },
        { "openvg", false },
    };
    for (const Row &row : rows)
        EXPECT_EQ(velk::rendererDrawsEffects(QString::fromLatin1(row.backend)), row.drawn) << row.backend;
}
