#pragma once

#include "core/state/screenread.h"
#include "models/dashboard.h"
#include "newstexts.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The notifications sheet's screen: the read of the user's notifications,
/// fetched anew at every opening (the provider goes when the sheet goes),
/// and the tiles' looks. Opening it marks nothing as read.
///
///     NotificationsController { id: controller; state: AppState }
class NotificationsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// Loading, failed with its text, empty (no notification) or ready.
    Q_PROPERTY(velk::ScreenRead *notifications READ notifications CONSTANT)
    /// The notifications in the server's order; none until they are in.
    Q_PROPERTY(QList<velk::NotificationItem> items READ items NOTIFY itemsChanged)

public:
    using ItemsRead = TypedRead<DataProviders::Family<NoKey>, QList<NotificationItem>>;

    explicit NotificationsController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    ScreenRead *notifications() { return &m_read; }
    QList<NotificationItem> items() const { return m_read.value() ? *m_read.value() : QList<NotificationItem> {}; }

    /// A tile's icon and colour by its kind, compared exactly: "grade" the
    /// book in green, "attendance" the ticked person in the brand colour,
    /// "disciplinary" the shield in red, "news" the newspaper in orange,
    /// anything else the bell in blue.
    Q_INVOKABLE static velk::IconLook tileStyle(const QString &kind, const QColor &brandPrimary);

Q_SIGNALS:
    void stateChanged();
    void itemsChanged();

private:
    QPointer<StateContainer> m_state;
    ItemsRead m_read;
};

} // namespace velk
