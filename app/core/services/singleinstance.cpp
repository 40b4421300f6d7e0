#include "core/services/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcInstance, "velk.instance")

namespace velk
{

namespace
{

const QByteArray activateMessage = QByteArrayLiteral("activate\n");

#ifdef Q_OS_UNIX

/// Makes `path` a folder of the user's alone: missing levels are created,
/// the last one with mode 0700; an existing one of the user's with a wider
/// mode is narrowed. False when it cannot be made so (another owner, a
/// link, not a folder).
bool makePrivateFolder(const QString &path)
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {
    };
    if (::lstat(native.constData(), &st) != 0) {
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
        if (::lstat(native.constData(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        return false;
    return SingleInstance::isPrivateFolder(path);
}

/// Whether the socket at `path` is one this user made: a socket file owned
/// by the effective user. Another user's socket is never connected to.
bool isOwnSocketFile(const QString &path)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

/// Whether the process listening on a connected socket runs as this user.
bool peerIsThisUser(QLocalSocket &socket)
{
#ifdef SO_PEERCRED
    struct ucred peer {
    };
    socklen_t size = sizeof peer;
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::geteuid();
#else
    Q_UNUSED(socket)
    return true;
#endif
}

#endif

} // namespace

bool SingleInstance::isPrivateFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
#else
    return !path.isEmpty() && QDir(path).exists();
#endif
}

SingleInstance::SingleInstance(QString key, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_key(std::move(key))
{
    choosePaths(folder);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

void SingleInstance::choosePaths(const QString &folder)
{
    const QString base = QStringLiteral("velk-") + m_key;
#ifdef Q_OS_WIN
    m_folder = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    // Pipe names are machine-wide: the user's name keeps them apart.
    m_socketName = base + QLatin1Char('-') + qEnvironmentVariable("USERNAME") + QLatin1Char('-') + QString::number(qHash(m_folder));
#else
    // The runtime folder only when it is the user's alone; Qt's own
    // fallback is a name in the shared temporary folder, which another user
    // may have made first, so it is never asked.
    const QString runtime = folder.isEmpty() ? qEnvironmentVariable("XDG_RUNTIME_DIR") : folder;
    if (isPrivateFolder(runtime)) {
        m_folder = runtime;
    } else {
        if (!runtime.isEmpty())
            qCWarning(lcInstance) << "the runtime folder is not this user's alone; using a folder of the user's own";
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const QString own = cache.isEmpty() ? QString() : cache + QStringLiteral("/velk/run");
        if (makePrivateFolder(own))
            m_folder = own;
    }
    if (!m_folder.isEmpty())
        m_socketName = QDir(m_folder).filePath(base + QStringLiteral(".socket"));
#endif
    if (!m_folder.isEmpty())
        m_lockPath = QDir(m_folder).filePath(base + QStringLiteral(".lock"));
}

SingleInstance::Role SingleInstance::claim(std::chrono::milliseconds wait)
{
    if (m_folder.isEmpty()) {
        qCWarning(lcInstance) << "no folder of this user's own for the instance lock; running without it";
        return Role::Primary;
    }
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Stale only when its holder is gone, never by age: a client runs for days.
    m_lock->setStaleLockTime(std::chrono::milliseconds::zero());
    // The second round runs only when nobody answered for the lock: an
    // empty or unreadable file, one written on another machine, a holder
    // that died and left a process of another program under its number, or
    // one that never listens. It is taken over; if another start takes it
    // over at the same moment, that one is the client.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            qCWarning(lcInstance) << "no running client answers for the instance lock; taking it over";
            m_lock->removeStaleLockFile();
        }
        if (m_lock->tryLock(0)) {
            listen();
            return Role::Primary;
        }
        if (m_lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcInstance) << "cannot make the instance lock in" << m_folder << "; running without it";
            return Role::Primary;
        }
        // Another client holds it; it may still be starting and not listen yet.
        switch (askHolder(wait)) {
        case Holder::Answered:
            return Role::Secondary;
        case Holder::Gone:
            return Role::Primary;
        case Holder::Silent:
            break;
        }
    }
    qint64 pid = 0;
    QString host;
    QString app;
    m_lock->getLockInfo(&pid, &host, &app);
    m_refusal = QStringLiteral("another process (%1 on %2) holds the lock %3 and does not answer; end it, or remove the file, and start again")
                    .arg(pid)
                    .arg(host.isEmpty() ? QStringLiteral("an unknown host") : host, m_lockPath);
    return Role::Refused;
}

SingleInstance::Holder SingleInstance::askHolder(std::chrono::milliseconds wait)
{
    const QDeadlineTimer deadline(wait);
    do {
#ifdef Q_OS_UNIX
        const bool ours = isOwnSocketFile(m_socketName);
#else
        const bool ours = true;
#endif
        if (ours) {
            QLocalSocket socket;
            socket.connectToServer(m_socketName);
            if (socket.waitForConnected(250)) {
#ifdef Q_OS_UNIX
                if (!peerIsThisUser(socket)) {
                    qCWarning(lcInstance) << "the instance socket is listened on by another user; not talking to it";
                    socket.abort();
                    return Holder::Silent;
                }
#endif
                socket.write(activateMessage);
                socket.waitForBytesWritten(1000);
                socket.disconnectFromServer();
                return Holder::Answered;
            }
        }
        // The holder may have ended meanwhile: then this start takes its place.
        if (m_lock->tryLock(0)) {
            listen();
            return Holder::Gone;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return Holder::Silent;
}

void SingleInstance::listen()
{
    // A socket left by a client that crashed would refuse the new one.
    QLocalServer::removeServer(m_socketName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketName)) {
        qCWarning(lcInstance) << "cannot listen for later starts:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only the one message; anything else is ignored.
                if (socket->readAll().startsWith(activateMessage.trimmed()))
                    Q_EMIT activationRequested();
                socket->disconnectFromServer();
            });
        }
    });
}

} // namespace velk
