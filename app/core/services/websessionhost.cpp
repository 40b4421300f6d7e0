/*
 * One host is made per QML engine as the engine's child and kept in a dynamic property of the
 * engine for lookup. It registers itself as the cleaner of its session client. A clear empties the
 * server pictures' cache, then waits on the engine's side if one is set.
 */
#include "core/services/websessionhost.h"

#include "core/widgets/media/networkimages.h"

#include <QQmlEngine>

namespace velk
{

namespace
{
const char engineProperty[] = "_velk_web_session_host";
}

WebSessionHost::WebSessionHost(WebSessionClient *auth, UrlOpener *opener, QObject *parent)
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

WebSessionHost *WebSessionHost::install(QQmlEngine &engine, WebSessionClient *auth, UrlOpener *opener)
{
    auto *host = new WebSessionHost(auth, opener, &engine);
    // of() reads this property back; an engine without it gives null.
    engine.setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(host)));
    return host;
}

WebSessionHost *WebSessionHost::of(const QQmlEngine *engine)
{
    return engine ? qobject_cast<WebSessionHost *>(engine->property(engineProperty).value<QObject *>()) : nullptr;
}

void WebSessionHost::setAuth(WebSessionClient *auth)
{
    // The QPointer turns null when the client QObject is destroyed, so the client is forgotten
    // here rather than told to drop a cleaner it no longer has.
    if (!m_authObject)
        m_auth = nullptr;
    if (m_auth == auth)
        return;
    if (m_auth)
        m_auth->setWebSessionCleaner(nullptr);
    m_auth = auth;
    m_authObject = dynamic_cast<QObject *>(auth);
    Q_ASSERT(!auth || m_authObject);
    if (m_auth)
        m_auth->setWebSessionCleaner(this);
}

void WebSessionHost::clearPictures()
{
    // parent() is an engine only when the host was made by install().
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
