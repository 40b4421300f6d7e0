#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLockFile;

namespace velk
{

/// One running client per user. The saved accounts' change queue lives in
/// one process, so two clients at once could each lose the other's change.
/// The first start holds a lock file in a folder of the user's alone and
/// listens on a local socket beside it; a later start finds the lock held,
/// asks the holder through the socket to bring its window forward, and
/// leaves. A lock that no running client answers for (a crash, an empty or
/// foreign file, a holder that never listens) is taken over.
///
/// The folder is the user's runtime folder when it is one of theirs alone
/// (a real folder owned by the user, mode 0700); otherwise a folder made
/// for it under the user's cache folder, with the same checks. Never the
/// current folder and never a name shared in the system's temporary folder,
/// where another user could have put a lock or a socket first. A socket
/// owned by, or listened on by, another user is never talked to.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        /// This process is the user's running client.
        Primary,
        /// Another process is; it was asked to come forward.
        Secondary,
        /// Neither: the lock is held and cannot be taken over. `refusal()`
        /// says why; the start ends without a window and with a failure.
        Refused,
    };

    /// `key` names the client (the brand id: each brand is its own
    /// program); `folder` replaces the runtime folder (tests), under the
    /// same checks.
    explicit SingleInstance(QString key, const QString &folder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    /// Claims the running client's place. A holder that is still starting
    /// gets up to `wait` to answer. When no folder of the user's own can be
    /// had, or the lock cannot be made at all (an unwritable folder), the
    /// process runs as the primary rather than not at all.
    Role claim(std::chrono::milliseconds wait = std::chrono::milliseconds(3000));

    /// Why the claim was refused, for standard error; empty otherwise.
    QString refusal() const { return m_refusal; }
    /// The folder the lock and the socket are in; empty when none could be had.
    QString folder() const { return m_folder; }
    /// The local socket's name (a path in the folder on Unix).
    QString socketName() const { return m_socketName; }

    /// Whether `path` is a folder of the effective user alone: a real folder
    /// (not a link), owned by the user, without access for group or others.
    static bool isPrivateFolder(const QString &path);

Q_SIGNALS:
    /// A later start asked this (primary) process to show its window.
    void activationRequested();

private:
    /// What asking the lock's holder gave: it answered (and comes
    /// forward), it was gone and this process holds the lock now, or nobody
    /// answered within the wait.
    enum class Holder { Answered, Gone, Silent };

    void choosePaths(const QString &folder);
    Holder askHolder(std::chrono::milliseconds wait);
    void listen();

    QString m_key;
    QString m_folder;
    QString m_socketName;
    QString m_lockPath;
    QString m_refusal;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace velk
