#include "main.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

int main(int argc, char *argv[])
{
    // The web engine must be set up before the application object exists.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);

    QStringList arguments = QGuiApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    auto application = velk::main(arguments);
    // The user's running client came forward instead.
    if (application && application->handedOver())
        return 0;
    if (!application || !application->isRunning())
        return 1;
    const int code = QGuiApplication::exec();
    return code == 0 ? 0 : 1;
}
