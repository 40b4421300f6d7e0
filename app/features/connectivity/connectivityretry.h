#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velk
{

class ConnectivityController;

/// The offline page's retry: one network check at a time, without the
/// checking display. `restored` is emitted when the check found the network.
class ConnectivityRetry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit ConnectivityRetry(QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }

    /// Does nothing while a retry runs.
    Q_INVOKABLE void run();

Q_SIGNALS:
    void busyChanged();
    void restored();

private:
    void setBusy(bool busy);
    ConnectivityController *controller();

    ConnectivityController *m_controller = nullptr;
    bool m_busy = false;
};

} // namespace velk
