/*
 * Checks the sign-in or recovery fields when the form is sent and keeps the errors for the page.
 * `validate` runs the static check on the bound texts.
 */
#include "signinform.h"

namespace velk
{

const QString SignInForm::usernameRequiredText = QStringLiteral("نام کاربری را وارد کنید");
const QString SignInForm::passwordRequiredText = QStringLiteral("رمز عبور را وارد کنید");

SignInForm::SignInForm(QObject *parent)
    : QObject(parent)
{
}

SignInFieldErrors SignInForm::check(const QString &username, const QString &password, bool withPassword)
{
    SignInFieldErrors errors;
    if (username.trimmed().isEmpty())
        errors.username = usernameRequiredText;
    // The recovery page never reports a password error.
    if (withPassword && password.trimmed().isEmpty())
        errors.password = passwordRequiredText;
    return errors;
}

bool SignInForm::validate()
{
    const SignInFieldErrors errors = check(m_username, m_password, m_withPassword);
    // Equal errors emit nothing, so sending unchanged invalid fields does not re-signal.
    if (errors != m_errors) {
        m_errors = errors;
        Q_EMIT errorsChanged();
    }
    return m_errors.ok();
}

} // namespace velk
