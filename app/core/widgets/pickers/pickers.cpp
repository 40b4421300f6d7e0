/*
 * A QML singleton that opens the shared pickers as bottom sheets on the engine's RouteStack. Each
 * public call builds a JavaScript object of the sheet's properties and passes it to `openSheet`,
 * which calls `showSheet` with the file's resource URL. The result is the sheet's route, or null
 * when the engine is gone or has no RouteStack.
 */
#include "core/widgets/pickers/pickers.h"

#include "core/navigation/routestack.h"

#include <QQmlEngine>
#include <QUrl>

namespace velk
{

Pickers::Pickers(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

Pickers *Pickers::create(QQmlEngine *engine, QJSEngine *)
{
    return new Pickers(engine);
}

Route *Pickers::openSheet(const char *file, const QJSValue &properties)
{
    RouteStack *navigation = RouteStack::of(m_engine);
    if (!navigation)
        return nullptr;
    // The file name is appended to the pickers resource folder. For example, "TimePickerSheet.qml"
    // opens "qrc:/Velk/Core/core/widgets/pickers/TimePickerSheet.qml".
    return navigation->showSheet(QUrl(QStringLiteral("qrc:/Velk/Core/core/widgets/pickers/") + QLatin1String(file)), properties);
}

Route *Pickers::pickJalaliDate(const QJSValue &start)
{
    // `m_engine` is a guarded pointer and becomes null once the engine is destroyed, so no
    // property object can be made.
    if (!m_engine)
        return nullptr;
    QJSValue properties = m_engine->newObject();
    properties.setProperty(QStringLiteral("start"), start);
    return openSheet("JalaliPickerSheet.qml", properties);
}

Route *Pickers::pickTime(int hour, int minute)
{
    if (!m_engine)
        return nullptr;
    QJSValue properties = m_engine->newObject();
    properties.setProperty(QStringLiteral("hour"), hour);
    properties.setProperty(QStringLiteral("minute"), minute);
    return openSheet("TimePickerSheet.qml", properties);
}

Route *Pickers::pickGroup(const QJSValue &groups, const QJSValue &classes, qint64 selectedGdid)
{
    if (!m_engine)
        return nullptr;
    QJSValue properties = m_engine->newObject();
    properties.setProperty(QStringLiteral("groups"), groups);
    properties.setProperty(QStringLiteral("classes"), classes);
    // The id is passed as a JavaScript number, which holds integers exactly only up to 2^53.
    properties.setProperty(QStringLiteral("selectedGdid"), double(selectedGdid));
    return openSheet("GroupPickerSheet.qml", properties);
}

} // namespace velk
