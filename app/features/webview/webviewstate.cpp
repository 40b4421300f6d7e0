/*
 * Keeps the state of one embedded web view and sits between its QML and the shared web session.
 * The setters store the parameters and hand them to the preparation, but only once
 * `componentComplete` has built it with the engine's session, brand, ticket source and scope
 * provider. Preparation changes are passed on as `changed`. The address and the view key have
 * their own signals, which fire only when the value really differs. Navigation, new-window and
 * permission requests are decided here and then sent to `WebSession` or to the QML `askUser`
 * callback.
 */
#include "webviewstate.h"

#include "core/navigation/routestack.h"
#include "core/network/apiclient.h"
#include "providers/authcontroller.h"
#include "providers/sessionprovider.h"
#include "statecontainer.h"
#include "websession.h"

#include <QLoggingCategory>
#include <QQmlEngine>

namespace velk
{

Q_DECLARE_LOGGING_CATEGORY(lcWeb)

QCoro::Task<std::optional<QString>> AuthTicketSource::webTicket(const QString &page)
{
    // The controller is checked through a local guard before the call; with no controller there is
    // no ticket, so the source yields nothing.
    QPointer<AuthController> auth = m_auth;
    if (!auth)
        co_return std::nullopt;
    std::optional<QString> address = co_await auth->webTicket(page);
    co_return address;
}

QString AuthTicketSource::sessionScope() const
{
    // The controller's own state, not the scope provider: the request reads
    // its token from there too.
    return m_auth ? sessionScopeOf(m_auth->state().session) : QString();
}

VelkWebViewState::VelkWebViewState(QObject *parent)
    : QObject(parent)
{
}

VelkWebViewState::~VelkWebViewState() = default;

// An equal value returns early, so the preparation is not configured again for nothing; before
// `componentComplete` the call to `configure` does nothing.
void VelkWebViewState::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    Q_EMIT configurationChanged();
    configure();
}

void VelkWebViewState::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT configurationChanged();
    configure();
}

void VelkWebViewState::setDesktopMode(bool desktopMode)
{
    if (desktopMode == m_desktopMode)
        return;
    m_desktopMode = desktopMode;
    Q_EMIT configurationChanged();
    configure();
}

// With no preparation yet the view counts as preparing, so it shows its loading display rather
// than an empty page.
bool VelkWebViewState::isPreparing() const
{
    return !m_preparation || m_preparation->isPreparing();
}

QString VelkWebViewState::errorText() const
{
    return m_preparation ? m_preparation->errorText() : QString();
}

QString VelkWebViewState::resolvedUrl() const
{
    return m_preparation ? m_preparation->resolvedUrl() : QString();
}

int VelkWebViewState::generation() const
{
    return m_preparation ? m_preparation->generation() : 0;
}

QString VelkWebViewState::viewKey() const
{
    return m_preparation ? m_preparation->viewKey() : QString();
}

// `WebSession` makes the profile on its first read. Because this property notifies with
// `configurationChanged`, a change of `desktopMode` hands out the other profile.
QQuickWebEngineProfile *VelkWebViewState::profile() const
{
    return m_session ? m_session->profile(m_desktopMode) : nullptr;
}

void VelkWebViewState::componentComplete()
{
    // The `lcWeb` warning is given and the view stays unconfigured: `m_complete` stays false, so
    // every later `configure` returns at once.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        qCWarning(lcWeb) << "a web view outside a QML engine shows nothing";
        return;
    }
    StateContainer *container = StateContainer::create(engine, nullptr);
    m_session = WebSession::create(engine, nullptr);
    // The brand must be set before the preparation, which takes its web base address. `m_source`
    // is declared before `m_preparation`, so the preparation, which holds a reference to the
    // source, is destroyed first.
    m_brand = brandServedFrom(container->apiClientProvider().apiBase());
    m_permissions.setBrand(m_brand);
    m_source = std::make_unique<AuthTicketSource>(container->authProvider());
    m_preparation = std::make_unique<WebPreparation>(*m_source, QUrl(m_brand.webBase));
    connect(m_preparation.get(), &WebPreparation::changed, this, &VelkWebViewState::preparationChanged);

    // The first notification only records the scope. It may still be
    // "guest" while the session it catches up with is already there: the
    // preparation compares later scopes with the session its ticket was
    // asked for, so that step asks for nothing twice.
    m_scope = container->sessionScopeProvider();
    m_preparation->scopeNotified(m_scope->scope());
    connect(m_scope, &SessionScopeProvider::scopeChanged, this, &VelkWebViewState::scopeChanged);

    // Set only after every member is built, so the guard in `configure` also guarantees a non-null
    // preparation.
    m_complete = true;
    Q_EMIT configurationChanged();
    configure();
}

void VelkWebViewState::preparationChanged()
{
    Q_EMIT changed();
    // Each value is compared with the one last announced, so reloading and error changes alone
    // never reload the page or replace the native view.
    if (resolvedUrl() != m_shownUrl) {
        m_shownUrl = resolvedUrl();
        Q_EMIT resolvedUrlChanged();
    }
    if (viewKey() != m_shownKey) {
        m_shownKey = viewKey();
        Q_EMIT viewKeyChanged();
    }
}

void VelkWebViewState::configure()
{
    if (!m_complete)
        return;
    m_preparation->configure(m_path, m_url, m_desktopMode);
}

void VelkWebViewState::scopeChanged()
{
    if (m_scope && m_preparation)
        m_preparation->scopeNotified(m_scope->scope());
}

void VelkWebViewState::reloadSession()
{
    if (m_preparation)
        m_preparation->reloadSession();
}

void VelkWebViewState::loadStarted()
{
    if (m_preparation)
        m_preparation->loadStarted();
}

bool VelkWebViewState::loadFailed(int errorDomain)
{
    if (!isRealLoadFailure(errorDomain))
        return true;
    if (m_preparation)
        m_preparation->loadFailed(true);
    return false;
}

void VelkWebViewState::loadStopped(const QString &address)
{
    if (m_preparation)
        m_preparation->loadStoppedAt(address);
}

bool VelkWebViewState::navigationRequested(const QUrl &url, bool mainFrame)
{
    // The returns after each switch cover values outside the enum and refuse them.
    switch (decideNavigation(url, mainFrame, m_brand)) {
    case NavigationAction::Load:
        return true;
    case NavigationAction::OpenExternally:
        if (m_session)
            m_session->openExternally(url);
        return false;
    case NavigationAction::Refuse:
        qCInfo(lcWeb) << "refused a navigation of scheme" << url.scheme();
        return false;
    }
    return false;
}

bool VelkWebViewState::newWindowRequested(const QUrl &url)
{
    switch (decideNewWindow(url, m_brand)) {
    case NewWindowAction::LoadHere:
        return true;
    case NewWindowAction::HandToSystem:
        if (m_session)
            m_session->openExternally(url);
        return false;
    case NewWindowAction::Ignore:
        return false;
    case NewWindowAction::Refuse:
        qCInfo(lcWeb) << "refused a new window of scheme" << url.scheme();
        return false;
    }
    return false;
}

void VelkWebViewState::setAskUser(const QJSValue &askUser)
{
    m_askUser = askUser;
    Q_EMIT askUserChanged();
}

// The integer is turned into its key name through the native view's `Feature` enumerator. If there
// is no such enumerator or the value is unknown, an empty name goes to `ofFeature`.
void VelkWebViewState::permissionRequested(QObject *web, const QUrl &origin, int feature, const QJSValue &grant)
{
    if (!web)
        return;
    const QMetaObject *meta = web->metaObject();
    const int index = meta->indexOfEnumerator("Feature");
    const char *name = index >= 0 ? meta->enumerator(index).valueToKey(feature) : nullptr;
    answerPermission(QPointer<QObject>(web), origin, WebPermissions::ofFeature(name ? QByteArrayView(name) : QByteArrayView()), grant);
}

// The arguments are taken by value so they outlive the suspension at `co_await`. `self` and the
// saved key show on resumption whether this state or its native view is gone.
QCoro::Task<> VelkWebViewState::answerPermission(QPointer<QObject> web, QUrl origin, QList<WebPermission> permissions, QJSValue grant)
{
    const QPointer<VelkWebViewState> self(this);
    const QString key = viewKey();
    // `web` is read before the await; `permissionRequested` has already refused a null one.
    const bool mainFrame = isPageOrigin(origin, web->property("url").toUrl());
    WebPermissions::Asker asker = [this, origin](WebPermission permission) { return ask(permission, origin); };
    const bool granted = co_await m_permissions.request(origin, mainFrame, permissions, asker);
    // A native view replaced meanwhile is not answered: its page is gone.
    if (!self || !web || viewKey() != key || !grant.isCallable())
        co_return;
    grant.call({ QJSValue(granted) });
}

// Yields no answer when there is no engine, `askUser` is not callable, its result is not a
// `Route`, or the dialog closes without a result. Only a boolean true grants: a result of the
// string "true" gives false.
QCoro::Task<std::optional<bool>> VelkWebViewState::ask(WebPermission permission, QUrl origin)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine || !m_askUser.isCallable())
        co_return std::nullopt;
    const QVariantMap question {
        { QStringLiteral("title"), WebTexts::permissionTitle(permission) },
        { QStringLiteral("text"), WebTexts::permissionQuestion(permission, origin.host()) },
        { QStringLiteral("cancelLabel"), WebTexts::permissionDeny() },
        { QStringLiteral("confirmLabel"), WebTexts::permissionAllow() },
    };
    const QJSValue answer = m_askUser.call({ engine->toScriptValue(question) });
    const QPointer<Route> route = qobject_cast<Route *>(answer.toQObject());
    if (!route)
        co_return std::nullopt;
    const RouteOutcome outcome = co_await waitForClose(route);
    if (!outcome.hasResult)
        co_return std::nullopt;
    co_return outcome.value.typeId() == QMetaType::Bool &&outcome.value.toBool();
}

bool VelkWebViewState::isPageOrigin(const QUrl &origin, const QUrl &pageUrl)
{
    // An empty key never matches, so two addresses with no usable origin are not taken for the
    // same page.
    const QString key = WebPermissionPolicy::originKey(origin);
    return !key.isEmpty() && key == WebPermissionPolicy::originKey(pageUrl);
}

} // namespace velk
