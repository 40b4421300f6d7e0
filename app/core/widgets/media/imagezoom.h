#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The zoom of the full-screen image: a scale held between 0.8 and 5, changed
/// by the wheel (a notch zooms by 1.2), a pinch (its factor) and a double
/// click (back to 1 when zoomed, else to 2.5), each around a point that
/// stays under the pointer.
///
/// `zoomAt` returns the view's new content position for a Flickable whose
/// content is the picture at `scale` times its fitted size.
class ImageZoom : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(qreal minScale READ minScale CONSTANT)
    Q_PROPERTY(qreal maxScale READ maxScale CONSTANT)

public:
    using QObject::QObject;

    static constexpr qreal minimum = 0.8;
    static constexpr qreal maximum = 5.0;
    static constexpr qreal doubleClickScale = 2.5;

    qreal scale() const { return m_scale; }
    /// Sets the scale, clamped.
    void setScale(qreal scale);
    qreal minScale() const { return minimum; }
    qreal maxScale() const { return maximum; }

    static qreal clamp(qreal scale);
    /// The factor of a wheel turn (`angleDelta` in 1/8 degree, 120 a notch).
    static qreal wheelFactor(int angleDelta);
    /// The scale a double click leads to from `scale`.
    static qreal doubleClickTarget(qreal scale);

    /// Multiplies the scale by `factor` (clamped) around `point` (view
    /// coordinates); `content` is the view's content position before.
    /// Returns the content position that keeps the point in place.
    Q_INVOKABLE QPointF zoomAt(qreal factor, QPointF point, QPointF content);
    Q_INVOKABLE QPointF wheelAt(int angleDelta, QPointF point, QPointF content);
    Q_INVOKABLE QPointF doubleClickAt(QPointF point, QPointF content);

Q_SIGNALS:
    void scaleChanged();

private:
    qreal m_scale = 1.0;
};

} // namespace velk
