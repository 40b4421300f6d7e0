#include "core/widgets/basics/kitimages.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace velk;

// The shared shadow: a nine-patch whose corners hold the whole curve and
// blur, and whose middle row and column are those of a box of any size.
TEST(KitImages, TheShadowIsANinePatchOfTheBlurredBox)
{
    const QColor tint = QColor::fromRgbF(0.11F, 0.14F, 0.73F, 0.5F);
    struct Row {
        int radius;
        int blur;
    };
    for (const Row &r : { Row { 20, 18 }, Row { 16, 16 }, Row { 8, 18 }, Row { 0, 0 } }) {
        SCOPED_TRACE(testing::Message() << "radius " << r.radius << " blur " << r.blur);
        const QImage image = KitImages::shadowImage(r.radius, r.blur, tint);
        const int border = KitImages {}.shadowBorder(r.radius, r.blur);
        // Too large for the texture atlas, whose neighbours would bleed in.
        ASSERT_EQ(image.width(), 2 * border + KitImages::shadowMiddle);
        ASSERT_EQ(image.height(), image.width());
        const int mid = image.width() / 2;
        // Full strength inside the box, nothing at the outer corner.
        EXPECT_NEAR(qAlpha(image.pixel(mid, mid)), 128, 2);
        if (r.blur > 0) {
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            // Fading outwards along the middle row, the same both ways.
            EXPECT_GT(qAlpha(image.pixel(r.blur + 2, mid)), qAlpha(image.pixel(r.blur / 2, mid)));
            EXPECT_NEAR(qAlpha(image.pixel(3, mid)), qAlpha(image.pixel(image.width() - 4, mid)), 1);
            EXPECT_NEAR(qAlpha(image.pixel(mid, 3)), qAlpha(image.pixel(3, mid)), 1);
        }
    }
    EXPECT_EQ(KitImages {}.shadow(20.4, 18, tint), QStringLiteral("image://kit/shadow/20/18/801c24ba"));
}

// An icon's document takes any path text safely and draws the round-capped
// stroke the line icons need.
TEST(KitImages, IconDocumentsRenderTheirPath)
{
    const QByteArray svg = IconGlyph::svgDocument(
        QStringLiteral("M 21 12 A 9 9 0 1 1 3 12 A 9 9 0 1 1 21 12 M 8 12.5 L 11 15.5"), QColor("#1c23ba"), QColor(Qt::transparent), 2);
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid()) << svg.toStdString();
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, 48, 48));
    painter.end();
    // The circle's edge is drawn, its middle is not, and the edge is smoothed.
    bool partial = false;
    int drawn = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const int a = qAlpha(image.pixel(x, y));
            drawn += a > 0 ? 1 : 0;
            partial = partial || (a > 0 && a < 255);
        }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_TRUE(partial);
    EXPECT_EQ(qAlpha(image.pixel(6, 6)), 0);
    // Markup in the path text stays inside the attribute.
    const QByteArray hostile = IconGlyph::svgDocument(QStringLiteral("\"/><image href=\"/etc/x\"/><path d=\""), Qt::black, Qt::transparent, 2);
    EXPECT_FALSE(hostile.contains("<image")) << hostile.toStdString();
}
