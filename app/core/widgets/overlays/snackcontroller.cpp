#include "core/widgets/overlays/snackcontroller.h"

#include "core/utils/displaytext.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace velk
{

SnackController::SnackController(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackController::expire);
}

void SnackController::setNormalDuration(int ms)
{
    if (ms == m_normalDuration)
        return;
    m_normalDuration = ms;
    Q_EMIT durationsChanged();
}

void SnackController::setErrorDuration(int ms)
{
    if (ms == m_errorDuration)
        return;
    m_errorDuration = ms;
    Q_EMIT durationsChanged();
}

void SnackController::show(const QString &message, bool error)
{
    // Taking the focus from a text field puts an on-screen keyboard away, so
    // the toast is seen. Where none is shown (a desktop's own keyboard) the
    // field keeps its focus: a save's answer arriving while the user types
    // on must not send the next key nowhere.
    if (QInputMethod *input = QGuiApplication::inputMethod(); input && input->isVisible())
        releaseTextFocus();
    // The old toast's timer goes before the new toast exists, so its expiry
    // can never remove the new one.
    m_timer.stop();
    // A server may send a message of any length; the toast shows a sane part.
    m_message = DisplayText::shown(message);
    m_error = error;
    m_active = true;
    ++m_serial;
    m_timer.start(error ? m_errorDuration : m_normalDuration);
    Q_EMIT changed();
}

void SnackController::hide()
{
    m_timer.stop();
    if (!m_active)
        return;
    m_active = false;
    Q_EMIT changed();
}

void SnackController::expire()
{
    m_active = false;
    Q_EMIT changed();
}

void SnackController::releaseTextFocus()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        QQuickItem *item = quickWindow ? quickWindow->activeFocusItem() : nullptr;
        if (item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")))
            item->setFocus(false);
    }
}

namespace
{
const char engineProperty[] = "_velk_snack";
}

void SnackController::serveIn(QQmlEngine &engine, SnackController &snack)
{
    QQmlEngine::setObjectOwnership(&snack, QQmlEngine::CppOwnership);
    engine.setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(&snack)));
}

SnackController *SnackController::create(QQmlEngine *engine, QJSEngine *)
{
    if (auto *served = qobject_cast<SnackController *>(engine->property(engineProperty).value<QObject *>()))
        return served;
    return new SnackController(nullptr);
}

} // namespace velk
