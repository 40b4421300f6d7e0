#include "core/widgets/states/pullrefresh.h"

#include "providers/watch.h"

namespace velk
{

PullRefresh::PullRefresh(QObject *parent)
    : QObject(parent)
{
}

PullRefresh::~PullRefresh()
{
    disconnect(m_refreshed);
    disconnect(m_destroyed);
}

void PullRefresh::setWatch(Watch *watch)
{
    if (watch == m_watch)
        return;
    // A refresh of the old watch no longer concerns this column.
    if (m_busy)
        finish();
    m_watch = watch;
    Q_EMIT watchChanged();
}

void PullRefresh::setPullThreshold(qreal threshold)
{
    if (qFuzzyCompare(threshold, m_pullThreshold))
        return;
    m_pullThreshold = threshold;
    Q_EMIT thresholdsChanged();
}

void PullRefresh::setWheelThreshold(int threshold)
{
    if (threshold == m_wheelThreshold)
        return;
    m_wheelThreshold = threshold;
    Q_EMIT thresholdsChanged();
}

bool PullRefresh::release(qreal overshoot)
{
    if (overshoot < m_pullThreshold)
        return false;
    return start();
}

bool PullRefresh::wheel(bool atTop, int deltaY)
{
    if (!atTop || deltaY <= 0) {
        setGathered(0);
        return false;
    }
    if (m_busy)
        return true;
    const int gathered = m_wheelGathered + deltaY;
    if (gathered < m_wheelThreshold) {
        setGathered(gathered);
        return true;
    }
    setGathered(0);
    start();
    return true;
}

bool PullRefresh::request()
{
    return start();
}

bool PullRefresh::start()
{
    if (m_busy || !m_watch)
        return false;
    m_busy = true;
    Watch *watch = m_watch;
    m_refreshed = connect(watch, &Watch::refreshed, this, &PullRefresh::finish, Qt::SingleShotConnection);
    m_destroyed = connect(watch, &QObject::destroyed, this, &PullRefresh::finish, Qt::SingleShotConnection);
    Q_EMIT busyChanged();
    Q_EMIT started();
    watch->refresh();
    // A watch of no provider never reports back: there is nothing to wait for.
    if (m_watch == watch && m_busy && !watch->loading() && !watch->refreshing())
        finish();
    return true;
}

void PullRefresh::finish()
{
    disconnect(m_refreshed);
    disconnect(m_destroyed);
    if (!m_busy)
        return;
    m_busy = false;
    Q_EMIT busyChanged();
    Q_EMIT finished();
}

void PullRefresh::setGathered(int gathered)
{
    if (gathered == m_wheelGathered)
        return;
    m_wheelGathered = gathered;
    Q_EMIT wheelGatheredChanged();
}

} // namespace velk
