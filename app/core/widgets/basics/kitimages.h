#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;
class QSvgRenderer;

namespace velk
{

/// Pictures the kit draws once and every item shares, through the engine's
/// image provider "kit" (added when QML first uses this singleton), so that
/// a list of cards needs no layer per card. The picture cache shares one
/// texture among every element showing the same address.
class KitImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static constexpr int shadowMiddle = 256;
    static KitImages *create(QQmlEngine *engine, QJSEngine *);
    /// Adds the image provider "kit" to `engine` (once).
    static void install(QQmlEngine &engine);

    /// A soft shadow of a rounded box with corner `radius`, blurred by
    /// `blur` (both in pixels) in `color`, as a nine-patch: its corners
    /// are `shadowBorder` square (the larger of radius and blur, plus the
    /// blur), its middle `shadowMiddle` pixels.
    Q_INVOKABLE QString shadow(qreal radius, qreal blur, const QColor &color) const;
    Q_INVOKABLE int shadowBorder(qreal radius, qreal blur) const;

    /// The nine-patch picture of `shadow`: a box of `radius` filled with
    /// `color`, blurred as a Gaussian of deviation (blur + 1) / 3.33.
    static QImage shadowImage(int radius, int blur, const QColor &color);
};

/// One line icon: an SVG path on a 24 × 24 grid stroked with round ends and
/// optionally filled, painted antialiased into the item's own pixels (no
/// multisampled layer).
class IconGlyph : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
public:
    explicit IconGlyph(QQuickItem *parent = nullptr);
    ~IconGlyph() override;

    QString path() const { return m_path; }
    void setPath(const QString &path);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);

    void paint(QPainter *painter) override;
    void componentComplete() override;

    /// The SVG document of one icon (the path's text is escaped).
    static QByteArray svgDocument(const QString &path, const QColor &stroke, const QColor &fill, qreal strokeWidth);

Q_SIGNALS:
    void pathChanged();
    void colorChanged();
    void fillColorChanged();
    void strokeWidthChanged();

private:
    void reload();

    QString m_path;
    QColor m_color = Qt::black;
    QColor m_fill = Qt::transparent;
    qreal m_strokeWidth = 2;
    // Shared by the items that show the same icon in the same colours.
    std::shared_ptr<QSvgRenderer> m_renderer;
};

} // namespace velk
