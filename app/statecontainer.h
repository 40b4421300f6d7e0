#pragma once

#include "core/network/apiclient.h"
#include "core/services/appinfo.h"
#include "core/services/connectivityprobe.h"
#include "core/services/pushservice.h"
#include "core/storage/accountstore.h"
#include "core/storage/securestore.h"
#include "core/widgets/overlays/snackcontroller.h"
#include "providers/authcontroller.h"
#include "providers/connectivitycontroller.h"
#include "providers/dataproviders.h"
#include "providers/sessionprovider.h"
#include "providers/updatecontroller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace velk
{

/// What a container is built from. Everything left empty takes the
/// platform's default; tests pass their own pieces.
struct StateContainerOptions {
    std::unique_ptr<SecureStore> secureStore;
    QUrl apiBase;
    ApiTimeouts apiTimeouts;
    ProbeOptions probe;
    std::unique_ptr<LinkMonitor> links;
    AuthOptions auth;
    AppInfo appInfo;
};

/// The composition root of the client's state. One instance lives as long
/// as the process; it builds every long-lived service and controller, wires
/// them together and hands them to QML as the singleton `AppState`.
///
/// Providers: each `...Provider()` returns the one object of that name. A
/// controller publishes an immutable state through a property with a NOTIFY
/// signal; `sessionProvider` tells on every new session object and
/// `sessionScopeProvider` only when its text changes. The data providers
/// (created when first watched, disposed when nobody watches) hang off the
/// session scope the same way; see core/state/asyncprovider.h.
class StateContainer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppState)
    QML_SINGLETON
    Q_PROPERTY(velk::AuthController *auth READ authProvider CONSTANT)
    Q_PROPERTY(velk::SessionProvider *session READ sessionProvider CONSTANT)
    Q_PROPERTY(velk::SessionScopeProvider *sessionScope READ sessionScopeProvider CONSTANT)
    Q_PROPERTY(velk::ConnectivityController *connectivity READ connectivityProvider CONSTANT)
    Q_PROPERTY(velk::UpdateController *update READ updateProvider CONSTANT)
    Q_PROPERTY(int shellTab READ shellTab WRITE setShellTab NOTIFY shellTabChanged)
public:
    // No default constructor: QML would build a second container from it
    // instead of asking create() for this one.
    explicit StateContainer(StateContainerOptions options, QObject *parent = nullptr);
    ~StateContainer() override;

    ApiClient &apiClientProvider() const { return *m_api; }
    AccountStore &accountStoreProvider() const { return *m_accounts; }
    AuthController *authProvider() const { return m_auth.get(); }
    SessionProvider *sessionProvider() const { return m_session.get(); }
    SessionScopeProvider *sessionScopeProvider() const { return m_scope.get(); }
    ConnectivityProbe &connectivityProbeProvider() const { return *m_probe; }
    ConnectivityController *connectivityProvider() const { return m_connectivity.get(); }
    UpdateController *updateProvider() const { return m_update.get(); }
    /// The toast: QML's `Snack`, and where screen controllers show their messages.
    SnackController &snackProvider() const { return *m_snack; }
    /// The 25 data providers, addressed by name and key (see providers/dataproviders.h).
    DataProviders &dataProviders() const { return *m_data; }
    GradesRepository &gradesRepositoryProvider() const { return m_data->gradesRepositoryProvider(); }
    AttendanceRepository &attendanceRepositoryProvider() const { return m_data->attendanceRepositoryProvider(); }
    ClassroomRepository &classroomRepositoryProvider() const { return m_data->classroomRepositoryProvider(); }
    DisciplinaryRepository &disciplinaryRepositoryProvider() const { return m_data->disciplinaryRepositoryProvider(); }
    PushService &pushService() const { return *m_push; }
    SecureStore &secureStore() const { return *m_secureStore; }
    LinkMonitor &linkMonitor() const { return *m_links; }

    int shellTab() const { return m_shellTab; }
    void setShellTab(int tab);

    /// Makes this container the `AppState` singleton of `engine` (import
    /// Velk.Core), and its toast the engine's `Snack`. Call before the engine
    /// loads any QML. The container must outlive the engine's use of it; the
    /// engine never takes ownership.
    void registerWithQml(QQmlEngine &engine);

    /// The QML singleton factory: the container registered with `engine`.
    static StateContainer *create(QQmlEngine *engine, QJSEngine *scriptEngine);

Q_SIGNALS:
    void shellTabChanged();

private:
    // Declared in the order of construction; destroyed in reverse, so that
    // nothing outlives what it depends on.
    std::unique_ptr<SecureStore> m_secureStore;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<AccountStore> m_accounts;
    std::unique_ptr<PushService> m_push;
    std::unique_ptr<ConnectivityProbe> m_probe;
    std::unique_ptr<LinkMonitor> m_links;
    std::unique_ptr<AuthController> m_auth;
    std::unique_ptr<SessionProvider> m_session;
    std::unique_ptr<SessionScopeProvider> m_scope;
    std::unique_ptr<ConnectivityController> m_connectivity;
    std::unique_ptr<UpdateController> m_update;
    std::unique_ptr<DataProviders> m_data;
    std::unique_ptr<SnackController> m_snack;
    int m_shellTab = 2;
};

} // namespace velk
