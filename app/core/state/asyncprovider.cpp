#include "core/state/asyncprovider.h"

#include "core/network/apiexception.h"
#include "providers/sessionprovider.h"

#include <QPointer>

namespace velk
{

AsyncProvider::AsyncProvider(SessionScopeProvider &scope, QObject *parent)
    : QObject(parent)
{
    // Every sign-in, switch or sign-out discards what was fetched.
    connect(&scope, &SessionScopeProvider::scopeChanged, this, &AsyncProvider::invalidate);
}

void AsyncProvider::invalidate()
{
    run(++m_run);
}

QCoro::Task<void> AsyncProvider::run(quint64 id)
{
    QPointer<AsyncProvider> self(this);
    m_loading = true;
    m_error.clear();
    m_value = QVariant();
    Q_EMIT changed();
    QVariant value;
    QString error;
    try {
        value = co_await fetch();
    } catch (...) {
        error = errorText(std::current_exception());
    }
    if (!self || id != m_run)
        co_return;
    m_loading = false;
    m_value = std::move(value);
    m_error = std::move(error);
    Q_EMIT changed();
}

} // namespace velk
