#include "sceneeffects.h"

#include <QQuickWindow>

namespace velk
{

bool rendererDrawsEffects(const QString &backend)
{
    return backend.isEmpty() || backend == QLatin1String("rhi");
}

QString quickRendererBackend()
{
    QString backend = QQuickWindow::sceneGraphBackend();
    if (backend.isEmpty())
        backend = qEnvironmentVariable("QT_QUICK_BACKEND");
    if (backend.isEmpty())
        backend = qEnvironmentVariable("QMLSCENE_DEVICE");
    return backend;
}

bool SceneEffects::shadows()
{
    // The renderer is fixed before the first window.
    static const bool drawn = rendererDrawsEffects(quickRendererBackend());
    return drawn;
}

bool SceneEffects::effects()
{
    static const bool drawn = rendererDrawsEffects(quickRendererBackend());
    return drawn;
}

bool SceneEffects::smoothingLayers()
{
    // Multisampling is what the renderers that draw effects smooth with.
    static const bool needed = rendererDrawsEffects(quickRendererBackend());
    return needed;
}

} // namespace velk
