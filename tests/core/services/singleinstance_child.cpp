// A stand-in client for the single-instance test: claims the place in the
// folder given as the first argument, prints "primary" or "secondary", and
// as the primary prints "activated" for each later start that reaches it,
// until it is ended.
#include "core/services/singleinstance.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    velk::SingleInstance instance(QStringLiteral("test"), args.at(1));
    QTextStream out(stdout);
    if (instance.claim() == velk::SingleInstance::Role::Secondary) {
        out << "secondary" << Qt::endl;
        return 0;
    }
    QObject::connect(&instance, &velk::SingleInstance::activationRequested, [&out] { out << "activated" << Qt::endl; });
    out << "primary" << Qt::endl;
    // Never outlives a broken test by long.
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return app.exec();
}
