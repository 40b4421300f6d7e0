#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace velk
{

/// The secure store refused or could not be reached. `message` is the
/// Persian text shown where the sign-in error is shown; `detail` is a
/// technical note for the log and never holds a secret.
class SecureStoreError : public std::exception
{
public:
    explicit SecureStoreError(QString detail);

    static const QString text;

    const QString &message() const { return text; }
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_detail;
    std::string m_what;
};

/// Text values by key, kept for the current user of the machine and
/// encrypted by the operating system. Every operation throws
/// SecureStoreError when the store cannot do it; none ever falls back to
/// keeping a value in the clear.
class SecureStore
{
public:
    virtual ~SecureStore() = default;
    /// The value, or nothing when the key is not set.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    /// Removing a key that is not set is no failure.
    virtual QCoro::Task<void> remove(QString key) = 0;
    /// Starts reading `keys` now, before they are needed: each answer serves
    /// one later read of its key, in order (a key listed twice serves two),
    /// unless the key is written or removed first. A store that answers at
    /// once has nothing to do here.
    virtual void readAhead(const QStringList &keys) { Q_UNUSED(keys) }
};

/// Keeps values in memory only: for tests and for development runs
/// (VELK_SECURE_STORE=memory). Can be told to refuse, like a locked keychain.
class MemorySecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    void setFailing(bool failing) { m_failing = failing; }
    /// Makes every operation wait for the event loop once, as a real store does.
    void setYielding(bool yielding) { m_yielding = yielding; }
    /// Direct access for tests.
    QHash<QString, QString> &values() { return m_values; }

private:
    QHash<QString, QString> m_values;
    bool m_failing = false;
    bool m_yielding = false;
};

#ifdef VELK_HAVE_KEYCHAIN
/// The operating system's keychain through QtKeychain (the Secret Service
/// on Linux). Each key is one entry of `service`. The keychain's work (the
/// encrypted session with the keyring and its messages) runs on a thread of
/// the store's own, started with the first operation, so that a read asked
/// early goes on while the window's thread loads the screens; the answers
/// come back on the thread that asked.
class KeychainSecureStore final : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service);
    ~KeychainSecureStore() override;
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    void readAhead(const QStringList &keys) override;

private:
    struct Call;
    struct Mailbox;
    enum class Operation { Read, Write, Remove };
    std::shared_ptr<Call> start(Operation operation, const QString &key, const QString &value = {});

    QString m_service;
    std::unique_ptr<QObject> m_home;
    // Shared with the keychain's thread, which hands the answers back through it.
    std::shared_ptr<Mailbox> m_mailbox;
    // The reads asked ahead, in order, by key; never an empty list.
    QHash<QString, QList<std::shared_ptr<Call>>> m_ahead;
};
#endif

#ifdef Q_OS_WIN
/// One file in the user's application-data folder holding every key,
/// encrypted with DPAPI for the current user and replaced atomically.
class DpapiFileSecureStore final : public SecureStore
{
public:
    explicit DpapiFileSecureStore(QString filePath);
    /// secure-store.bin in the user's roaming application-data folder.
    static QString defaultPath();
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QHash<QString, QString> load(bool tolerateDamage) const;
    void save(const QHash<QString, QString> &values) const;
    QString m_filePath;
};
#endif

/// Used when no secure store exists on this machine: every operation fails.
class UnavailableSecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
};

/// The store of this platform: DPAPI file on Windows, else the keychain when
/// built with it, else the unavailable store. VELK_SECURE_STORE=memory
/// chooses the memory store (nothing is kept after the process ends).
std::unique_ptr<SecureStore> makeSystemSecureStore();

} // namespace velk
