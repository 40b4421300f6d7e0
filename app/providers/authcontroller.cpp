#include "providers/authcontroller.h"

#include "core/config/appconfig.h"
#include "core/network/apiclient.h"
#include "core/network/apiexception.h"
#include "core/services/pushservice.h"
#include "core/storage/accountstore.h"
#include "core/storage/securestore.h"
#include "core/utils/displaytext.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcAuth, "velk.auth")

namespace velk
{

namespace
{

const QString authScript = QStringLiteral("auth.php");

/// The session of a sign-in reply. A token that cannot travel in a header
/// makes the reply a bad response where it arrives: it is never kept,
/// stored or sent.
SessionPtr signedInSession(const Json &data)
{
    auto session = std::make_shared<const AppSession>(AppSession::fromJson(data));
    if (!isHeaderSafeText(session->token)) {
        qCWarning(lcAuth) << "a sign-in reply carried a token with control characters";
        // The text and kind of a bad response: no answer worth reading came.
        throw ApiException(ApiTexts::noConnection);
    }
    return session;
}

/// Carries the result of a re-sign-in that may outlive its waiter.
class RestoreWait : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    SessionPtr session;
Q_SIGNALS:
    void finished();
};

// Parameters, not captures: they live in the coroutine frame.
QCoro::Task<void> runRestore(QPointer<AuthController> self, QCoro::Task<SessionPtr> task, std::shared_ptr<RestoreWait> wait)
{
    try {
        wait->session = co_await std::move(task);
    } catch (...) {
        // The waiter has already given up or sees no session; a late failure only matters in the log.
        qCInfo(lcAuth) << "re-sign-in failed:" << failureText(std::current_exception());
    }
    Q_UNUSED(self)
    wait->done = true;
    Q_EMIT wait->finished();
}

} // namespace

const QString AuthController::timeoutText = QStringLiteral("زمان اتصال به سرور تمام شد. دوباره تلاش کنید.");
const QString AuthController::switchFailedText = QStringLiteral("ورود به این حساب ممکن نشد. رمز عبور را دوباره وارد کنید");

AuthController::AuthController(ApiClient &api, AccountStore &store, PushService &push, AuthOptions options, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_store(store)
    , m_push(push)
    , m_options(std::move(options))
    , m_passwords(
          api, store, [this] { return m_state.session ? m_sessionUsername : QString(); }, [this] { return reloadAccounts(); })
    , m_tickets(api)
{
    QPointer<AuthController> self(this);
    m_api.configure(
        [self](std::optional<QString> sentToken) -> QCoro::Task<void> {
            return self ? self->handleUnauthorized(std::move(sentToken)) : []() -> QCoro::Task<void> { co_return; }();
        },
        [self]() -> std::optional<QString> {
            if (!self || !self->m_state.session)
                return std::nullopt;
            return self->m_state.session->token;
        });
}

AuthController::~AuthController()
{
    m_api.configure({}, {});
}

void AuthController::publish(AuthState state)
{
    m_state = std::move(state);
    // QML bindings hear a signal before the C++ connected to it: the
    // session and its scope are brought up to date first, so that a page a
    // new status makes already reads (and fetches for) the new session.
    Q_EMIT stateReplaced();
    Q_EMIT stateChanged();
}

int AuthController::takeBusy()
{
    ++m_busyOwner;
    publish(m_state.copyWith({ .busy = true, .clearError = true }));
    return m_busyOwner;
}

void AuthController::releaseBusy(int owner, AuthState::Changes changes)
{
    // Only the operation that raised the flag lowers it: a newer one may be running.
    if (owner == m_busyOwner)
        changes.busy = false;
    publish(m_state.copyWith(changes));
}

Json AuthController::deviceBody(const QString &deviceId) const
{
    Json body = Json::object();
    body["device_id"] = toStd(deviceId);
    body["platform"] = "windows";
    body["app_version"] = toStd(m_options.appInfo.versionName.isEmpty() ? QStringLiteral("1.0.0") : m_options.appInfo.versionName);
    // No push id exists on the desktop, so `push_id` is never sent.
    return body;
}

QCoro::Task<SessionPtr> AuthController::loginRequest(QString username, QString password)
{
    const QString deviceId = co_await m_store.deviceId();
    Json body = Json::object();
    body["username"] = toStd(username);
    body["password"] = toStd(password);
    body.update(deviceBody(deviceId));
    // Options are built apart: a braced temporary inside co_await is miscompiled by GCC 12.
    CallOptions options { .auth = false, .body = std::move(body) };
    const Json data = co_await m_api.call(authScript, QStringLiteral("login"), std::move(options));
    co_return signedInSession(data);
}

QCoro::Task<void> AuthController::persist(SavedAccount account, SessionPtr session, bool makeActive)
{
    const SavedAccount updated = account.copyWith({
        .apiToken = session->token,
        .fullname = session->user.fullname,
        .loginId = session->user.loginId,
        .roleLabel = session->user.roleLabel,
        .schoolName = session->school.name,
        .userType = session->user.userType,
    });
    co_await m_store.upsert(updated, makeActive);
}

QCoro::Task<SessionPtr> AuthController::restoreSession(SavedAccount account, quint64 run)
{
    QPointer<AuthController> self(this);
    const QString deviceId = co_await m_store.deviceId();
    if (!self)
        co_return SessionPtr {};
    auto setError = [&](const QString &text) {
        if (self && isCurrent(run))
            m_lastRestoreError = text;
    };
    if (isCurrent(run))
        m_lastRestoreError.reset();

    if (!account.apiToken.isEmpty()) {
        try {
            CallOptions options { .body = deviceBody(deviceId), .overrideToken = account.apiToken, .retryOn401 = false };
            const Json data = co_await m_api.call(authScript, QStringLiteral("token_login"), std::move(options));
            if (!self)
                co_return SessionPtr {};
            const SessionPtr session = signedInSession(data);
            // A newer sign-in owns the saved accounts now; this run stores nothing.
            if (isCurrent(run))
                co_await persist(account, session, true);
            co_return session;
        } catch (const ApiException &e) {
            setError(e.message());
            if (e.statusCode() == 0)
                co_return SessionPtr {};
        }
    }
    if (!self)
        co_return SessionPtr {};
    if (!account.username.isEmpty() && !account.password.isEmpty()) {
        try {
            // The saved account keeps its old token until the next refresh or sign-in stores a new one.
            co_return co_await loginRequest(account.username, account.password);
        } catch (const ApiException &e) {
            setError(e.message());
            co_return SessionPtr {};
        }
    }
    co_return SessionPtr {};
}

QCoro::Task<SessionPtr> AuthController::restoreWithLimit(SavedAccount account, quint64 run)
{
    auto wait = std::make_shared<RestoreWait>();
    // Runs on after the limit; its late result may still update the saved
    // account (when nothing newer started) but never the state.
    runRestore(QPointer<AuthController>(this), restoreSession(std::move(account), run), wait);
    if (!wait->done) {
        const auto outcome = co_await qCoro(wait.get(), &RestoreWait::finished, m_options.restoreLimit);
        if (!outcome && !wait->done) {
            if (isCurrent(run))
                m_lastRestoreError = timeoutText;
            co_return SessionPtr {};
        }
    }
    co_return wait->session;
}

QCoro::Task<void> AuthController::bootstrap()
{
    QPointer<AuthController> self(this);
    const quint64 run = beginRun();
    publish(m_state.copyWith({ .clearError = true, .status = AuthStatus::Loading }));
    try {
        QList<SavedAccount> accounts = co_await m_store.accounts();
        if (!self || !isCurrent(run))
            co_return;
        const std::optional<SavedAccount> active = co_await m_store.activeAccount();
        if (!self || !isCurrent(run))
            co_return;
        if (!active) {
            publish(m_state.copyWith({ .accounts = accounts, .status = AuthStatus::Unauthenticated }));
            co_return;
        }
        Q_EMIT restoreStarted();
        const SessionPtr session = co_await restoreWithLimit(*active, run);
        if (!self || !isCurrent(run))
            co_return;
        accounts = co_await m_store.accounts();
        if (!self || !isCurrent(run))
            co_return;
        if (!session) {
            AuthState::Changes changes { .accounts = accounts, .status = AuthStatus::Unauthenticated };
            if (m_lastRestoreError)
                changes.error = *m_lastRestoreError;
            publish(m_state.copyWith(changes));
            co_return;
        }
        m_sessionUsername = active->username;
        m_sessionRun = run;
        publish(m_state.copyWith({ .accounts = accounts, .clearError = true, .session = session, .status = AuthStatus::Authenticated }));
        afterLogin();
    } catch (...) {
        // A failure of the secure store must not leave the splash up for ever.
        if (self && isCurrent(run))
            publish(m_state.copyWith({ .error = failureText(std::current_exception()), .status = AuthStatus::Unauthenticated }));
    }
}

QCoro::Task<bool> AuthController::login(QString username, QString password, bool makeActive)
{
    QPointer<AuthController> self(this);
    // Adding an account beside the current one changes no session and supersedes nothing.
    const quint64 run = makeActive ? beginRun() : m_run;
    const int busy = takeBusy();
    const QString user = username.trimmed();
    const QString pass = password.trimmed();
    try {
        const SessionPtr session = co_await loginRequest(user, pass);
        if (!self)
            co_return false;
        if (!isCurrent(run)) {
            releaseBusy(busy, {});
            co_return false;
        }
        SavedAccount account;
        account.username = user;
        account.password = pass;
        co_await persist(account, session, makeActive);
        if (!self)
            co_return false;
        if (makeActive)
            co_await clearWebSession();
        QList<SavedAccount> accounts = co_await m_store.accounts();
        if (!self)
            co_return false;
        if (!makeActive) {
            releaseBusy(busy, { .accounts = accounts, .clearError = true });
            co_return true;
        }
        if (!isCurrent(run)) {
            releaseBusy(busy, {});
            co_return false;
        }
        m_sessionUsername = user;
        m_sessionRun = run;
        releaseBusy(busy, { .accounts = accounts, .clearError = true, .session = session, .status = AuthStatus::Authenticated });
        afterLogin();
        co_return true;
    } catch (...) {
        if (self)
            releaseBusy(busy, { .error = failureText(std::current_exception()) });
        co_return false;
    }
}

QCoro::Task<bool> AuthController::switchAccount(QString username)
{
    QPointer<AuthController> self(this);
    int busy = 0;
    quint64 run = 0;
    try {
        const QList<SavedAccount> saved = co_await m_store.accounts();
        if (!self)
            co_return false;
        const auto it = std::find_if(saved.begin(), saved.end(), [&](const SavedAccount &a) { return a.username == username; });
        if (it == saved.end())
            co_return false;
        const SavedAccount &account = *it;
        run = beginRun();
        busy = takeBusy();
        // The mark moves now: it names the account the next start resumes,
        // even when this switch fails and the current session goes on.
        co_await m_store.setActive(username);
        if (!self)
            co_return false;
        co_await clearWebSession();
        const SessionPtr session = co_await restoreSession(account, run);
        if (!self)
            co_return false;
        if (!isCurrent(run)) {
            releaseBusy(busy, {});
            co_return false;
        }
        if (!session) {
            releaseBusy(busy, { .error = switchFailedText });
            co_return false;
        }
        const QList<SavedAccount> accounts = co_await m_store.accounts();
        if (!self)
            co_return false;
        if (!isCurrent(run)) {
            releaseBusy(busy, {});
            co_return false;
        }
        m_sessionUsername = username;
        m_sessionRun = run;
        releaseBusy(busy, { .accounts = accounts, .clearError = true, .session = session, .status = AuthStatus::Authenticated });
        afterLogin();
        co_return true;
    } catch (...) {
        if (self && busy != 0)
            releaseBusy(busy, { .error = failureText(std::current_exception()) });
        else if (self)
            publish(m_state.copyWith({ .error = failureText(std::current_exception()) }));
        co_return false;
    }
}

QCoro::Task<void> AuthController::removeAccount(QString username)
{
    QPointer<AuthController> self(this);
    try {
        co_await m_store.remove(username);
        if (!self)
            co_return;
        const QList<SavedAccount> accounts = co_await m_store.accounts();
        if (!self)
            co_return;
        // The pictures it saw go with the account.
        if (m_webCleaner)
            m_webCleaner->accountForgotten();
        if (m_state.session && accounts.isEmpty()) {
            m_sessionUsername.clear();
            publish(m_state.copyWith({ .accounts = accounts, .clearSession = true, .status = AuthStatus::Unauthenticated }));
            co_await clearWebSession();
            co_return;
        }
        // Forgetting the signed-in account while others remain keeps its session running.
        publish(m_state.copyWith({ .accounts = accounts }));
    } catch (...) {
        if (self)
            publish(m_state.copyWith({ .error = failureText(std::current_exception()) }));
    }
}

QCoro::Task<void> AuthController::logout()
{
    QPointer<AuthController> self(this);
    const quint64 run = beginRun();
    const QString username = m_state.session ? m_sessionUsername : QString();
    try {
        CallOptions options;
        co_await m_api.call(authScript, QStringLiteral("logout"), std::move(options));
    } catch (...) {
        // The sign-out completes whether or not the server heard of it.
    }
    if (!self)
        co_return;
    std::optional<QString> storeError;
    try {
        if (!username.isEmpty())
            co_await m_store.remove(username);
        else
            co_await m_store.deleteActive();
    } catch (...) {
        storeError = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    co_await clearWebSession();
    QList<SavedAccount> accounts;
    try {
        accounts = co_await m_store.accounts();
    } catch (...) {
        storeError = failureText(std::current_exception());
    }
    if (!self || !isCurrent(run))
        co_return;
    m_sessionUsername.clear();
    AuthState next;
    next.status = AuthStatus::Unauthenticated;
    next.accounts = accounts;
    next.error = storeError;
    publish(next);
}

QCoro::Task<void> AuthController::refreshProfile()
{
    if (m_state.status != AuthStatus::Authenticated || !m_state.session)
        co_return;
    QPointer<AuthController> self(this);
    const SessionPtr current = m_state.session;
    const QString username = m_sessionUsername;
    try {
        CallOptions options;
        const Json data = co_await m_api.call(authScript, QStringLiteral("me"), std::move(options));
        // A reply for a session that has since been replaced changes nothing.
        if (!self || m_state.session != current)
            co_return;
        auto session = std::make_shared<const AppSession>(AppSession::fromJson(data, current->token));
        const QList<SavedAccount> saved = co_await m_store.accounts();
        if (!self || m_state.session != current)
            co_return;
        const auto it = std::find_if(saved.begin(), saved.end(), [&](const SavedAccount &a) { return a.username == username; });
        if (!username.isEmpty() && it != saved.end())
            co_await persist(*it, session, false);
        if (!self || m_state.session != current)
            co_return;
        const QList<SavedAccount> accounts = co_await m_store.accounts();
        if (!self || m_state.session != current)
            co_return;
        publish(m_state.copyWith({ .accounts = accounts, .session = SessionPtr(session) }));
    } catch (...) {
        qCInfo(lcAuth) << "profile refresh failed:" << failureText(std::current_exception());
    }
}

QCoro::Task<void> AuthController::reloadAccounts()
{
    QPointer<AuthController> self(this);
    const QList<SavedAccount> accounts = co_await m_store.accounts();
    if (self)
        publish(m_state.copyWith({ .accounts = accounts }));
}

QCoro::Task<void> AuthController::clearWebSession()
{
    if (!m_webCleaner)
        co_return;
    try {
        co_await m_webCleaner->clearAll();
    } catch (...) {
        qCInfo(lcAuth) << "clearing the web session failed";
    }
}

QCoro::Task<void> AuthController::registerPush(QString pushId)
{
    Q_UNUSED(pushId)
    co_return;
}

QCoro::Task<void> AuthController::afterLogin()
{
    QPointer<AuthController> self(this);
    std::optional<QString> pushId = m_push.pushId();
    if (!pushId)
        pushId = co_await m_push.fetchToken();
    if (self && pushId && !pushId->isEmpty())
        co_await registerPush(*pushId);
}

QCoro::Task<void> AuthController::handleUnauthorized(std::optional<QString> sentToken)
{
    const SessionPtr judged = m_state.session;
    if (!judged) {
        qCInfo(lcAuth) << "unauthorized reply without a session ignored";
        co_return;
    }
    // A session whose token is empty sends none: a refusal without a token
    // is then a refusal of this session. A refusal of an older session's
    // token says nothing about this one.
    if (sentToken.value_or(QString()) != judged->token) {
        qCInfo(lcAuth) << "unauthorized reply for an older session ignored";
        co_return;
    }
    QPointer<AuthController> self(this);
    // A sign-in, switch or sign-out started since this session began owns
    // the active mark: it is about to write it (or remove the account), and
    // a deletion queued now would run after that write and lose it.
    if (m_run == m_sessionRun) {
        try {
            co_await m_store.deleteActive();
        } catch (...) {
            qCInfo(lcAuth) << "could not delete the active account:" << failureText(std::current_exception());
        }
        if (!self)
            co_return;
    }
    std::optional<QList<SavedAccount>> accounts;
    try {
        accounts = co_await m_store.accounts();
    } catch (...) {
    }
    if (!self || m_state.session != judged)
        co_return;
    m_sessionUsername.clear();
    publish(m_state.copyWith({ .accounts = accounts, .clearSession = true, .status = AuthStatus::Unauthenticated }));
}

} // namespace velk

#include "authcontroller.moc"
