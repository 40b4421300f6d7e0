#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// What the sign-in fields say before anything is sent: the error under
/// each field, empty when the field may go.
struct SignInFieldErrors {
    QString username;
    QString password;

    bool ok() const { return username.isEmpty() && password.isEmpty(); }
    bool operator==(const SignInFieldErrors &) const = default;
};

/// The fields of the sign-in page (user name and password) or of the
/// recovery page (`withPassword: false`, the user name alone). The page
/// binds the texts in and shows the errors; they change only when the user
/// sends the form, not while typing.
class SignInForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString username MEMBER m_username NOTIFY usernameChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY passwordChanged)
    Q_PROPERTY(bool withPassword MEMBER m_withPassword NOTIFY withPasswordChanged)
    Q_PROPERTY(QString usernameError READ usernameError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)

public:
    static const QString usernameRequiredText;
    static const QString passwordRequiredText;

    explicit SignInForm(QObject *parent = nullptr);

    /// A field that is empty or only white space is missing.
    static SignInFieldErrors check(const QString &username, const QString &password, bool withPassword);

    QString usernameError() const { return m_errors.username; }
    QString passwordError() const { return m_errors.password; }

    /// Checks the fields and shows their errors: true when the form may be sent.
    Q_INVOKABLE bool validate();

Q_SIGNALS:
    void usernameChanged();
    void passwordChanged();
    void withPasswordChanged();
    void errorsChanged();

private:
    QString m_username;
    QString m_password;
    bool m_withPassword = true;
    SignInFieldErrors m_errors;
};

} // namespace velk
