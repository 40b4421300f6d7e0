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

class WebSessionHost;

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
/// Made once per QML engine, when its first web view asks for it, beside the
/// engine's `WebSessionHost` (which the application installed): it takes the
/// host's opener and becomes the host's engine side, so that the session
/// controller's clears reach the profiles. QML sees it as the singleton
/// `WebSession`.
class WebSession : public QObject, public WebSessionCleaner
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WebSession(WebSessionOptions options, QObject *parent = nullptr);
    ~WebSession() override;

    /// The session of `engine`, made on the first call; it lives as long as
    /// the engine. The engine must have a `WebSessionHost`.
    static WebSession *create(QQmlEngine *engine, QJSEngine *scriptEngine);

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

    QPointer<WebSessionHost> m_host;
    std::unique_ptr<UrlOpener> m_ownOpener;
    UrlOpener *m_opener;
    QQuickWebEngineProfile *m_desktop = nullptr;
    QQuickWebEngineProfile *m_mobile = nullptr;
};

} // namespace velk
