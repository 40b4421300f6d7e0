/*
 * Tracks whether the client is online by checking links and then asking the probe. Overlapping
 * checks share one in-flight record: a later caller waits for the first check's done signal and
 * then reads the status instead of probing again. The first start subscribes to link changes, so
 * each later change triggers a check.
 */
#include "providers/connectivitycontroller.h"

#include <QCoroSignal>
#include <QPointer>

namespace velk
{

// One running check; callers that arrive while it runs wait for `done`.
class CheckFlight : public QObject
{
    Q_OBJECT
public:
    bool finished = false;
Q_SIGNALS:
    void done();
};

struct ConnectivityController::InFlight {
    CheckFlight flight;
};

ConnectivityController::ConnectivityController(ConnectivityProbe &probe, LinkMonitor &links, QObject *parent)
    : QObject(parent)
    , m_probe(probe)
    , m_links(links)
{
}

ConnectivityController::~ConnectivityController()
{
    disconnect(m_subscription);
}

void ConnectivityController::publish(NetStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

QCoro::Task<void> ConnectivityController::start()
{
    if (m_started) {
        co_await check();
        co_return;
    }
    m_started = true;
    m_subscription = connect(&m_links, &LinkMonitor::linksChanged, this, [this] { check(); });
    co_await check(true);
}

QCoro::Task<bool> ConnectivityController::check(bool showChecking)
{
    QPointer<ConnectivityController> self(this);
    // finished is tested first because done may already have fired, and a wait on it would never
    // resume.
    if (std::shared_ptr<InFlight> running = m_inFlight) {
        if (!running->flight.finished)
            co_await qCoro(&running->flight, &CheckFlight::done);
        co_return self &&m_status == NetStatus::Online;
    }
    auto flight = std::make_shared<InFlight>();
    m_inFlight = flight;
    // The failure is held so that finished, the reset and done still happen; otherwise waiters
    // would stay suspended and later checks would keep joining a dead record.
    std::exception_ptr failure;
    try {
        co_await runCheck(showChecking);
    } catch (...) {
        failure = std::current_exception();
    }
    flight->flight.finished = true;
    // Only the record this call created is cleared, and only if the controller was not destroyed
    // during the probe.
    if (self && m_inFlight == flight)
        m_inFlight.reset();
    Q_EMIT flight->flight.done();
    if (failure)
        std::rethrow_exception(failure);
    co_return self &&m_status == NetStatus::Online;
}

QCoro::Task<void> ConnectivityController::runCheck(bool showChecking)
{
    QPointer<ConnectivityController> self(this);
    if (showChecking || m_status == NetStatus::Checking)
        publish(NetStatus::Checking);
    if (!m_links.hasLinks()) {
        publish(NetStatus::Offline);
        co_return;
    }
    const bool online = co_await m_probe.hasInternet();
    if (self)
        publish(online ? NetStatus::Online : NetStatus::Offline);
}

void ConnectivityController::retry()
{
    check();
}

} // namespace velk

#include "connectivitycontroller.moc"
