#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace velk
{

/// The keyboard focus of a window: keeps the focused control in view in
/// every scrolling view around it, and keeps Tab and Shift+Tab inside the
/// route in front (a sheet or dialog never hands the focus to the page
/// under it). NavigationHost holds one.
class KeyFocus : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KeyFocus(QQuickItem *parent = nullptr);

    /// Space kept between a control brought into view and the view's edge.
    static constexpr qreal margin = 16;

    /// The content position at which the span [top, bottom] (content
    /// coordinates) shows in a view of `viewHeight` now at `contentY`,
    /// whose content may lie between `minY` and `maxY`: unchanged when the
    /// span is in view, else the least move that shows it with `margin`
    /// to spare (its top first when it is taller than the view).
    static qreal scrolledTo(qreal top, qreal bottom, qreal contentY, qreal viewHeight, qreal minY, qreal maxY, qreal margin);

    /// Moves the keyboard focus to the next (or previous) control of the
    /// window's tab chain that lies inside `scope`, wrapping at its ends.
    /// False when `scope` holds no such control.
    Q_INVOKABLE static bool moveWithin(QQuickItem *scope, bool forward);

    /// Scrolls every view around `item` so that it shows.
    static void reveal(QQuickItem *item);

private:
    void watch(QQuickWindow *window);
    void focusMoved();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_connection;
};

} // namespace velk
