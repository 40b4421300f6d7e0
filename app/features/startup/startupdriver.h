#pragma once

#include "startupcoordinator.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velk
{

class StateContainer;

/// The root page's link to the start-up decisions: builds a
/// `StartupCoordinator` over the state container's real controllers and
/// forwards the root's events to it.
class StartupDriver : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool started READ isStarted NOTIFY startedChanged)

public:
    explicit StartupDriver(QObject *parent = nullptr);
    ~StartupDriver() override;

    /// For C++ use: binds to `container` at once instead of the engine's.
    void attach(StateContainer &container);

    bool isStarted() const;

    Q_INVOKABLE void firstFrame();
    Q_INVOKABLE void connectivityRestored();
    Q_INVOKABLE void resumed();

    void classBegin() override;
    void componentComplete() override { }

Q_SIGNALS:
    void startedChanged();

private:
    struct Ports;
    std::unique_ptr<Ports> m_ports;
    std::unique_ptr<StartupCoordinator> m_coordinator;
};

} // namespace velk
