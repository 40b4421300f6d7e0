#pragma once

#include <QQuickWindow>
#include <QString>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace velk::host
{

/// The renderer Qt Quick will use, as chosen before any window exists
/// (QT_QUICK_BACKEND, e.g. "software"); empty for the default one.
inline QString quickBackend()
{
    QString backend = QQuickWindow::sceneGraphBackend();
    if (backend.isEmpty())
        backend = qEnvironmentVariable("QT_QUICK_BACKEND");
    if (backend.isEmpty())
        backend = qEnvironmentVariable("QMLSCENE_DEVICE");
    return backend;
}

/// Whether anything draws through OpenGL: the default renderer does, and
/// the web engine then hands its pages over as textures of a context shared
/// with every window. Another renderer takes the pages as images.
inline bool quickDrawsWithOpenGL(const QString &backend)
{
    return backend.isEmpty() || backend == QLatin1String("rhi");
}

/// Call before the application object exists. The web engine's library
/// makes a shared OpenGL context as the application object is built,
/// whether anything will use it or not; with a renderer that does not draw
/// through OpenGL the X11 platform is told to leave OpenGL out, so that the
/// whole OpenGL stack (on machines without a graphics driver, Mesa with
/// LLVM) is not loaded for nothing.
inline void prepareWebEngine()
{
    if (!quickDrawsWithOpenGL(quickBackend()) && !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QtWebEngineQuick::initialize();
}

} // namespace velk::host
