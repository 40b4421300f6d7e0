#pragma once

#include "core/utils/externallinks.h"
#include "providers/authcontroller.h"

#include <QObject>
#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace velk
{

class StateContainer;

struct WebSessionOptions {
    /// Where addresses that leave the view go; not owned. Without one, the
    /// desktop's default applications.
    UrlOpener *opener = nullptr;
};

/// The web side of the signed-in session, shared by every embedded view: one
/// browser profile per content mode (the engine sets the user agent per
/// profile), the link script on every page, downloads handed to the system,
/// and the clearing of cookies and cache when the account changes.
///
/// The profiles keep cookies and cache in memory only: the server's session
/// cookie is a credential and never goes to the disk, and nothing of an
/// earlier run (or its user) reaches a later one. A profile is made when a
/// view first asks for it; a clear before that has nothing to clear.
///
/// Built once per QML engine by `install`, which also makes it the session
/// controller's web-session cleaner, and seen by QML as the singleton
/// `WebSession`.
class WebSession : public QObject, public WebSessionCleaner
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    WebSession(AuthController *auth, WebSessionOptions options, QObject *parent = nullptr);
    ~WebSession() override;

    /// Builds the session for `engine` (after the container was registered
    /// with it). The engine's QML sees it as `WebSession`; it lives as long
    /// as the engine.
    static WebSession *install(QQmlEngine &engine, StateContainer &container, WebSessionOptions options = {});
    static WebSession *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    /// Makes this the web-session cleaner of `auth` instead of the
    /// controller it served before.
    void setAuth(AuthController *auth);

    /// The profile of desktop pages or of mobile pages, made on the first
    /// call: making a profile starts the web engine, which nothing before the
    /// first web view needs.
    Q_INVOKABLE QQuickWebEngineProfile *profile(bool desktopMode);
    /// Whether that profile has been made.
    bool hasProfile(bool desktopMode) const { return (desktopMode ? m_desktop : m_mobile) != nullptr; }

    /// Hands `url` to the system's default application when the opener can
    /// open it; false when nothing took it. Only the schemes that may leave
    /// the view reach the opener.
    Q_INVOKABLE bool openExternally(const QUrl &url);

    /// Deletes the cookies and clears the HTTP cache of the profiles made so
    /// far; one made later starts empty.
    QCoro::Task<void> clearAll() override;

    /// A page started a download (already cancelled: nothing is downloaded
    /// inside the client): its address goes to the system when it may.
    Q_INVOKABLE void downloadRequested(const QUrl &url);

private:
    QQuickWebEngineProfile *makeProfile(bool desktopMode);

    QPointer<AuthController> m_auth;
    std::unique_ptr<UrlOpener> m_ownOpener;
    UrlOpener *m_opener;
    QQuickWebEngineProfile *m_desktop = nullptr;
    QQuickWebEngineProfile *m_mobile = nullptr;
};

} // namespace velk
