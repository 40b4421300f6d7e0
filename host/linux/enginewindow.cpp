/*
 * Drives the main window on Qt. Create asks the embedding for a view controller sized in device
 * pixels, takes the application's Qt Quick window, and titles and places it. It then registers a
 * next-frame callback that shows the window maximised. The controller owns the engine, and the
 * window pointer is a guarded one.
 */
#include "enginewindow.h"

#include <QGuiApplication>

namespace velk::host
{

EngineWindow::EngineWindow(EngineProject project)
    : m_project(std::move(project))
{
    // Closing the window does not end the event loop until main opts in, which it does only after
    // create succeeds.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

EngineWindow::~EngineWindow()
{
    // The window pointer is dropped before the controller, because releasing the controller ends
    // the application that owns the window.
    m_window.clear();
    m_controller.reset();
}

bool EngineWindow::create(std::string_view title, Point origin, Size size)
{
    m_window.clear();
    m_controller.reset();
    const qreal ratio = qGuiApp->devicePixelRatio();
    // The logical size is multiplied by the device pixel ratio, so 1280 at a ratio of 2 asks for
    // 2560; the embedding divides by the window's own ratio again.
    m_controller = embedding().createViewController(scaleLength(size.width, ratio), scaleLength(size.height, ratio), m_project);
    if (!m_controller->engine() || !m_controller->view())
        return false;
    // Every feature the plug-ins bring on Windows is part of the
    // application library on Qt: there is nothing to register here.
    m_window = static_cast<QQuickWindow *>(m_controller->view()->nativeWindow());
    m_window->setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    m_window->setGeometry(origin.x, origin.y, size.width, size.height);
    QPointer<QQuickWindow> window = m_window;
    m_controller->engine()->setNextFrameCallback([this, window] {
        // The copied pointer keeps a callback from an earlier create from showing a window that
        // was replaced or destroyed since.
        if (window && window == m_window)
            show();
    });
    m_controller->forceRedraw();
    return true;
}

bool EngineWindow::show()
{
    if (!m_window)
        return false;
    m_window->showMaximized();
    m_window->setOpacity(1.0);
    return true;
}

void EngineWindow::setQuitWhenClosed(bool quit)
{
    QGuiApplication::setQuitOnLastWindowClosed(quit);
}

} // namespace velk::host
