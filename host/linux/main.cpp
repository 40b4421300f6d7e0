// The desktop host on Linux: describes the engine project (the
// application library under data/ beside the program), hands the arguments
// after the program path to the application's entry point, opens the main
// window and runs the event loop until it is closed.

#include "enginewindow.h"
#include "hostrules.h"
#include "webenginesetup.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    using namespace velk::host;
    // The web engine, where it must be set up before the application object.
    prepareWebEngine();
    QGuiApplication application(argc, argv);

    EngineProject project = engineProjectFor("data", '/');
    project.entryPointArguments = argumentsAfterProgram(argc, argv);

    EngineWindow window(project);
    if (!window.create(kWindowTitle, kWindowOrigin, kWindowSize))
        return handedOverToRunningClient() ? 0 : 1;
    window.setQuitWhenClosed(true);
    QGuiApplication::exec();
    return 0;
}
