#pragma once

#include "core/network/json.h"
#include "core/services/appinfo.h"
#include "core/services/websessioncleaner.h"
#include "providers/accountpasswords.h"
#include "providers/authstate.h"
#include "providers/webtickets.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

namespace velk
{

class AccountStore;
class ApiClient;
class PushService;

struct AuthOptions {
    /// How long the start-up re-sign-in may take before the state turns unauthenticated.
    std::chrono::milliseconds restoreLimit { 15000 };
    AppInfo appInfo;
};

/// Owns the sign-in state of the whole client: sign-in, silent re-sign-in at
/// start, account switch, profile refresh, sign-out, and the reaction to a
/// session the server no longer accepts. These publish the one `AuthState`
/// and supersede each other, so they stay together. The operations that
/// change nobody's sign-in live apart and are reached through here: the
/// passwords (`AccountPasswords`) and the one-time web addresses
/// (`WebTickets`).
///
/// Operations interleave at every wait. A sign-in, switch, bootstrap or
/// sign-out supersedes every such run started before it: a superseded run
/// neither publishes its result nor stores it in the saved accounts.
class AuthController : public QObject, public WebSessionClient
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the state container")
    Q_PROPERTY(velk::AuthState state READ state NOTIFY stateChanged)
public:
    static const QString timeoutText;
    static const QString switchFailedText;

    AuthController(ApiClient &api, AccountStore &store, PushService &push, AuthOptions options = {}, QObject *parent = nullptr);
    ~AuthController() override;

    const AuthState &state() const { return m_state; }
    /// The user name of the saved account the current session belongs to
    /// ("" without a session). Not the active mark: a failed switch moves
    /// the mark but not the session.
    const QString &sessionUsername() const { return m_sessionUsername; }

    void setWebSessionCleaner(WebSessionCleaner *cleaner) override { m_webCleaner = cleaner; }

    QCoro::Task<void> bootstrap();
    QCoro::Task<bool> login(QString username, QString password, bool makeActive = true);
    QCoro::Task<bool> switchAccount(QString username);
    QCoro::Task<void> removeAccount(QString username);
    QCoro::Task<void> logout();
    QCoro::Task<void> refreshProfile();
    /// Nothing on success, else the text to show (`AccountPasswords`).
    QCoro::Task<std::optional<QString>> changePassword(QString current, QString next)
    {
        return m_passwords.changePassword(std::move(current), std::move(next));
    }
    /// The confirmation text; throws ApiException with the text to show.
    QCoro::Task<QString> forgotPassword(QString username) { return m_passwords.forgotPassword(std::move(username)); }
    /// The one-time address moved onto the brand's web host, or nothing (`WebTickets`).
    QCoro::Task<std::optional<QString>> webTicket(QString page) { return m_tickets.issue(std::move(page)); }
    AccountPasswords &passwords() { return m_passwords; }
    WebTickets &webTickets() { return m_tickets; }
    QCoro::Task<void> clearWebSession();
    /// Does nothing in this build: no push id ever exists.
    QCoro::Task<void> registerPush(QString pushId);

    /// The unauthorized hook given to ApiClient. Signs the current session
    /// out when the refused request was sent for it: it carried the
    /// session's token, or none while the session's token is empty. A
    /// refusal of an older session's token, or one without any session,
    /// changes nothing. The active mark is left to a sign-in, switch or
    /// sign-out that is already under way: it writes the mark itself.
    QCoro::Task<void> handleUnauthorized(std::optional<QString> sentToken);

Q_SIGNALS:
    void stateChanged();
    /// The state was replaced; emitted just before `stateChanged`, for the
    /// C++ derived from it (the session and its scope).
    void stateReplaced();
    /// The re-sign-in of a saved account has begun (`bootstrap` found an
    /// active account): a session is likely to follow, and the screens it
    /// needs can be prepared meanwhile.
    void restoreStarted();

private:
    QCoro::Task<SessionPtr> restoreSession(SavedAccount account, quint64 run);
    QCoro::Task<SessionPtr> restoreWithLimit(SavedAccount account, quint64 run);
    QCoro::Task<SessionPtr> loginRequest(QString username, QString password);
    QCoro::Task<void> persist(SavedAccount account, SessionPtr session, bool makeActive);
    QCoro::Task<void> afterLogin();
    Json deviceBody(const QString &deviceId) const;
    /// Publishes the saved accounts as the store holds them now.
    QCoro::Task<void> reloadAccounts();

    void publish(AuthState state);
    quint64 beginRun() { return ++m_run; }
    bool isCurrent(quint64 run) const { return run == m_run; }
    int takeBusy();
    void releaseBusy(int owner, AuthState::Changes changes);

    ApiClient &m_api;
    AccountStore &m_store;
    PushService &m_push;
    AuthOptions m_options;
    AccountPasswords m_passwords;
    WebTickets m_tickets;
    WebSessionCleaner *m_webCleaner = nullptr;
    AuthState m_state;
    QString m_sessionUsername;
    std::optional<QString> m_lastRestoreError;
    quint64 m_run = 0;
    /// The run that published the current session.
    quint64 m_sessionRun = 0;
    int m_busyOwner = 0;
};

} // namespace velk
