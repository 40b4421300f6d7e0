/*
 * Binds a QML element to one data provider chosen by name and key. Setting the provider name or
 * the key, and completing the component, each call rewatch(). rewatch() asks the engine's
 * StateContainer for the provider and hands the result to ScreenRead::setProvider. Nothing is
 * watched before componentComplete().
 */
#include "providers/watch.h"

#include "statecontainer.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcProviders, "velk.providers")

namespace velk
{

Watch::Watch(QObject *parent)
    : ScreenRead(parent)
{
}

void Watch::setProvider(const QString &name)
{
    // An unchanged name returns early, so there is no signal and no second watch.
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT providerNameChanged();
    rewatch();
}

void Watch::setKey(const QVariant &key)
{
    if (key == m_key)
        return;
    m_key = key;
    Q_EMIT keyChanged();
    rewatch();
}

void Watch::componentComplete()
{
    // The flag is set first, so the first watch sees the provider and key exactly as QML set them.
    m_complete = true;
    rewatch();
}

void Watch::rewatch()
{
    // Before completion the key may still be on its way: one watch, with both set.
    if (!m_complete)
        return;
    // Stays empty when there is no engine, the name is empty or no provider has that name; it is
    // passed on in each of these cases.
    std::shared_ptr<AsyncProvider> next;
    QQmlEngine *engine = qmlEngine(this);
    if (engine && !m_name.isEmpty()) {
        // create() aborts through qFatal if registerWithQml() never ran on this engine.
        DataProviders &data = StateContainer::create(engine, nullptr)->dataProviders();
        next = data.watch(m_name, m_key);
        if (!next)
            qCWarning(lcProviders) << "no data provider named" << m_name;
    }
    ScreenRead::setProvider(std::move(next));
}

} // namespace velk
