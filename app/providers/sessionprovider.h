#pragma once

#include "core/state/sessionscope.h"
#include "providers/authstate.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

class AuthController;

/// The current session. Tells its watchers whenever a different session
/// object is published, a profile refresh included.
class SessionProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the state container")
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(velk::AppSession session READ sessionValue NOTIFY sessionChanged)
public:
    explicit SessionProvider(AuthController &auth, QObject *parent = nullptr);

    const SessionPtr &session() const { return m_session; }
    bool hasSession() const { return m_session != nullptr; }
    AppSession sessionValue() const { return m_session ? *m_session : AppSession {}; }

Q_SIGNALS:
    void sessionChanged();

private:
    void update();
    AuthController &m_auth;
    SessionPtr m_session;
};

/// The session scope: "guest", or an opaque text for the login id and token
/// (`sessionScopeOf`).
/// Tells its watchers only when the text changes, so a profile refresh
/// (same login id and token) discards no fetched data.
class SessionScopeProvider : public velk::SessionScope
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the state container")
public:
    explicit SessionScopeProvider(SessionProvider &session, QObject *parent = nullptr);

private:
    void update();
    SessionProvider &m_session;
};

} // namespace velk
