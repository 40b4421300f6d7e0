/*
 * Backs the account sheets: the list of saved accounts with switching and forgetting, the form
 * that adds an account, and the form that changes the password. Each class keeps a guarded
 * StateContainer and a ScreenWrite. The write's busy changes are emitted again as busyChanged, and
 * setState points its notifier at the container's snack provider. Each operation runs as a
 * coroutine that holds the auth controller in a QPointer and turns a failure into an ApiException.
 * That exception carries the controller's error or a fixed text. The coroutine returns the success
 * text, and the outcome callback emits the class's completion signal.
 */
#include "accountsheets.h"

#include "core/network/apiexception.h"
#include "core/utils/displaytext.h"
#include "providers/authcontroller.h"
#include "statecontainer.h"

#include <algorithm>

namespace velk
{

const QString AccountsSheetState::switchFailedText = QStringLiteral("ورود ناموفق بود");

const QString AddAccountForm::missingText = QStringLiteral("نام کاربری و رمز عبور را وارد کنید");
const QString AddAccountForm::failedText = QStringLiteral("افزودن حساب ناموفق بود");
const QString AddAccountForm::addedActiveText = QStringLiteral("وارد حساب جدید شدید");
const QString AddAccountForm::addedText = QStringLiteral("حساب کاربری اضافه شد");

const QString ChangePasswordForm::currentRequiredText = QStringLiteral("رمز فعلی را وارد کنید");
const QString ChangePasswordForm::tooShortText = QStringLiteral("رمز جدید باید حداقل ۵ کاراکتر باشد");
const QString ChangePasswordForm::mismatchText = QStringLiteral("تکرار رمز مطابقت ندارد");
const QString ChangePasswordForm::changedText = QStringLiteral("رمز عبور با موفقیت تغییر کرد");

namespace
{

// Null when there is no container or it has been destroyed.
AuthController *authOf(const QPointer<StateContainer> &state)
{
    return state ? state->authProvider() : nullptr;
}

/// The controller's error of the last operation, else `fallback`.
QString errorOr(const AuthController &auth, const QString &fallback)
{
    // An error that is present but empty counts as none, so the fallback is used.
    const auto &error = auth.state().error;
    return error && !error->isEmpty() ? *error : fallback;
}

} // namespace

// ---- AccountsSheetState ----

AccountsSheetState::AccountsSheetState(QObject *parent)
    : QObject(parent)
    , m_write(this, [this] { Q_EMIT busyChanged(); })
{
}

QList<AccountRow> AccountsSheetState::rowsFor(const QList<SavedAccount> &accounts, const QString &sessionUsername)
{
    QList<AccountRow> rows;
    rows.reserve(accounts.size());
    for (const SavedAccount &account : accounts)
        rows.append({ account.username, account.displayName(), account.subtitle(), !sessionUsername.isEmpty() && account.username == sessionUsername });
    return rows;
}

QString AccountsSheetState::switchedText(const QString &displayName)
{
    return QStringLiteral("به حساب ") + DisplayText::isolated(displayName) + QStringLiteral(" وارد شدید");
}

AuthController *AccountsSheetState::auth() const
{
    return authOf(m_state);
}

void AccountsSheetState::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    // The old auth connection is dropped first. Disconnecting an empty connection has no effect,
    // so the first call needs no check.
    disconnect(m_authConnection);
    m_state = state;
    // Toasts go to the new container's snack provider, or nowhere without one.
    m_write.setNotifier(state ? &state->snackProvider() : nullptr);
    if (AuthController *controller = auth())
        m_authConnection = connect(controller, &AuthController::stateChanged, this, [this] {
            refresh();
            Q_EMIT busyChanged();
        });
    // Rows are rebuilt even without a controller, which empties them.
    refresh();
    Q_EMIT stateChanged();
    Q_EMIT busyChanged();
}

void AccountsSheetState::refresh()
{
    const AuthController *controller = auth();
    QList<AccountRow> next;
    // The session username is requested only while a session exists.
    if (controller)
        next = rowsFor(controller->state().accounts, controller->state().session ? controller->sessionUsername() : QString());
    if (next == m_rows)
        return;
    m_rows = std::move(next);
    Q_EMIT rowsChanged();
}

bool AccountsSheetState::busy() const
{
    const AuthController *controller = auth();
    // Busy while this sheet's own write runs, or while the controller is in any operation, whether
    // it started here or elsewhere.
    return m_write.busy() || (controller && controller->state().busy);
}

bool AccountsSheetState::isActive(const QString &username) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const AccountRow &row) { return row.active && row.username == username; });
}

void AccountsSheetState::switchTo(const QString &username)
{
    AuthController *controller = auth();
    // Ignored while anything runs, and for the account that is already active. A username that is
    // not listed is ignored below.
    if (!controller || busy() || isActive(username))
        return;
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const AccountRow &r) { return r.username == username; });
    if (row == m_rows.end())
        return;
    // The display name is copied out before run, because the rows can be rebuilt while the switch
    // is awaited.
    const QString shown = row->displayName;
    QPointer<AuthController> target(controller);
    m_write.run(
        [target, username, shown]() -> QCoro::Task<QString> {
            // The controller may be gone before the task starts or while the switch is awaited.
            // Both cases report the fixed failure text.
            if (!target)
                throw ApiException(switchFailedText);
            const bool ok = co_await target->switchAccount(username);
            if (!target)
                throw ApiException(switchFailedText);
            if (!ok)
                throw ApiException(errorOr(*target, switchFailedText));
            co_return switchedText(shown);
        },
        [this](const ScreenWrite::Outcome &outcome) {
            // switched is emitted only on success.
            if (outcome.ok)
                Q_EMIT switched();
        });
}

void AccountsSheetState::forget(const QString &username)
{
    AuthController *controller = auth();
    if (!controller || busy() || isActive(username))
        return;
    QPointer<AuthController> target(controller);
    // runFor keys this write by the username's hash, unlike run in switchTo. The task returns an
    // empty text on success.
    m_write.runFor(static_cast<qint64>(qHash(username)),
        [target, username]() -> QCoro::Task<QString> {
            // A controller that is gone before or after the removal ends quietly with no text,
            // unlike the failure in switchTo.
            if (!target)
                co_return QString();
            co_await target->removeAccount(username);
            if (!target)
                co_return QString();
            const QList<SavedAccount> &left = target->state().accounts;
            // The store refused: the account is still listed, and the reason is the controller's error.
            if (std::any_of(left.begin(), left.end(), [&](const SavedAccount &a) { return a.username == username; }))
                throw ApiException(errorOr(*target, ApiTexts::generic));
            co_return QString();
        },
        {});
}

// ---- AddAccountForm ----

AddAccountForm::AddAccountForm(QObject *parent)
    : QObject(parent)
    , m_write(this, [this] { Q_EMIT busyChanged(); })
{
}

bool AddAccountForm::complete(const QString &username, const QString &password)
{
    // Whitespace alone counts as missing for either field.
    return !username.trimmed().isEmpty() && !password.trimmed().isEmpty();
}

void AddAccountForm::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_write.setNotifier(state ? &state->snackProvider() : nullptr);
    Q_EMIT stateChanged();
}

void AddAccountForm::submit()
{
    AuthController *controller = authOf(m_state);
    if (!controller || busy())
        return;
    // An incomplete form shows the missing-fields toast and starts nothing.
    if (!complete(m_username, m_password)) {
        m_write.toast(missingText, true);
        return;
    }
    QPointer<AuthController> target(controller);
    // Copied, like the username and password in the capture, so a toggle changed while the login
    // runs does not alter the success text or the added signal.
    const bool makeActive = m_makeActive;
    m_write.run(
        [target, username = m_username, password = m_password, makeActive]() -> QCoro::Task<QString> {
            if (!target)
                throw ApiException(failedText);
            const bool ok = co_await target->login(username, password, makeActive);
            if (!target)
                throw ApiException(failedText);
            if (!ok)
                throw ApiException(errorOr(*target, failedText));
            co_return makeActive ? addedActiveText : addedText;
        },
        [this, makeActive](const ScreenWrite::Outcome &outcome) {
            if (outcome.ok)
                Q_EMIT added(makeActive);
        });
}

// ---- ChangePasswordForm ----

ChangePasswordForm::ChangePasswordForm(QObject *parent)
    : QObject(parent)
    , m_write(this, [this] { Q_EMIT busyChanged(); })
{
}

PasswordFieldErrors ChangePasswordForm::check(const QString &current, const QString &next, const QString &repeat)
{
    PasswordFieldErrors errors;
    // All three fields are checked on every call, so every field's error shows at once.
    if (current.trimmed().isEmpty())
        errors.current = currentRequiredText;
    const QString newPassword = next.trimmed();
    // Characters, not UTF-16 units: a letter outside the basic plane counts once.
    if (newPassword.toUcs4().size() < minimumLength)
        errors.next = tooShortText;
    // The repeat is compared trimmed against the trimmed new password, so surrounding spaces never
    // cause a mismatch.
    if (repeat.trimmed() != newPassword)
        errors.repeat = mismatchText;
    return errors;
}

void ChangePasswordForm::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_write.setNotifier(state ? &state->snackProvider() : nullptr);
    Q_EMIT stateChanged();
}

bool ChangePasswordForm::validate()
{
    PasswordFieldErrors next = check(m_current, m_next, m_repeat);
    // errorsChanged fires only when some field's error changed.
    if (next != m_errors) {
        m_errors = std::move(next);
        Q_EMIT errorsChanged();
    }
    return m_errors.ok();
}

void ChangePasswordForm::submit()
{
    AuthController *controller = authOf(m_state);
    // validate runs on each submit, so submitting shows the errors. Nothing is sent while any
    // error remains.
    if (!controller || busy() || !validate())
        return;
    QPointer<AuthController> target(controller);
    m_write.run(
        [target, current = m_current.trimmed(), next = m_next.trimmed()]() -> QCoro::Task<QString> {
            if (!target)
                throw ApiException(ApiTexts::generic);
            const std::optional<QString> failure = co_await target->changePassword(current, next);
            // changePassword reports failure as an optional text. A present text becomes the
            // thrown error.
            if (failure)
                throw ApiException(*failure);
            co_return changedText;
        },
        [this](const ScreenWrite::Outcome &outcome) {
            // changed is emitted only on success.
            if (outcome.ok)
                Q_EMIT changed();
        });
}

} // namespace velk
