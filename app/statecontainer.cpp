/*
 * Builds every long-lived service in member order, and each one receives references to those built
 * before it. For that reason the order of the initialisers and of the body's steps must not
 * change. registerWithQml() stores the container on the engine as a dynamic property. create(),
 * the QML singleton factory, reads it back, so QML and C++ callers such as Watch share this one
 * instance.
 */
#include "statecontainer.h"

#include "core/services/pushservice.h"
#include "core/storage/accountstore.h"
#include "core/storage/securestore.h"
#include "providers/connectivitycontroller.h"
#include "providers/sessionprovider.h"
#include "providers/updatecontroller.h"

#include <QCoroQml>
#include <QQmlEngine>

namespace velk
{

namespace
{
// This is the dynamic property name under which registerWithQml() stores the container on the
// engine and where create() reads it back.
const char engineProperty[] = "_velk_state_container";
}

// An empty secure store or link monitor in the options falls back to makeSystemSecureStore() or
// SystemLinkMonitor.
StateContainer::StateContainer(StateContainerOptions options, QObject *parent)
    : QObject(parent)
    , m_secureStore(options.secureStore ? std::move(options.secureStore) : makeSystemSecureStore())
    , m_api(std::make_unique<ApiClient>(nullptr, options.apiBase, options.apiTimeouts))
    , m_accounts(std::make_unique<AccountStore>(*m_secureStore))
    , m_push(std::make_unique<PushService>())
    , m_probe(std::make_unique<ConnectivityProbe>(options.probe))
    , m_links(options.links ? std::move(options.links) : std::make_unique<SystemLinkMonitor>())
{
    // The app info is copied into the auth options first, so AuthController and UpdateController
    // get the same value.
    options.auth.appInfo = options.appInfo;
    m_auth = std::make_unique<AuthController>(*m_api, *m_accounts, *m_push, options.auth);
    m_session = std::make_unique<SessionProvider>(*m_auth);
    m_scope = std::make_unique<SessionScopeProvider>(*m_session);
    m_connectivity = std::make_unique<ConnectivityController>(*m_probe, *m_links);
    m_update = std::make_unique<UpdateController>(*m_api, options.appInfo);
    m_data = std::make_unique<DataProviders>(*m_api, *m_scope);
    m_snack = std::make_unique<SnackController>(nullptr);
    // The unique_ptrs own these objects. C++ ownership keeps the QML engine from deleting objects
    // it reaches through properties.
    for (QObject *owned :
        std::initializer_list<QObject *> { m_auth.get(), m_session.get(), m_scope.get(), m_connectivity.get(), m_update.get(), m_snack.get() })
        QQmlEngine::setObjectOwnership(owned, QQmlEngine::CppOwnership);
}

StateContainer::~StateContainer() = default;

void StateContainer::setShellTab(int tab)
{
    if (tab == m_shellTab)
        return;
    m_shellTab = tab;
    Q_EMIT shellTabChanged();
}

void StateContainer::registerWithQml(QQmlEngine &engine)
{
    QCoro::Qml::registerTypes();
    // Without this, the engine would take ownership of the singleton returned by create() and
    // could delete it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    engine.setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    SnackController::serveIn(engine, *m_snack);
}

StateContainer *StateContainer::create(QQmlEngine *engine, QJSEngine *)
{
    auto *container = qobject_cast<StateContainer *>(engine->property(engineProperty).value<QObject *>());
    if (!container)
        qFatal("AppState used before StateContainer::registerWithQml");
    return container;
}

} // namespace velk
