#include "startupdriver.h"

#include "statecontainer.h"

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

namespace
{
const char engineProperty[] = "_velk_startup_driver";
}

/// Reads the dashboard as soon as a session exists, from C++, so that the
/// shell's dashboard (which loads after the first frame) joins a read that
/// is already under way or done. The shell watches the same provider for
/// the whole session, so holding it adds no request; it is let go when the
/// session ends.
class DashboardAhead : public QObject
{
public:
    explicit DashboardAhead(StateContainer &container)
        : m_container(container)
    {
        connect(container.authProvider(), &AuthController::stateChanged, this, &DashboardAhead::follow);
        follow();
    }

private:
    void follow()
    {
        if (m_container.authProvider()->state().status != AuthStatus::Authenticated)
            m_read.reset();
        else if (!m_read)
            m_read = m_container.dataProviders().dashboardProvider().watch(NoKey {});
    }

    StateContainer &m_container;
    std::shared_ptr<AsyncProvider> m_read;
};

struct StartupDriver::Shared {
    explicit Shared(StateContainer &container, bool readAhead)
        : connectivity(*container.connectivityProvider())
        , auth(*container.authProvider())
        , updates(*container.updateProvider())
        , coordinator(connectivity, auth, updates)
    {
        if (readAhead)
            dashboard = std::make_unique<DashboardAhead>(container);
    }

    ConnectivityPort connectivity;
    AuthPort auth;
    UpdatesPort updates;
    // Refers to the ports: declared after them, destroyed before them.
    StartupCoordinator coordinator;
    std::unique_ptr<DashboardAhead> dashboard;
};

StartupDriver::StartupDriver(QObject *parent)
    : QObject(parent)
{
}

StartupDriver::~StartupDriver() = default;

void StartupDriver::share(std::shared_ptr<Shared> shared)
{
    if (m_coordinator)
        disconnect(m_coordinator, nullptr, this, nullptr);
    m_shared = std::move(shared);
    m_coordinator = m_shared ? &m_shared->coordinator : nullptr;
    if (m_coordinator)
        connect(m_coordinator, &StartupCoordinator::startedChanged, this, &StartupDriver::startedChanged);
}

void StartupDriver::attach(StateContainer &container)
{
    share(std::make_shared<Shared>(container, false));
}

StartupDriver *StartupDriver::install(QQmlEngine &engine, StateContainer &container)
{
    // The saved accounts are read on the keychain's own thread while the
    // window loads; the re-sign-in, which waits for the first check, then
    // finds them there. Reading them asks nothing of the network.
    container.accountStoreProvider().readAhead();
    auto *driver = new StartupDriver(&engine);
    driver->share(std::make_shared<Shared>(container, true));
    engine.setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(driver)));
    return driver;
}

void StartupDriver::classBegin()
{
    if (m_coordinator)
        return;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return;
    if (auto *installed = qobject_cast<StartupDriver *>(engine->property(engineProperty).value<QObject *>()); installed && installed != this)
        share(installed->m_shared);
    else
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
