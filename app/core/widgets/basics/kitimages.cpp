#include "kitimages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace velk
{

namespace
{

constexpr auto providerId = "kit";

// A picture as a texture of its own: a nine-patch cut from the shared
// texture atlas draws its neighbours' pixels at its edges.
class OwnTexture : public QQuickTextureFactory
{
public:
    explicit OwnTexture(QImage image)
        : m_image(std::move(image))
    {
    }
    QSGTexture *createTexture(QQuickWindow *window) const override { return window->createTextureFromImage(m_image); }
    QSize textureSize() const override { return m_image.size(); }
    int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    QImage image() const override { return m_image; }

private:
    QImage m_image;
};

// "shadow/<radius>/<blur>/<#aarrggbb>", made by KitImages::shadow.
class KitImageProvider : public QQuickImageProvider
{
public:
    KitImageProvider()
        : QQuickImageProvider(QQuickImageProvider::Texture)
    {
    }

    QQuickTextureFactory *requestTexture(const QString &id, QSize *size, const QSize &) override
    {
        const QStringList parts = id.split(u'/');
        QImage image;
        if (parts.size() == 4 && parts.at(0) == QLatin1String("shadow")) {
            bool radiusOk = false;
            bool blurOk = false;
            const int radius = parts.at(1).toInt(&radiusOk);
            const int blur = parts.at(2).toInt(&blurOk);
            const QColor color(QLatin1Char('#') + parts.at(3));
            if (radiusOk && blurOk && color.isValid() && radius >= 0 && radius <= 256 && blur >= 0 && blur <= 128)
                image = KitImages::shadowImage(radius, blur, color);
        }
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        if (size)
            *size = image.size();
        return new OwnTexture(std::move(image));
    }
};

// The place of pixel (x, y) in a plane `width` pixels wide.
std::size_t at(int x, int y, int width)
{
    return std::size_t(y) * std::size_t(width) + std::size_t(x);
}

// One pass of a Gaussian along rows (or columns) of an alpha plane.
void blurPass(std::vector<float> &plane, int width, int height, const std::vector<float> &kernel, bool rows)
{
    const int reach = int(kernel.size() / 2);
    std::vector<float> out(plane.size(), 0.0F);
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            for (int k = 0; k < 2 * reach + 1; ++k) {
                const int j = i + k - reach;
                if (j < 0 || j >= length)
                    continue;
                sum += kernel[std::size_t(k)] * plane[rows ? at(j, line, width) : at(line, j, width)];
            }
            out[rows ? at(i, line, width) : at(line, i, width)] = sum;
        }
    }
    plane.swap(out);
}

int pixels(qreal length)
{
    return std::max(0, int(std::lround(length)));
}

} // namespace

KitImages *KitImages::create(QQmlEngine *engine, QJSEngine *)
{
    if (engine)
        install(*engine);
    return new KitImages;
}

void KitImages::install(QQmlEngine &engine)
{
    if (!engine.imageProvider(QString::fromLatin1(providerId)))
        engine.addImageProvider(QString::fromLatin1(providerId), new KitImageProvider);
}

QString KitImages::shadow(qreal radius, qreal blur, const QColor &color) const
{
    return QStringLiteral("image://%1/shadow/%2/%3/%4")
        .arg(QString::fromLatin1(providerId))
        .arg(pixels(radius))
        .arg(pixels(blur))
        .arg(color.name(QColor::HexArgb).mid(1));
}

int KitImages::shadowBorder(qreal radius, qreal blur) const
{
    return std::max(pixels(radius), pixels(blur)) + pixels(blur);
}

QImage KitImages::shadowImage(int radius, int blur, const QColor &color)
{
    // The box's sides are at least the blur's reach long, so that the
    // middle rows and columns are those of a box of any size. The straight
    // middle is long enough to keep the picture out of the renderer's
    // texture atlas: a nine-patch cut from an atlas draws its neighbours'
    // pixels at its edges.
    const int side = std::max(radius, blur);
    const int box = 2 * side + shadowMiddle;
    const int extent = box + 2 * blur;

    QImage mask(extent, extent, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(blur, blur, box, box), radius, radius);
        painter.fillPath(shape, Qt::black);
    }
    std::vector<float> plane(std::size_t(extent) * std::size_t(extent));
    for (int y = 0; y < extent; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < extent; ++x)
            plane[at(x, y, extent)] = float(qAlpha(line[x])) / 255.0F;
    }
    if (blur > 0) {
        // The deviation the drop shadows of the kit always had for a radius.
        const double deviation = (blur + 1) / 3.3333;
        std::vector<float> kernel(std::size_t(2 * blur + 1));
        double total = 0;
        for (std::size_t k = 0; k < kernel.size(); ++k) {
            const double d = double(k) - blur;
            const double w = std::exp(-(d * d) / (2 * deviation * deviation));
            kernel[k] = float(w);
            total += w;
        }
        for (float &w : kernel)
            w = float(w / total);
        blurPass(plane, extent, extent, kernel, true);
        blurPass(plane, extent, extent, kernel, false);
    }
    QImage image(extent, extent, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < extent; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < extent; ++x) {
            const float a = std::clamp(plane[at(x, y, extent)], 0.0F, 1.0F) * float(color.alphaF());
            const auto channel = [a](int value) { return int(std::lround(float(value) * a)); };
            line[x] = qRgba(channel(color.red()), channel(color.green()), channel(color.blue()), channel(255));
        }
    }
    return image;
}

IconGlyph::IconGlyph(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

IconGlyph::~IconGlyph() = default;

void IconGlyph::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    reload();
    Q_EMIT pathChanged();
}

void IconGlyph::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    reload();
    Q_EMIT colorChanged();
}

void IconGlyph::setFillColor(const QColor &color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    reload();
    Q_EMIT fillColorChanged();
}

void IconGlyph::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(width, m_strokeWidth))
        return;
    m_strokeWidth = width;
    reload();
    Q_EMIT strokeWidthChanged();
}

QByteArray IconGlyph::svgDocument(const QString &path, const QColor &stroke, const QColor &fill, qreal strokeWidth)
{
    const auto paint = [](const QColor &c) { return c.alpha() == 0 ? QByteArray("none") : c.name(QColor::HexRgb).toLatin1(); };
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24"><path d=")") + path.toHtmlEscaped().toUtf8()
        + R"(" fill=")" + paint(fill) + R"(" fill-opacity=")" + QByteArray::number(fill.alphaF()) + R"(" stroke=")" + paint(stroke) + R"(" stroke-opacity=")"
        + QByteArray::number(stroke.alphaF()) + R"(" stroke-width=")" + QByteArray::number(strokeWidth)
        + R"(" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
}

void IconGlyph::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();
}

namespace
{

/// The icons read so far, by document: a screen repeats the same icon in the
/// same colours (chevrons, stars, the rows of a list), and each is parsed
/// once. Items hold the renderer they draw with, so dropping the table when
/// it grows large frees only what no item shows. Used on the window's thread.
std::shared_ptr<QSvgRenderer> iconRenderer(const QByteArray &document)
{
    static QHash<QByteArray, std::shared_ptr<QSvgRenderer>> read;
    if (const auto it = read.constFind(document); it != read.constEnd())
        return *it;
    constexpr qsizetype kept = 512;
    if (read.size() >= kept)
        read.clear();
    auto renderer = std::make_shared<QSvgRenderer>(document);
    read.insert(document, renderer);
    return renderer;
}

} // namespace

void IconGlyph::reload()
{
    // Each property a new icon is made with would parse the document again:
    // it is read once, when the item is complete.
    if (!isComponentComplete())
        return;
    m_renderer = m_path.isEmpty() ? nullptr : iconRenderer(svgDocument(m_path, m_color, m_fill, m_strokeWidth));
    update();
}

void IconGlyph::paint(QPainter *painter)
{
    if (!m_renderer || !m_renderer->isValid())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    m_renderer->render(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

} // namespace velk
