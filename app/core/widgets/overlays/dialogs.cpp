/*
 * A QML singleton that opens the shared dialogs as routes on the engine's RouteStack. Each public
 * call packs its arguments into a property map, and `open` converts that map to a script value and
 * passes it to `showDialog` with the dialog file's resource URL. The caller gets the route back,
 * or null when the engine has no RouteStack.
 */
#include "core/widgets/overlays/dialogs.h"

#include "core/navigation/routestack.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

namespace velk
{

Dialogs::Dialogs(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

// QML gets its own unparented instance, tied to the engine it is created in.
Dialogs *Dialogs::create(QQmlEngine *engine, QJSEngine *)
{
    return new Dialogs(engine);
}

Route *Dialogs::confirm(const QString &title, const QString &text, const QString &confirmLabel, bool destructive)
{
    return open("ConfirmDialog.qml",
        { { QStringLiteral("title"), title }, { QStringLiteral("text"), text }, { QStringLiteral("confirmLabel"), confirmLabel },
            { QStringLiteral("destructive"), destructive } });
}

Route *Dialogs::askNote(const QString &title, const QString &hint, const QString &note, int maxLength)
{
    return open("NoteDialog.qml",
        { { QStringLiteral("title"), title }, { QStringLiteral("hint"), hint }, { QStringLiteral("note"), note }, { QStringLiteral("maxLength"), maxLength } });
}

Route *Dialogs::inform(const QString &title, const QString &text, const QString &closeLabel)
{
    return open("MessageDialog.qml", { { QStringLiteral("title"), title }, { QStringLiteral("text"), text }, { QStringLiteral("closeLabel"), closeLabel } });
}

// Returns null when the engine has no RouteStack, so callers must check before waiting on the
// route.
Route *Dialogs::open(const char *file, const QVariantMap &properties)
{
    RouteStack *navigation = RouteStack::of(m_engine);
    if (!navigation)
        return nullptr;
    // The file name is appended to the overlays resource folder, so "ConfirmDialog.qml" opens
    // "qrc:/Velk/Core/core/widgets/overlays/ConfirmDialog.qml".
    return navigation->showDialog(QUrl(QStringLiteral("qrc:/Velk/Core/core/widgets/overlays/") + QLatin1String(file)), m_engine->toScriptValue(properties));
}

} // namespace velk
