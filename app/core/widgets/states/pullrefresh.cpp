#include "core/widgets/states/pullrefresh.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace velk
{

namespace
{

/// The time the windowing system gave the last wheel event, read before
/// any item handles it. A window busy laying out new data hands over a
/// backlog of steps at once; their own times tell whether the wheel rested.
class WheelClock : public QObject
{
public:
    static WheelClock &instance()
    {
        static WheelClock *clock = [] {
            auto *made = new WheelClock(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(made);
            return made;
        }();
        return *clock;
    }
    /// 0 until a wheel event came through the application.
    ulong last() const { return m_last; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            m_last = static_cast<QWheelEvent *>(event)->timestamp();
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    ulong m_last = 0;
};

} // namespace

PullRefresh::PullRefresh(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication::instance())
        WheelClock::instance();
    m_wheelRest.setSingleShot(true);
    m_wheelRest.setInterval(400);
    // Only the indicator: whether the turn has ended is judged by the next
    // step, from the time between steps, since a window busy laying out the
    // new data hands over a backlog of steps after this timer ran out.
    connect(&m_wheelRest, &QTimer::timeout, this, [this] { setGathered(0); });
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
    m_lastWheelStep.invalidate();
    m_lastWheelEvent = 0;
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
    if (deltaY < 0) {
        endWheelTurn();
        return false;
    }
    // A step after a rest begins a new turn: by the wheel events' own times
    // where they came through the application, else by when the steps came.
    const ulong eventTime = QCoreApplication::instance() ? WheelClock::instance().last() : 0;
    // A step called without an event of its own (a key, a test) keeps to
    // when the steps came.
    const bool ownEvent = eventTime != 0 && eventTime != m_lastWheelEvent;
    const bool rested = ownEvent && m_lastWheelEvent != 0 ? eventTime - m_lastWheelEvent > ulong(m_wheelRest.interval())
                                                          : !m_lastWheelStep.isValid() || m_lastWheelStep.elapsed() > m_wheelRest.interval();
    if (rested)
        m_wheelSpent = false;
    m_lastWheelEvent = eventTime;
    m_lastWheelStep.start();
    m_wheelRest.start();
    if (!atTop) {
        // Upwards towards the top: the list scrolls; nothing gathers yet.
        setGathered(0);
        return false;
    }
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
