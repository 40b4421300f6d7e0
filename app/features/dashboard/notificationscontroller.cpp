/*
 * Binds the notifications sheet to the notifications provider of the state that QML hands it. The
 * read's changed signal is forwarded as itemsChanged, so items is re-read whenever the read moves.
 * setState refollows the provider, or follows nothing when the state is null.
 */
#include "notificationscontroller.h"

#include "statecontainer.h"

namespace velk
{

NotificationsController::NotificationsController(QObject *parent)
    : QObject(parent)
    , m_read([](const QList<NotificationItem> &items) { return items.isEmpty(); })
{
    connect(&m_read, &ScreenRead::changed, this, &NotificationsController::itemsChanged);
}

void NotificationsController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    // With a null state nothing is followed, and items returns an empty list.
    m_read.follow(m_state ? &m_state->dataProviders().notificationsProvider() : nullptr, NoKey {});
    Q_EMIT stateChanged();
}

IconLook NotificationsController::tileStyle(const QString &kind, const QColor &brandPrimary)
{
    if (kind == QLatin1String("grade"))
        return { QStringLiteral("menu_book"), QColor(0x16A34A) };
    // Only attendance takes the caller's brand colour; the other kinds have fixed colours.
    if (kind == QLatin1String("attendance"))
        return { QStringLiteral("how_to_reg"), brandPrimary };
    if (kind == QLatin1String("disciplinary"))
        return { QStringLiteral("gpp_maybe"), QColor(0xF43F6E) };
    if (kind == QLatin1String("news"))
        return { QStringLiteral("newspaper"), QColor(0xFF7A18) };
    return { QStringLiteral("notifications"), QColor(0x0EA5E9) };
}

} // namespace velk
