#include "core/storage/securestore.h"

#include "core/brand/brandconfig.h"

#include <QCoroTimer>
#include <QLoggingCategory>

#ifdef VELK_HAVE_KEYCHAIN
#include <QCoroSignal>
#include <qt6keychain/keychain.h>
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

namespace
{

// Jobs are deleted by us after their result was read, not by themselves.
struct JobDeleter {
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};
template <typename T> using JobPtr = std::unique_ptr<T, JobDeleter>;

template <typename T> JobPtr<T> makeJob(const QString &service, const QString &key)
{
    JobPtr<T> job(new T(service));
    job->setAutoDelete(false);
    // Never keep a secret in a plain settings file when the keychain is away.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QString jobFailure(const char *operation, const QKeychain::Job &job)
{
    return QStringLiteral("%1 failed (%2): %3").arg(QLatin1String(operation)).arg(int(job.error())).arg(job.errorString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(jobFailure("read", *job));
    co_return job->textData();
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(jobFailure("write", *job));
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStoreError(jobFailure("delete", *job));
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
