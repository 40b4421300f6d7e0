#include "websession.h"

#include "core/services/websessionhost.h"
#include "webnavigation.h"

#include <QCoroTimer>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>
#include <QWebEngineScript>

namespace velk
{

Q_DECLARE_LOGGING_CATEGORY(lcWeb)

namespace
{
const char engineProperty[] = "_velk_web_session";
}

WebSession::WebSession(WebSessionOptions options, QObject *parent)
    : QObject(parent)
    , m_ownOpener(options.opener ? nullptr : std::make_unique<DesktopUrlOpener>())
    , m_opener(options.opener ? options.opener : m_ownOpener.get())
{
}

WebSession::~WebSession()
{
    if (m_host && m_host->engineSide() == this)
        m_host->setEngineSide(nullptr);
}

WebSession *WebSession::create(QQmlEngine *engine, QJSEngine *)
{
    if (auto *session = qobject_cast<WebSession *>(engine->property(engineProperty).value<QObject *>()))
        return session;
    WebSessionHost *host = WebSessionHost::of(engine);
    if (!host)
        qFatal("WebSession used before WebSessionHost::install");
    WebSessionOptions options;
    options.opener = &host->opener();
    auto *session = new WebSession(options, engine);
    QQmlEngine::setObjectOwnership(session, QQmlEngine::CppOwnership);
    session->m_host = host;
    host->setEngineSide(session);
    engine->setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(session)));
    return session;
}

QQuickWebEngineProfile *WebSession::makeProfile(bool desktopMode)
{
    auto *profile = new QQuickWebEngineProfile(this);
    QQmlEngine::setObjectOwnership(profile, QQmlEngine::CppOwnership);
    // Memory only, said here rather than left to the engine's default.
    profile->setOffTheRecord(true);
    profile->setHttpUserAgent(webViewMode(desktopMode).userAgent);

    // The link script runs on every page of the main frame, in a world of
    // its own so that the page's scripts can neither see nor undo it.
    QWebEngineScript script;
    script.setName(QStringLiteral("velk-links"));
    script.setSourceCode(linkScriptSource());
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    auto *scripts = profile->property("userScripts").value<QObject *>();
    if (!scripts || !QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script)))
        qCWarning(lcWeb) << "the link script could not be installed";
    return profile;
}

QQuickWebEngineProfile *WebSession::profile(bool desktopMode)
{
    QQuickWebEngineProfile *&profile = desktopMode ? m_desktop : m_mobile;
    if (!profile)
        profile = makeProfile(desktopMode);
    return profile;
}

bool WebSession::openExternally(const QUrl &url)
{
    // The rules decided that the address leaves the view; the opener still
    // sees only schemes that may reach the desktop.
    const QString scheme = url.scheme().toLower();
    const bool mayLeave = scheme == QStringLiteral("http") || scheme == QStringLiteral("https") || systemLinkSchemes().contains(scheme);
    if (!mayLeave || !url.isValid()) {
        qCInfo(lcWeb) << "refused to hand over an address of scheme" << scheme;
        return false;
    }
    const bool opened = m_opener->openUrl(withoutLocalAttachments(url));
    if (!opened)
        qCInfo(lcWeb) << "no application for an address of scheme" << scheme;
    return opened;
}

void WebSession::downloadRequested(const QUrl &url)
{
    if (handDownloadToSystem(url))
        openExternally(url);
}

QCoro::Task<void> WebSession::clearAll()
{
    // A profile not made yet holds nothing: it is made empty.
    for (QQuickWebEngineProfile *profile : { m_desktop, m_mobile }) {
        if (!profile)
            continue;
        profile->cookieStore()->deleteAllCookies();
        profile->clearHttpCache();
    }
    // The engine deletes on its own thread and tells no one when it is done.
    // The callers publish the new session, whose pages set fresh cookies,
    // right after this returns: give the deletion a moment to go first, so it
    // cannot take the new session's cookie with it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(150));
}

} // namespace velk
