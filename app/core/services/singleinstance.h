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
/// The first start holds a lock file in the user's runtime folder and
/// listens on a local socket beside it; a later start finds the lock held,
/// asks the holder through the socket to bring its window forward, and
/// leaves. A lock whose holder died (a crash) is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        /// This process is the user's running client.
        Primary,
        /// Another process is; it was asked to come forward.
        Secondary,
    };

    /// `key` names the client (the brand id: each brand is its own
    /// program); `folder` is a folder of this user alone, the runtime
    /// folder when empty.
    explicit SingleInstance(const QString &key, const QString &folder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    /// Claims the running client's place. A holder that is still starting
    /// gets up to `wait` to answer. When the lock cannot be made at all (an
    /// unwritable folder) the process runs as the primary rather than not at all.
    Role claim(std::chrono::milliseconds wait = std::chrono::milliseconds(3000));

    /// The local socket's name (a path in the folder on Unix).
    QString socketName() const { return m_socketName; }

Q_SIGNALS:
    /// A later start asked this (primary) process to show its window.
    void activationRequested();

private:
    void listen();

    QString m_folder;
    QString m_socketName;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace velk
