#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>

namespace velk
{

class SessionScopeProvider;

/// Base of the asynchronous data providers. A provider runs `fetch()` when
/// it is first watched, again when the session scope changes and when it is
/// invalidated; a run's result that arrives after a newer run started is
/// dropped. Its value is loading, an error text or data.
class AsyncProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
public:
    explicit AsyncProvider(SessionScopeProvider &scope, QObject *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool hasError() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const QVariant &value() const { return m_value; }

    /// Starts a new run; the running one's result will be dropped.
    Q_INVOKABLE void invalidate();

Q_SIGNALS:
    void changed();

protected:
    /// One request and its parsing; throws on failure.
    virtual QCoro::Task<QVariant> fetch() = 0;

private:
    QCoro::Task<void> run(quint64 id);

    quint64 m_run = 0;
    bool m_loading = false;
    QString m_error;
    QVariant m_value;
};

/// Hands out the providers of one family by key (value equality through
/// `Hash` and `operator==`). A provider lives while at least one watcher
/// holds the returned pointer, and is created afresh on the next watch.
template <typename Key, typename Hash = std::hash<Key>> class ProviderFamily
{
public:
    using Factory = std::function<AsyncProvider *(const Key &)>;

    explicit ProviderFamily(Factory factory)
        : m_factory(std::move(factory))
    {
    }

    std::shared_ptr<AsyncProvider> watch(const Key &key)
    {
        if (auto alive = m_live[key].lock())
            return alive;
        // deleteLater: the last watcher may let go from inside a signal of the provider.
        std::shared_ptr<AsyncProvider> created(m_factory(key), [](AsyncProvider *p) { p->deleteLater(); });
        m_live[key] = created;
        created->invalidate();
        return created;
    }

private:
    Factory m_factory;
    std::unordered_map<Key, std::weak_ptr<AsyncProvider>, Hash> m_live;
};

} // namespace velk
