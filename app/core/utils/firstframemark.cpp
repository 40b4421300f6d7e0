#include "firstframemark.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QQuickWindow>

// Off unless asked for (QT_LOGGING_RULES="velk.startup.frame.debug=true").
Q_LOGGING_CATEGORY(lcFirstFrame, "velk.startup.frame", QtInfoMsg)

namespace velk
{

FirstFrameMark::FirstFrameMark(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void FirstFrameMark::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    Q_EMIT readyChanged();
    arm();
}

void FirstFrameMark::componentComplete()
{
    QQuickItem::componentComplete();
    arm();
}

void FirstFrameMark::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        arm();
}

void FirstFrameMark::arm()
{
    if (m_armed || !m_ready || !isComponentComplete() || !lcFirstFrame().isDebugEnabled())
        return;
    QQuickWindow *win = window();
    if (!win)
        return;
    m_armed = true;
    // A frame counts once it was prepared after the page was ready (on this
    // thread) and then shown: a swap of an earlier frame reported late must
    // not count.
    connect(win, &QQuickWindow::afterAnimating, this, [this] { m_prepared = true; });
    connect(win, &QQuickWindow::frameSwapped, this, [this, win] {
        if (!m_prepared)
            return;
        const qint64 nsecs = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
        qCDebug(lcFirstFrame).noquote().nospace() << "first frame: page=" << m_page << " monotonic_ms=" << QString::number(double(nsecs) / 1e6, 'f', 3);
        disconnect(win, nullptr, this, nullptr);
    });
    win->update();
}

} // namespace velk
