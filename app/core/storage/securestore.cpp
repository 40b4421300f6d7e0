#include "core/storage/securestore.h"

#include "core/brand/brandconfig.h"

#include <QCoroTimer>
#include <QLoggingCategory>

#ifdef VELK_HAVE_KEYCHAIN
#include <QMutex>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <coroutine>
#include <utility>
#endif

Q_LOGGING_CATEGORY(lcStorage, "velk.storage")

namespace velk
{

const QString SecureStoreError::text
    = QStringLiteral("دسترسی به فضای امن سیستم برای نگهداری حساب‌ها ممکن نشد. دوباره تلاش کنید.");

SecureStoreError::SecureStoreError(QString detail)
    : m_detail(std::move(detail))
    , m_what(("secure store: " + m_detail).toStdString())
{
    qCWarning(lcStorage) << "secure store failed:" << m_detail;
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    if (m_yielding)
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (m_failing)
        throw SecureStoreError(QStringLiteral("memory store refused to read"));
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> MemorySecureStore::write(QString key, QString value)
{
    if (m_yielding)
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (m_failing)
        throw SecureStoreError(QStringLiteral("memory store refused to write"));
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<void> MemorySecureStore::remove(QString key)
{
    if (m_yielding)
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (m_failing)
        throw SecureStoreError(QStringLiteral("memory store refused to delete"));
    m_values.remove(key);
    co_return;
}

QCoro::Task<std::optional<QString>> UnavailableSecureStore::read(QString)
{
    throw SecureStoreError(QStringLiteral("no secure store on this machine"));
    co_return std::nullopt;
}

QCoro::Task<void> UnavailableSecureStore::write(QString, QString)
{
    throw SecureStoreError(QStringLiteral("no secure store on this machine"));
    co_return;
}

QCoro::Task<void> UnavailableSecureStore::remove(QString)
{
    throw SecureStoreError(QStringLiteral("no secure store on this machine"));
    co_return;
}

#ifdef VELK_HAVE_KEYCHAIN

/// One operation's answer, awaited on the thread that asked for it.
struct KeychainSecureStore::Call {
    Call() = default;
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QString text;
    bool finished = false;
    std::coroutine_handle<> waiter;

    void finish(QKeychain::Error e, QString message, QString value)
    {
        error = e;
        errorText = std::move(message);
        text = std::move(value);
        finished = true;
        if (const std::coroutine_handle<> h = std::exchange(waiter, {}))
            h.resume();
    }
    QString failure(const char *operation) const { return QStringLiteral("%1 failed (%2): %3").arg(QLatin1String(operation)).arg(int(error)).arg(errorText); }

    /// What `co_await` waits on. It only points at the call: the compiler
    /// may copy an awaiter, and the waiting coroutine must be left with the
    /// call that `finish` resumes.
    struct Answer {
        Call *call;
        bool await_ready() const noexcept { return call->finished; }
        void await_suspend(std::coroutine_handle<> h) const noexcept { call->waiter = h; }
        const Call &await_resume() const noexcept { return *call; }
    };
    Answer answer() { return Answer { this }; }
};

namespace
{

/// The one thread the keychain's work runs on, for every store of the
/// process: QtKeychain queues its jobs on an object of the thread that used
/// it first, so that thread stays until the application object goes (and
/// starts again if a store is used after that).
struct KeychainThread {
    QThread thread;
    QObject jobs;

    static KeychainThread &running()
    {
        static KeychainThread *const one = [] {
            auto *made = new KeychainThread;
            made->thread.setObjectName(QStringLiteral("secure store"));
            made->jobs.moveToThread(&made->thread);
            return made;
        }();
        if (!one->thread.isRunning()) {
            one->thread.start();
            qAddPostRoutine([] {
                one->thread.quit();
                one->thread.wait();
            });
        }
        return *one;
    }
};

} // namespace

/// Where the keychain's thread hands an answer back: an object of the
/// thread that made the store, owned by the store and let go (under the
/// lock) before the store deletes it, so an answer that comes after the
/// store is gone is dropped.
struct KeychainSecureStore::Mailbox {
    QMutex lock;
    QObject *home = nullptr;
};

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
    , m_home(std::make_unique<QObject>())
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->home = m_home.get();
}

KeychainSecureStore::~KeychainSecureStore()
{
    const QMutexLocker locker(&m_mailbox->lock);
    m_mailbox->home = nullptr;
}

std::shared_ptr<KeychainSecureStore::Call> KeychainSecureStore::start(Operation operation, const QString &key, const QString &value)
{
    QObject *jobs = &KeychainThread::running().jobs;
    auto call = std::make_shared<Call>();
    // Runs on the keychain's thread. The answer goes back by a weak link:
    // a caller that stopped waiting (its coroutine gone) gets nothing.
    auto run = [jobs, mailbox = m_mailbox, service = m_service, operation, key, value, answer = std::weak_ptr<Call>(call)] {
        QKeychain::Job *job = nullptr;
        switch (operation) {
        case Operation::Read:
            job = new QKeychain::ReadPasswordJob(service, jobs);
            break;
        case Operation::Write: {
            auto *write = new QKeychain::WritePasswordJob(service, jobs);
            write->setTextData(value);
            job = write;
            break;
        }
        case Operation::Remove:
            job = new QKeychain::DeletePasswordJob(service, jobs);
            break;
        }
        job->setAutoDelete(false);
        // Never keep a secret in a plain settings file when the keychain is away.
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, jobs, [job, mailbox, answer] {
            auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job);
            const QMutexLocker locker(&mailbox->lock);
            if (mailbox->home) {
                QMetaObject::invokeMethod(
                    mailbox->home,
                    [answer, error = job->error(), message = job->errorString(), text = read ? read->textData() : QString()]() mutable {
                        if (const std::shared_ptr<Call> call = answer.lock())
                            call->finish(error, std::move(message), std::move(text));
                    },
                    Qt::QueuedConnection);
            }
            job->deleteLater();
        });
        job->start();
    };
    QMetaObject::invokeMethod(jobs, std::move(run), Qt::QueuedConnection);
    return call;
}

void KeychainSecureStore::readAhead(const QStringList &keys)
{
    for (const QString &key : keys)
        m_ahead[key].append(start(Operation::Read, key));
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    std::shared_ptr<Call> call;
    if (const auto ahead = m_ahead.find(key); ahead != m_ahead.end()) {
        call = ahead->takeFirst();
        if (ahead->isEmpty())
            m_ahead.erase(ahead);
    } else {
        call = start(Operation::Read, key);
    }
    const Call &answer = co_await call->answer();
    if (answer.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (answer.error != QKeychain::NoError)
        throw SecureStoreError(answer.failure("read"));
    co_return answer.text;
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value)
{
    // A read started before this write would answer with the old value.
    m_ahead.remove(key);
    const std::shared_ptr<Call> call = start(Operation::Write, key, value);
    const Call &answer = co_await call->answer();
    if (answer.error != QKeychain::NoError)
        throw SecureStoreError(answer.failure("write"));
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    m_ahead.remove(key);
    const std::shared_ptr<Call> call = start(Operation::Remove, key);
    const Call &answer = co_await call->answer();
    if (answer.error != QKeychain::NoError && answer.error != QKeychain::EntryNotFound)
        throw SecureStoreError(answer.failure("delete"));
}

#endif

std::unique_ptr<SecureStore> makeSystemSecureStore()
{
    if (qEnvironmentVariable("VELK_SECURE_STORE") == QStringLiteral("memory")) {
        qCInfo(lcStorage) << "secure store: memory only (VELK_SECURE_STORE=memory)";
        return std::make_unique<MemorySecureStore>();
    }
#if defined(Q_OS_WIN)
    return std::make_unique<DpapiFileSecureStore>(DpapiFileSecureStore::defaultPath());
#elif defined(VELK_HAVE_KEYCHAIN)
    return std::make_unique<KeychainSecureStore>(BrandRegistry::active().applicationId);
#else
    qCWarning(lcStorage) << "built without a keychain: accounts cannot be saved";
    return std::make_unique<UnavailableSecureStore>();
#endif
}

} // namespace velk
