/*
 * Runs sign-in, account switch and password recovery against the shared auth controller as
 * coroutines and reports each result with a signal. The controller is looked up from the QML
 * engine's state singleton the first time an action runs. Without an engine each action does
 * nothing. Each coroutine holds a `QPointer` to this object and drops its result if the object is
 * gone when the call ends.
 */
#include "signinactions.h"

#include "core/network/apiexception.h"
#include "core/utils/displaytext.h"
#include "providers/authcontroller.h"
#include "statecontainer.h"

#include <QPointer>
#include <QQmlEngine>

namespace velk
{

const QString SignInActions::loginFailedText = QStringLiteral("ورود ناموفق بود");
const QString SignInActions::resumeFailedText = QStringLiteral("ورود به این حساب ممکن نشد");
const QString SignInActions::passwordSentText = QStringLiteral("رمز عبور ارسال شد");

namespace
{

QCoro::Task<> runLogin(QPointer<SignInActions> self, AuthController *auth, QString username, QString password, QString fallback)
{
    // The object may be destroyed while the login is awaited.
    const bool ok = co_await auth->login(username, password);
    if (!self)
        co_return;
    // A failed call shows the controller's error text, or the fallback when it holds none.
    const auto &error = auth->state().error;
    Q_EMIT self->loginFinished(ok, ok ? QString() : error.value_or(fallback));
}

QCoro::Task<> runSwitch(QPointer<SignInActions> self, AuthController *auth, QString username, QString fallback)
{
    const bool ok = co_await auth->switchAccount(username);
    if (!self)
        co_return;
    const auto &error = auth->state().error;
    Q_EMIT self->switchFinished(ok, username, ok ? QString() : error.value_or(fallback));
}

QCoro::Task<> runForgot(QPointer<SignInActions> self, AuthController *auth, QString username, QString sentText)
{
    QString result;
    QString failure;
    bool ok = true;
    try {
        // A failure here arrives as an exception; any exception is caught and turned into the text
        // to show.
        result = co_await auth->forgotPassword(username);
    } catch (...) {
        ok = false;
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    // The confirmation names the masked number ("0912***4567"): isolated, it
    // reads in its own order inside the Persian sentence.
    result = DisplayText::isolateLtrRuns(result);
    // A success without a confirmation text toasts `sentText` instead; for example, result ""
    // gives "رمز عبور ارسال شد".
    if (ok)
        Q_EMIT self->forgotFinished(true, result, result.isEmpty() ? sentText : result);
    else
        Q_EMIT self->forgotFinished(false, QString(), failure);
}

} // namespace

SignInActions::SignInActions(QObject *parent)
    : QObject(parent)
{
}

AuthController *SignInActions::controller()
{
    // The controller is kept after the first lookup that finds one; while there is no engine, each
    // call tries again.
    if (!m_controller) {
        if (QQmlEngine *engine = qmlEngine(this))
            m_controller = StateContainer::create(engine, nullptr)->authProvider();
    }
    return m_controller;
}

void SignInActions::login(const QString &username, const QString &password)
{
    if (AuthController *auth = controller())
        runLogin(this, auth, username, password, loginFailedText);
}

void SignInActions::switchAccount(const QString &username)
{
    if (AuthController *auth = controller())
        runSwitch(this, auth, username, resumeFailedText);
}

void SignInActions::removeAccount(const QString &username)
{
    // Removing an account and logging out emit no result signal.
    if (AuthController *auth = controller())
        auth->removeAccount(username);
}

void SignInActions::logout()
{
    if (AuthController *auth = controller())
        auth->logout();
}

void SignInActions::forgotPassword(const QString &username)
{
    if (AuthController *auth = controller())
        runForgot(this, auth, username, passwordSentText);
}

} // namespace velk
