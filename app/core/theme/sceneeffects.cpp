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

} // namespace velk
