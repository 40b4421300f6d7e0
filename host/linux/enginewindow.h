#pragma once

#include "embedding.h"
#include "hostrules.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>
#include <string_view>

namespace velk::host
{

/// The host's main window on Qt. Qt gives every window its own top-level,
/// so the engine's view is the main window itself: the host titles and
/// places it, and shows it maximised once the engine has drawn a frame.
class EngineWindow
{
public:
    explicit EngineWindow(EngineProject project);
    /// Releases the view controller, which ends the application.
    ~EngineWindow();
    EngineWindow(const EngineWindow &) = delete;
    EngineWindow &operator=(const EngineWindow &) = delete;

    /// Starts the engine with a view of this size and takes its window,
    /// still hidden. False when the engine or its view could not be made.
    bool create(std::string_view title, Point origin, Size size);
    /// Shows the window maximised.
    bool show();
    /// Whether closing the window ends the event loop.
    void setQuitWhenClosed(bool quit);

private:
    EngineProject m_project;
    std::unique_ptr<ViewController> m_controller;
    QPointer<QQuickWindow> m_window;
};

/// True when the application found this user's client already running and
/// asked it to come forward: the host ends with success, showing nothing.
bool handedOverToRunningClient();

} // namespace velk::host
