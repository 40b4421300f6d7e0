#include "core/widgets/overlays/dialogs.h"

#include "core/navigation/routestack.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QUrl>

namespace velk
{

namespace
{

QUrl dialogFile(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Velk/Core/core/widgets/overlays/") + QLatin1String(file));
}

} // namespace

Dialogs::Dialogs(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

Dialogs *Dialogs::create(QQmlEngine *engine, QJSEngine *)
{
    return new Dialogs(engine);
}

Route *Dialogs::confirm(const QString &title, const QString &text, const QString &confirmLabel, bool destructive)
{
    RouteStack *navigation = RouteStack::of(m_engine);
    if (!navigation)
        return nullptr;
    QJSValue properties = m_engine->newObject();
    properties.setProperty(QStringLiteral("title"), title);
    properties.setProperty(QStringLiteral("text"), text);
    properties.setProperty(QStringLiteral("confirmLabel"), confirmLabel);
    properties.setProperty(QStringLiteral("destructive"), destructive);
    return navigation->showDialog(dialogFile("ConfirmDialog.qml"), properties);
}

Route *Dialogs::askNote(const QString &title, const QString &hint, const QString &note, int maxLength)
{
    RouteStack *navigation = RouteStack::of(m_engine);
    if (!navigation)
        return nullptr;
    QJSValue properties = m_engine->newObject();
    properties.setProperty(QStringLiteral("title"), title);
    properties.setProperty(QStringLiteral("hint"), hint);
    properties.setProperty(QStringLiteral("note"), note);
    properties.setProperty(QStringLiteral("maxLength"), maxLength);
    return navigation->showDialog(dialogFile("NoteDialog.qml"), properties);
}

} // namespace velk
