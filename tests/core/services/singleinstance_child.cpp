// A stand-in process for the single-instance test.
//
//   singleinstance_child <folder> [wait ms]
//     a client: claims the place in the folder ("" for the runtime folder
//     of its environment), prints "primary", "secondary" or "refused" (the
//     reason on standard error, exit code 3), and as the primary prints
//     "activated" for each later start that reaches it, until it is ended.
//   singleinstance_child --hold <lock file>
//     a process that holds the lock and never listens.
//   singleinstance_child --listen-as <uid> <socket path> [file|peer]
//     another user (run as root): makes the socket and listens on it as
//     that user, the socket file handed to that user too ("file", the
//     default) or left to root ("peer": only the listener is foreign), and
//     prints "connected" for each connection and "said" for anything it is
//     told.
#include "core/services/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>

namespace
{

int listenAs(uid_t uid, const QByteArray &path, bool handFile, QTextStream &out)
{
#ifdef Q_OS_UNIX
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ::unlink(path.constData());
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return 2;
    // The socket and the process become the other user's before it listens,
    // so both its file and its peer credentials name that user.
    if ((handFile && ::chown(path.constData(), uid, uid) != 0) || ::chmod(path.constData(), 0777) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
        return 2;
    if (::listen(server, 4) != 0)
        return 2;
    auto *accepting = new QSocketNotifier(server, QSocketNotifier::Read, qApp);
    QObject::connect(accepting, &QSocketNotifier::activated, qApp, [server, &out] {
        const int peer = ::accept(server, nullptr, nullptr);
        if (peer < 0)
            return;
        out << "connected" << Qt::endl;
        auto *reading = new QSocketNotifier(peer, QSocketNotifier::Read, qApp);
        QObject::connect(reading, &QSocketNotifier::activated, qApp, [peer, reading, &out] {
            char buffer[64];
            if (::read(peer, buffer, sizeof buffer) > 0) {
                out << "said" << Qt::endl;
                return;
            }
            reading->setEnabled(false);
            ::close(peer);
        });
    });
    out << "listening" << Qt::endl;
    return -1;
#else
    Q_UNUSED(uid)
    Q_UNUSED(path)
    Q_UNUSED(handFile)
    Q_UNUSED(out)
    return 2;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    QTextStream out(stdout);
    // Never outlives a broken test by long.
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);

    if (args.at(1) == QLatin1String("--hold") && args.size() > 2) {
        QLockFile lock(args.at(2));
        if (!lock.tryLock(0))
            return 2;
        out << "holding" << Qt::endl;
        return app.exec();
    }
    if (args.at(1) == QLatin1String("--listen-as") && args.size() > 3) {
        const bool handFile = args.size() < 5 || args.at(4) != QLatin1String("peer");
        const int result = listenAs(static_cast<uid_t>(args.at(2).toUInt()), QFile::encodeName(args.at(3)), handFile, out);
        return result >= 0 ? result : app.exec();
    }

    velk::SingleInstance instance(QStringLiteral("test"), args.at(1));
    const std::chrono::milliseconds wait(args.size() > 2 ? args.at(2).toInt() : 3000);
    switch (instance.claim(wait)) {
    case velk::SingleInstance::Role::Secondary:
        out << "secondary" << Qt::endl;
        return 0;
    case velk::SingleInstance::Role::Refused:
        out << "refused" << Qt::endl;
        QTextStream(stderr) << instance.refusal() << Qt::endl;
        return 3;
    case velk::SingleInstance::Role::Primary:
        break;
    }
    QObject::connect(&instance, &velk::SingleInstance::activationRequested, [&out] { out << "activated" << Qt::endl; });
    out << "primary" << Qt::endl;
    out << "folder " << instance.folder() << Qt::endl;
    return app.exec();
}
