#pragma once

#include "core/state/sessionscope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <coroutine>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velk
{

class AsyncProvider;

/// Makes `provider` depend on the session scope: every sign-in, account
/// switch or token change discards its result and runs it again. A sign-out
/// (the scope turns guest) discards it and sends nothing: nothing is read
/// for a session that has ended. The next session's scope runs it again.
void bindSessionScope(AsyncProvider &provider, SessionScope &scope);

/// Base of the asynchronous data providers. A provider runs `fetch()` when
/// it is first watched, again when the session scope changes and when it is
/// invalidated; a run's result that arrives after a newer run started is
/// dropped. Its value is loading, an error text or data.
///
/// `loading` is true only until the first result: a re-run after an
/// invalidation keeps the last data or error on screen and shows
/// `refreshing` instead. A session-scope change discards the result first,
/// since it belongs to another account.
class AsyncProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)
public:
    explicit AsyncProvider(SessionScope &scope, QObject *parent = nullptr);
    ~AsyncProvider() override;

    bool isLoading() const { return m_loading; }
    bool hasError() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const QVariant &value() const { return m_value; }
    /// A re-run is on its way while the last result stays shown.
    bool isRefreshing() const { return m_running && !m_loading; }
    bool isRunning() const { return m_running; }

    /// Starts a new run; the running one's result will be dropped.
    Q_INVOKABLE void invalidate();
    /// Invalidates and resumes once a run at least as new as that one has
    /// ended (for pull-to-refresh); at once when the provider goes away.
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void changed();
    /// A run ended and its result (data or error) is shown.
    void settled();

protected:
    /// One request and its parsing; throws on failure.
    virtual QCoro::Task<QVariant> fetch() = 0;

private:
    QCoro::Task<void> run(quint64 id);
    friend void bindSessionScope(AsyncProvider &provider, SessionScope &scope);
    void followScope();
    void discardAndRerun();
    /// Drops the result and any run under way, and runs nothing.
    void discard();
    void wakeWaiters();

    /// Suspends a `refresh` until the next run settles or the provider dies.
    struct NextSettle {
        AsyncProvider *provider;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { provider->m_waiters.push_back(handle); }
        void await_resume() const noexcept { }
    };

    QPointer<SessionScope> m_scope;
    std::vector<std::coroutine_handle<>> m_waiters;
    quint64 m_run = 0;
    quint64 m_settledRun = 0;
    /// The newest run that `discard` dropped: refreshes waiting on it end.
    quint64 m_droppedRun = 0;
    bool m_running = false;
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
    using KeyType = Key;
    using Factory = std::function<AsyncProvider *(const Key &)>;

    explicit ProviderFamily(Factory factory)
        : m_factory(std::move(factory))
    {
    }

    std::shared_ptr<AsyncProvider> watch(const Key &key)
    {
        if (auto alive = m_live[key].lock())
            return alive;
        std::erase_if(m_live, [](const auto &entry) { return entry.second.expired(); });
        // deleteLater: the last watcher may let go from inside a signal of the provider.
        std::shared_ptr<AsyncProvider> created(m_factory(key), [](AsyncProvider *p) { p->deleteLater(); });
        m_live[key] = created;
        created->invalidate();
        return created;
    }

    /// Re-runs the provider of `key` at once when it is watched; an
    /// unwatched one is already gone and fetches afresh at its next watch.
    void invalidate(const Key &key)
    {
        if (auto it = m_live.find(key); it != m_live.end()) {
            if (auto alive = it->second.lock())
                alive->invalidate();
        }
    }

    /// The live provider of `key`, if any, without watching it.
    std::shared_ptr<AsyncProvider> peek(const Key &key) const
    {
        auto it = m_live.find(key);
        return it == m_live.end() ? nullptr : it->second.lock();
    }

private:
    Factory m_factory;
    std::unordered_map<Key, std::weak_ptr<AsyncProvider>, Hash> m_live;
};

} // namespace velk
