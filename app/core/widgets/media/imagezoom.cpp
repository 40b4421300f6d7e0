#include "core/widgets/media/imagezoom.h"

#include <QtMath>

#include <algorithm>

namespace velk
{

qreal ImageZoom::clamp(qreal scale)
{
    return std::clamp(scale, minimum, maximum);
}

qreal ImageZoom::wheelFactor(int angleDelta)
{
    return qPow(1.2, angleDelta / 120.0);
}

qreal ImageZoom::doubleClickTarget(qreal scale)
{
    return qFuzzyCompare(scale, 1.0) ? doubleClickScale : 1.0;
}

void ImageZoom::setScale(qreal scale)
{
    const qreal clamped = clamp(scale);
    if (qFuzzyCompare(clamped, m_scale))
        return;
    m_scale = clamped;
    Q_EMIT scaleChanged();
}

QPointF ImageZoom::zoomAt(qreal factor, QPointF point, QPointF content)
{
    const qreal before = m_scale;
    setScale(before * factor);
    const qreal ratio = m_scale / before;
    // The content point under the pointer moves with the scale; shift the
    // view by as much so that it stays under the pointer.
    return (content + point) * ratio - point;
}

QPointF ImageZoom::wheelAt(int angleDelta, QPointF point, QPointF content)
{
    return zoomAt(wheelFactor(angleDelta), point, content);
}

QPointF ImageZoom::doubleClickAt(QPointF point, QPointF content)
{
    return zoomAt(doubleClickTarget(m_scale) / m_scale, point, content);
}

} // namespace velk
