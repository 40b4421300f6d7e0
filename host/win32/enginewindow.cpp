/*
 * Ties a Win32Window to the engine. Once the top-level window exists, OnCreated creates a view
 * controller matching the client area, registers the plug-ins and embeds the view's window as a
 * child. It then waits for the first frame before showing the window. Every top-level message is
 * offered to the controller before the base class's handling.
 */
#include "enginewindow.h"

#include "hoststart.h"

namespace velk::host
{

EngineWindow::EngineWindow(const EngineProject &project)
    : project(project)
{
}

EngineWindow::~EngineWindow()
{
    viewController.reset();
}

bool EngineWindow::OnCreated()
{
    if (!Win32Window::OnCreated())
        return false;
    const RECT frame = ClientRect();
    viewController = embedding().createViewController(frame.right - frame.left, frame.bottom - frame.top, project);
    // A false return makes Create fail, so the window is never shown and main exits with failure.
    if (!viewController->engine() || !viewController->view())
        return false;
    RegisterPluginSet(viewController->engine()->pluginRegistry());
    EmbedChildWindow(static_cast<HWND>(viewController->view()->nativeWindow()));
    // Visible only once there is something drawn in it.
    viewController->engine()->setNextFrameCallback([this] { Show(); });
    // The first frame may already be behind us: ask for another.
    viewController->forceRedraw();
    return true;
}

void EngineWindow::OnDestroying()
{
    if (viewController) {
        // The controller is moved out first, so the member is already null while the engine shuts
        // down; messages arriving meanwhile skip the engine.
        auto controller = std::move(viewController);
        controller.reset();
    }
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (viewController) {
        const WindowMessage offered { window, message, static_cast<std::uintptr_t>(wparam), static_cast<std::intptr_t>(lparam) };
        if (const std::optional<std::intptr_t> result = viewController->handleTopLevelMessage(offered))
            return static_cast<LRESULT>(*result);
    }
    // Font changes are passed on only when the controller has not consumed the message and the
    // engine exists.
    if (message == WM_FONTCHANGE && viewController && viewController->engine())
        viewController->engine()->reloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

} // namespace velk::host
