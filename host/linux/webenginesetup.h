#pragma once

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>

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

/// Call before the application object exists. The web engine is not
/// loaded here: it comes with the web view's plugin, when the first web
/// view is made. What it needs before the first window is set up here
/// without it: the application's shared OpenGL context (the engine hands
/// its pages over as textures of it on a renderer that draws through
/// OpenGL, and looks at it on every renderer), which the application makes
/// as it is built when told to share contexts, and on the default renderer
/// the OpenGL graphics interface. A renderer that does not draw through
/// OpenGL takes the pages as images; the X11 platform is then told to leave
/// OpenGL out, so that the whole OpenGL stack (on machines without a
/// graphics driver, Mesa with LLVM) is not loaded for nothing: the shared
/// context is then an empty one.
inline void prepareWebEngine()
{
    if (quickDrawsWithOpenGL(quickBackend()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    else if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace velk::host
