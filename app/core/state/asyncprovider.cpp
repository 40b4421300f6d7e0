#include "core/state/asyncprovider.h"

#include "core/network/apiexception.h"
#include "core/state/sessionscope.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace velk
{

AsyncProvider::AsyncProvider(SessionScope &scope, QObject *parent)
    : QObject(parent)
{
    bindSessionScope(*this, scope);
}

void bindSessionScope(AsyncProvider &provider, SessionScope &scope)
{
    // Every sign-in, switch or sign-out discards what was fetched.
    provider.m_scope = &scope;
    QObject::connect(&scope, &SessionScope::scopeChanged, &provider, &AsyncProvider::followScope, Qt::UniqueConnection);
}

void AsyncProvider::invalidate()
{
    run(++m_run);
}

void AsyncProvider::followScope()
{
    if (m_scope && m_scope->hasSession())
        discardAndRerun();
    else
        discard();
}

void AsyncProvider::discard()
{
    // A run under way is dropped when it answers: its id is no longer current.
    m_droppedRun = ++m_run;
    m_error.clear();
    m_value = QVariant();
    m_settledRun = 0;
    m_running = false;
    m_loading = false;
    Q_EMIT changed();
    wakeWaiters();
}

void AsyncProvider::discardAndRerun()
{
    // Another account's data must not stay on screen while the new one loads.
    m_error.clear();
    m_value = QVariant();
    m_settledRun = 0;
    invalidate();
}

QCoro::Task<void> AsyncProvider::refresh()
{
    QPointer<AsyncProvider> self(this);
    invalidate();
    const quint64 wanted = m_run;
    while (self && m_settledRun < wanted && m_droppedRun < wanted)
        co_await NextSettle { this };
}

void AsyncProvider::wakeWaiters()
{
    // Resumed from the event loop, never from inside the run that settled.
    for (std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
        QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
}

AsyncProvider::~AsyncProvider()
{
    wakeWaiters();
}

QCoro::Task<void> AsyncProvider::run(quint64 id)
{
    QPointer<AsyncProvider> self(this);
    m_running = true;
    // The loading form only before the first result; afterwards the last one stays.
    m_loading = m_settledRun == 0;
    Q_EMIT changed();
    QVariant value;
    QString error;
    try {
        value = co_await fetch();
    } catch (...) {
        error = failureText(std::current_exception());
    }
    if (!self || id != m_run)
        co_return;
    m_running = false;
    m_loading = false;
    m_settledRun = id;
    m_value = std::move(value);
    m_error = std::move(error);
    Q_EMIT changed();
    Q_EMIT settled();
    if (self)
        wakeWaiters();
}

} // namespace velk
