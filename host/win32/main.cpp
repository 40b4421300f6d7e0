// The Windows host program: prepares the process (console, COM), describes
// the engine project under data\ beside the program, hands the command
// line's arguments on, opens the engine's window and runs the message loop
// until the window is closed.

#include "enginewindow.h"
#include "hostrules.h"
#include "hoststart.h"

#include <objbase.h>
#include <windows.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    using namespace velk::host;
    PrepareConsole();
    // Plug-ins that use COM expect a single-threaded apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project = engineProjectFor("data", '\\');
    project.entryPointArguments = CollectCommandLineArguments();

    EngineWindow window(project);
    const std::wstring title(kWindowTitle.begin(), kWindowTitle.end());
    if (!window.Create(title, kWindowOrigin, kWindowSize))
        return EXIT_FAILURE;
    window.SetQuitWhenClosed(true);

    MSG message;
    // GetMessageW answers -1 on failure: that ends the loop too rather than
    // spinning on it.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return EXIT_SUCCESS;
}
