#include "core/widgets/states/pullrefresh.h"

namespace velk
{

PullRefresh::PullRefresh(QObject *parent)
    : QObject(parent)
{
    m_wheelRest.setSingleShot(true);
    m_wheelRest.setInterval(400);
    connect(&m_wheelRest, &QTimer::timeout, this, &PullRefresh::endWheelTurn);
}

PullRefresh::~PullRefresh()
{
    disconnect(m_refreshed);
    disconnect(m_destroyed);
}

void PullRefresh::setRead(ScreenRead *read)
{
    if (read == m_read)
        return;
    // A refresh of the old read no longer concerns this column.
    if (m_busy)
        finish();
    m_read = read;
    Q_EMIT readChanged();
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

void PullRefresh::setWheelPause(int milliseconds)
{
    if (milliseconds == m_wheelRest.interval())
        return;
    m_wheelRest.setInterval(milliseconds);
    Q_EMIT thresholdsChanged();
}

void PullRefresh::endWheelTurn()
{
    m_wheelRest.stop();
    m_wheelSpent = false;
    setGathered(0);
}

bool PullRefresh::release(qreal overshoot)
{
    if (overshoot < m_pullThreshold)
        return false;
    return start();
}

bool PullRefresh::wheel(bool atTop, int deltaY)
{
    // A step without travel (a touchpad's or the X server's end of a scroll
    // phase) neither gathers nor ends the turn.
    if (atTop && deltaY == 0)
        return false;
    if (!atTop || deltaY < 0) {
        endWheelTurn();
        return false;
    }
    m_wheelRest.start();
    // A refresh already running belongs to this turn too.
    m_wheelSpent = m_wheelSpent || m_busy;
    if (m_wheelSpent)
        return true;
    const int gathered = m_wheelGathered + deltaY;
    if (gathered < m_wheelThreshold) {
        setGathered(gathered);
        return true;
    }
    setGathered(0);
    m_wheelSpent = start();
    return true;
}

bool PullRefresh::request()
{
    return start();
}

bool PullRefresh::start()
{
    if (m_busy || !m_read)
        return false;
    m_busy = true;
    ScreenRead *read = m_read;
    m_refreshed = connect(read, &ScreenRead::refreshed, this, &PullRefresh::finish, Qt::SingleShotConnection);
    m_destroyed = connect(read, &QObject::destroyed, this, &PullRefresh::finish, Qt::SingleShotConnection);
    Q_EMIT busyChanged();
    Q_EMIT started();
    // A read of nothing reports back at once.
    read->refresh();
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
