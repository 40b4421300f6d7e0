#include "core/navigation/keyfocus.h"

#include <QQuickWindow>

#include <algorithm>

namespace velk
{

KeyFocus::KeyFocus(QQuickItem *parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &KeyFocus::watch);
}

qreal KeyFocus::scrolledTo(qreal top, qreal bottom, qreal contentY, qreal viewHeight, qreal minY, qreal maxY, qreal margin)
{
    if (viewHeight <= 0 || maxY < minY)
        return contentY;
    qreal wanted = contentY;
    // Taller than the view, or above it: its top shows first.
    if (bottom - top + 2 * margin > viewHeight || top - margin < contentY)
        wanted = top - margin;
    else if (bottom + margin > contentY + viewHeight)
        wanted = bottom + margin - viewHeight;
    else
        return contentY;
    return std::clamp(wanted, minY, maxY);
}

namespace
{

// Flickable and its views (ListView, GridView) are private types: they
// are found by class and moved through their properties.
bool isFlickable(const QObject *object)
{
    return object->inherits("QQuickFlickable");
}

bool inScope(const QQuickItem *scope, const QQuickItem *item)
{
    return item && (item == scope || scope->isAncestorOf(item));
}

bool takesTab(const QQuickItem *item)
{
    return item->activeFocusOnTab() && item->isVisible() && item->isEnabled();
}

} // namespace

void KeyFocus::reveal(QQuickItem *item)
{
    QQuickItem *target = item;
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        QQuickItem *flick = up->parentItem();
        if (!flick || !isFlickable(flick) || up != flick->property("contentItem").value<QQuickItem *>())
            continue;
        const QRectF span = target->mapRectToItem(up, QRectF(0, 0, target->width(), target->height()));
        const qreal contentY = flick->property("contentY").toReal();
        const qreal originY = flick->property("originY").toReal();
        const qreal maxY = originY + flick->property("contentHeight").toReal() - flick->height();
        const qreal y = scrolledTo(span.top(), span.bottom(), contentY, flick->height(), originY, std::max(originY, maxY), margin);
        if (!qFuzzyCompare(y, contentY))
            flick->setProperty("contentY", y);
        // An outer view shows the inner one around the control.
        target = flick;
    }
}

bool KeyFocus::moveWithin(QQuickItem *scope, bool forward)
{
    if (!scope || !scope->window())
        return false;
    QQuickItem *from = scope->window()->activeFocusItem();
    if (!inScope(scope, from))
        from = scope;
    // The window's chain runs through every item once: a bounded walk.
    QQuickItem *next = from;
    for (int guard = 0; guard < 10000; ++guard) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == from)
            return false;
        if (next != scope && inScope(scope, next) && takesTab(next)) {
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void KeyFocus::watch(QQuickWindow *window)
{
    if (m_window == window)
        return;
    QObject::disconnect(m_connection);
    m_window = window;
    if (window)
        m_connection = connect(window, &QQuickWindow::activeFocusItemChanged, this, &KeyFocus::focusMoved);
}

void KeyFocus::focusMoved()
{
    // Controls only: a page or a list taking the focus scrolls nothing.
    QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    if (item && item->activeFocusOnTab())
        reveal(item);
}

} // namespace velk
