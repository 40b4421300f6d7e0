#include "startupdriver.h"

#include "core/state/statecontainer.h"

#include <QQmlEngine>

namespace velk
{

namespace
{

class ConnectivityPort final : public StartupConnectivity
{
public:
    explicit ConnectivityPort(ConnectivityController &controller)
        : m_controller(controller)
    {
    }

    QCoro::Task<> start() override { co_await m_controller.start(); }
    void check() override { m_controller.retry(); }
    Status status() const override
    {
        switch (m_controller.status()) {
        case NetStatus::Online:
            return Status::Online;
        case NetStatus::Offline:
            return Status::Offline;
        case NetStatus::Checking:
            break;
        }
        return Status::Checking;
    }

private:
    ConnectivityController &m_controller;
};

class AuthPort final : public StartupAuth
{
public:
    explicit AuthPort(AuthController &controller)
        : m_controller(controller)
    {
    }

    Status status() const override
    {
        switch (m_controller.state().status) {
        case AuthStatus::Loading:
            return Status::Loading;
        case AuthStatus::Authenticated:
            return Status::Authenticated;
        case AuthStatus::Unauthenticated:
            return Status::Unauthenticated;
        case AuthStatus::Initial:
            break;
        }
        return Status::Initial;
    }
    bool hasSavedAccounts() const override { return !m_controller.state().accounts.isEmpty(); }
    // The controller marks a sign-in with a password and an account switch
    // as busy; the re-sign-in of the saved account shows as loading.
    bool isSignInRunning() const override { return m_controller.state().busy; }
    bool isBootstrapRunning() const override { return m_controller.state().status == AuthStatus::Loading; }
    void bootstrap() override { m_controller.bootstrap(); }
    void refreshProfile() override { m_controller.refreshProfile(); }

private:
    AuthController &m_controller;
};

class UpdatesPort final : public StartupUpdates
{
public:
    explicit UpdatesPort(UpdateController &controller)
        : m_controller(controller)
    {
    }

    void check() override { m_controller.startCheck(); }

private:
    UpdateController &m_controller;
};

} // namespace

struct StartupDriver::Ports {
    explicit Ports(StateContainer &container)
        : connectivity(*container.connectivityProvider())
        , auth(*container.authProvider())
        , updates(*container.updateProvider())
    {
    }

    ConnectivityPort connectivity;
    AuthPort auth;
    UpdatesPort updates;
};

StartupDriver::StartupDriver(QObject *parent)
    : QObject(parent)
{
}

StartupDriver::~StartupDriver()
{
    // The coordinator refers to the ports: it goes first.
    m_coordinator.reset();
}

void StartupDriver::attach(StateContainer &container)
{
    m_coordinator.reset();
    m_ports = std::make_unique<Ports>(container);
    m_coordinator = std::make_unique<StartupCoordinator>(m_ports->connectivity, m_ports->auth, m_ports->updates);
    connect(m_coordinator.get(), &StartupCoordinator::startedChanged, this, &StartupDriver::startedChanged);
}

void StartupDriver::classBegin()
{
    if (m_coordinator)
        return;
    if (QQmlEngine *engine = qmlEngine(this))
        attach(*StateContainer::create(engine, nullptr));
}

bool StartupDriver::isStarted() const
{
    return m_coordinator && m_coordinator->isStarted();
}

void StartupDriver::firstFrame()
{
    if (m_coordinator)
        m_coordinator->firstFrame();
}

void StartupDriver::connectivityRestored()
{
    if (m_coordinator)
        m_coordinator->connectivityRestored();
}

void StartupDriver::resumed()
{
    if (m_coordinator)
        m_coordinator->resumed();
}

} // namespace velk
