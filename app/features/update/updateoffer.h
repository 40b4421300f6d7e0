#pragma once

#include "providers/updatecontroller.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The update gate's offer of an optional update: made once per gate, after
/// the event loop turns (the gate's page is in place by then). Closing the
/// offer's dialog, in any way, dismisses the notice, but only while the
/// offer (and so its gate) still exists: a dialog answered after an account
/// change rebuilt the gate changes nothing.
class UpdateOffer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velk::UpdateController *update READ update WRITE setUpdate NOTIFY updateChanged REQUIRED)

public:
    explicit UpdateOffer(QObject *parent = nullptr);

    UpdateController *update() const { return m_update; }
    void setUpdate(UpdateController *update);
    bool offered() const { return m_offered; }

    /// The dialog that shows the offer: its close dismisses the notice.
    Q_INVOKABLE void watchDialog(QObject *route);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void updateChanged();
    /// The gate shows the dialog for `info` and hands its route to `watchDialog`.
    void offerRequested(const velk::AppUpdateInfo &info);

private:
    void consider();
    void offer();

    QPointer<UpdateController> m_update;
    bool m_complete = false;
    bool m_offered = false;
};

} // namespace velk
