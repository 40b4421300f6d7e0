/*
 * Mirrors the auth controller's session and derives the session scope text from it. Each object
 * reads its source once at construction, then again each time the source signals a change.
 */
#include "providers/sessionprovider.h"

#include "providers/authcontroller.h"

namespace velk
{

SessionProvider::SessionProvider(AuthController &auth, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_session(auth.state().session)
{
    connect(&m_auth, &AuthController::stateReplaced, this, &SessionProvider::update);
}

void SessionProvider::update()
{
    // The published session is the one already held, so there is nothing to signal.
    if (m_auth.state().session == m_session)
        return;
    m_session = m_auth.state().session;
    Q_EMIT sessionChanged();
}

SessionScopeProvider::SessionScopeProvider(SessionProvider &session, QObject *parent)
    : SessionScope(parent)
    , m_session(session)
{
    setScope(sessionScopeOf(session.session()));
    connect(&m_session, &SessionProvider::sessionChanged, this, &SessionScopeProvider::update);
}

void SessionScopeProvider::update()
{
    setScope(sessionScopeOf(m_session.session()));
}

} // namespace velk
