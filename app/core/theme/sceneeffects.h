#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// Whether Qt Quick's renderer `backend` (as chosen by QT_QUICK_BACKEND,
/// empty for the default one) draws shader effects. The software renderer
/// does not: an effect there is built (its shaders compiled at run time) and
/// then never shown.
bool rendererDrawsEffects(const QString &backend);

/// The renderer this process uses, as chosen before its first window.
QString quickRendererBackend();

/// What the kit's elements may draw on this renderer: the drop shadows are
/// layer effects, made only where they show.
class SceneEffects : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shadows READ shadows CONSTANT)
    Q_PROPERTY(bool effects READ effects CONSTANT)
    Q_PROPERTY(bool smoothingLayers READ smoothingLayers CONSTANT)

public:
    using QObject::QObject;

    static bool shadows();
    /// Whether shader effects (a blur) show at all: what stands over a blur
    /// that is not drawn must not let the sharp page through.
    static bool effects();
    /// Whether a shape's curved edges need a multisampled layer to be
    /// smooth. The default renderer draws shapes without antialiasing; the
    /// software renderer paints them antialiased by itself, and a layer
    /// there is only a full copy of the shape (and a mirrored second one).
    static bool smoothingLayers();
};

} // namespace velk
