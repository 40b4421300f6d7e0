#pragma once

#include "startupcoordinator.h"

#include <QObject>
#include <QQmlEngine>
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
///
/// The application installs one driver for its engine before any QML loads
/// (`install`) and starts the first step at once, so the network check and
/// the re-sign-in run while the QML loads; the root page's driver then
/// shares that coordinator, whose first step runs once. Without an
/// installed driver (tests of the pages) the root page's builds its own and
/// starts it after the first frame.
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
    /// The driver of `engine` over `container`, owned by the engine; the
    /// root page's drivers in that engine share its coordinator.
    static StartupDriver *install(QQmlEngine &engine, StateContainer &container);

    bool isStarted() const;

    Q_INVOKABLE void firstFrame();
    Q_INVOKABLE void connectivityRestored();
    Q_INVOKABLE void resumed();

    void classBegin() override;
    void componentComplete() override { }

Q_SIGNALS:
    void startedChanged();

private:
    struct Shared;
    void share(std::shared_ptr<Shared> shared);
    std::shared_ptr<Shared> m_shared;
    StartupCoordinator *m_coordinator = nullptr;
};

} // namespace velk
