/*
 * Runs one connectivity check at a time. run fetches the controller lazily from the StateContainer
 * singleton of its QML engine, sets busy, and starts runRetry. runRetry awaits the check, then
 * calls back to emit restored when online and to clear busy.
 */
#include "connectivityretry.h"

#include "statecontainer.h"

#include <QPointer>
#include <QQmlEngine>

namespace velk
{

namespace
{

QCoro::Task<> runRetry(QPointer<ConnectivityRetry> self, ConnectivityController *controller, std::function<void(bool)> done)
{
    // A check that throws counts as offline.
    bool online = false;
    try {
        online = co_await controller->check(false);
    } catch (...) {
        // The status stays as the controller left it; the busy flag is
        // cleared below either way.
    }
    // The QPointer is null if the retry object was destroyed during the check, so the callback
    // never touches a dead object.
    if (self)
        done(online);
}

} // namespace

ConnectivityRetry::ConnectivityRetry(QObject *parent)
    : QObject(parent)
{
}

ConnectivityController *ConnectivityRetry::controller()
{
    if (!m_controller) {
        if (QQmlEngine *engine = qmlEngine(this))
            m_controller = StateContainer::create(engine, nullptr)->connectivityProvider();
    }
    return m_controller;
}

void ConnectivityRetry::run()
{
    ConnectivityController *c = controller();
    if (m_busy || !c)
        return;
    setBusy(true);
    runRetry(this, c, [this](bool online) {
        if (online)
            Q_EMIT restored();
        setBusy(false);
    });
}

void ConnectivityRetry::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace velk
