/*
 * Follows one shared AsyncProvider for a page. The status, error text and refreshing flag are read
 * live from the provider. On each provider change, the typed subclass first takes the new result
 * in takeResult(), then changed is re-emitted.
 */
#include "core/state/screenread.h"

#include <QPointer>

namespace velk
{

ScreenRead::ScreenRead(QObject *parent)
    : QObject(parent)
{
}

ScreenRead::~ScreenRead()
{
    // Other watchers may keep the provider alive after this read is gone.
    disconnect(m_connection);
}

ReadStatus::Value ScreenRead::status() const
{
    // Order matters: an error outranks held data, and an invalid value counts as still loading. So
    // a failure that is being retried stays Failed.
    if (!m_provider)
        return ReadStatus::Idle;
    // A failure stays shown while its retry runs; so does data.
    if (m_provider->hasError())
        return ReadStatus::Failed;
    const QVariant &value = m_provider->value();
    if (!value.isValid())
        return ReadStatus::Loading;
    return isEmptyValue(value) ? ReadStatus::Empty : ReadStatus::Ready;
}

QString ScreenRead::errorText() const
{
    return m_provider ? m_provider->error() : QString();
}

bool ScreenRead::refreshing() const
{
    return m_provider && m_provider->isRefreshing();
}

void ScreenRead::retry()
{
    if (m_provider)
        m_provider->invalidate();
}

void ScreenRead::refresh()
{
    if (!m_provider) {
        Q_EMIT refreshed();
        return;
    }
    // The read and the provider go into the coroutine as copies: the provider stays alive across
    // the wait, and refreshed is emitted only if the read still exists.
    [](QPointer<ScreenRead> self, std::shared_ptr<AsyncProvider> provider) -> QCoro::Task<void> {
        co_await provider->refresh();
        if (self)
            Q_EMIT self->refreshed();
    }(this, m_provider);
}

void ScreenRead::setProvider(std::shared_ptr<AsyncProvider> provider)
{
    if (provider == m_provider)
        return;
    disconnect(m_connection);
    m_provider = std::move(provider);
    if (m_provider) {
        m_connection = connect(m_provider.get(), &AsyncProvider::changed, this, [this] {
            takeResult();
            Q_EMIT changed();
        });
    }
    // This also runs for a null provider, so typed reads drop their record.
    takeResult();
    Q_EMIT changed();
}

const QVariant &ScreenRead::rawValue() const
{
    // The static empty value keeps the returned reference valid when no provider is watched.
    static const QVariant none;
    return m_provider ? m_provider->value() : none;
}

bool ScreenRead::isEmptyValue(const QVariant &) const
{
    return false;
}

} // namespace velk
