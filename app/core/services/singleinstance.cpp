#include "core/services/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

Q_LOGGING_CATEGORY(lcInstance, "velk.instance")

namespace velk
{

namespace
{

const QByteArray activateMessage = QByteArrayLiteral("activate\n");

} // namespace

SingleInstance::SingleInstance(const QString &key, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder)
{
    const QString base = QStringLiteral("velk-") + key;
    m_lockPath = QDir(m_folder).filePath(base + QStringLiteral(".lock"));
#ifdef Q_OS_WIN
    // Pipe names are machine-wide: the user's name keeps them apart.
    m_socketName = base + QLatin1Char('-') + qEnvironmentVariable("USERNAME") + QLatin1Char('-') + QString::number(qHash(m_folder));
#else
    // A path in the user's own folder: nobody else can reach it.
    m_socketName = QDir(m_folder).filePath(base + QStringLiteral(".socket"));
#endif
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

SingleInstance::Role SingleInstance::claim(std::chrono::milliseconds wait)
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Stale only when its holder is gone, never by age: a client runs for days.
    m_lock->setStaleLockTime(std::chrono::milliseconds::zero());
    if (m_lock->tryLock(0)) {
        listen();
        return Role::Primary;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        qCWarning(lcInstance) << "cannot make the instance lock in" << m_folder << "; running without it";
        return Role::Primary;
    }

    // Another client holds it; it may still be starting and not listen yet.
    const QDeadlineTimer deadline(wait);
    do {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        if (socket.waitForConnected(250)) {
            socket.write(activateMessage);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return Role::Secondary;
        }
        // The holder may have ended meanwhile: then this start takes its place.
        if (m_lock->tryLock(0)) {
            listen();
            return Role::Primary;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    qCWarning(lcInstance) << "another client holds the lock but does not answer";
    return Role::Secondary;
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
