#include "core/services/websessionhost.h"

#include "core/widgets/media/networkimages.h"

#include <QQmlEngine>

namespace velk
{

namespace
{
const char engineProperty[] = "_velk_web_session_host";
}

WebSessionHost::WebSessionHost(AuthController *auth, UrlOpener *opener, QObject *parent)
    : QObject(parent)
    , m_ownOpener(opener ? nullptr : std::make_unique<DesktopUrlOpener>())
    , m_opener(opener ? opener : m_ownOpener.get())
{
    setAuth(auth);
}

WebSessionHost::~WebSessionHost()
{
    setAuth(nullptr);
}

WebSessionHost *WebSessionHost::install(QQmlEngine &engine, AuthController *auth, UrlOpener *opener)
{
    auto *host = new WebSessionHost(auth, opener, &engine);
    engine.setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(host)));
    return host;
}

WebSessionHost *WebSessionHost::of(const QQmlEngine *engine)
{
    return engine ? qobject_cast<WebSessionHost *>(engine->property(engineProperty).value<QObject *>()) : nullptr;
}

void WebSessionHost::setAuth(AuthController *auth)
{
    if (m_auth == auth)
        return;
    if (m_auth) {
        m_auth->setWebSessionCleaner(nullptr);
        disconnect(m_auth, nullptr, this, nullptr);
    }
    m_auth = auth;
    m_accounts.clear();
    if (m_auth) {
        m_auth->setWebSessionCleaner(this);
        connect(m_auth, &AuthController::stateChanged, this, &WebSessionHost::accountsChanged);
        accountsChanged();
    }
}

void WebSessionHost::accountsChanged()
{
    QStringList now;
    for (const SavedAccount &account : m_auth->state().accounts)
        now.append(account.username);
    const bool forgotten = std::any_of(m_accounts.begin(), m_accounts.end(), [&now](const QString &name) { return !now.contains(name); });
    m_accounts = now;
    if (forgotten)
        clearPictures();
}

void WebSessionHost::clearPictures()
{
    if (ServerImages *images = ServerImages::of(qobject_cast<QQmlEngine *>(parent())))
        images->clearCache();
}

QCoro::Task<void> WebSessionHost::clearAll()
{
    clearPictures();
    if (m_engineSide)
        co_await m_engineSide->clearAll();
}

} // namespace velk
