#pragma once

#include "core/services/websessioncleaner.h"
#include "core/utils/externallinks.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;

namespace velk
{

/// The embedded web views' session as the rest of the client holds it, one
/// per QML engine: the session controller's web-session cleaner and the way
/// out to the system's applications. What a session leaves on disk goes
/// with it: the server pictures' cache is emptied with every clear (a
/// sign-in, a switch, a sign-out) and when a saved account is forgotten. The web engine's side of it (the
/// browser profiles) lives in the web view's plugin, which is loaded with
/// the first web view, and registers here when it is made; until then a
/// clear has nothing to clear.
class WebSessionHost : public QObject, public WebSessionCleaner
{
    Q_OBJECT

public:
    /// `client`: the session controller whose clears this host serves (a
    /// QObject; not owned). `opener`: where addresses that leave the client
    /// go; not owned. Without one, the desktop's default applications.
    explicit WebSessionHost(WebSessionClient *client, UrlOpener *opener = nullptr, QObject *parent = nullptr);
    ~WebSessionHost() override;

    /// Builds the host for `engine`; it lives as long as the engine.
    static WebSessionHost *install(QQmlEngine &engine, WebSessionClient *client, UrlOpener *opener = nullptr);
    /// The host installed for `engine`, or null.
    static WebSessionHost *of(const QQmlEngine *engine);

    /// Makes this the web-session cleaner of `client` instead of the
    /// controller it served before.
    void setAuth(WebSessionClient *client);

    UrlOpener &opener() { return *m_opener; }

    /// The engine's side, not owned; null to take it back.
    void setEngineSide(WebSessionCleaner *side) { m_engineSide = side; }
    WebSessionCleaner *engineSide() const { return m_engineSide; }

    /// Clears the engine's side when it has been made, and the pictures.
    QCoro::Task<void> clearAll() override;

private:
    void clearPictures();

    // The client is a QObject: the pointer is dropped when it goes.
    QPointer<QObject> m_authObject;
    WebSessionClient *m_auth = nullptr;
    std::unique_ptr<UrlOpener> m_ownOpener;
    UrlOpener *m_opener;
    WebSessionCleaner *m_engineSide = nullptr;
    QStringList m_accounts;
};

} // namespace velk
