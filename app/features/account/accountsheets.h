#pragma once

#include "core/state/screenwrite.h"
#include "core/storage/accountstore.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

class AuthController;

/// One row of the saved-accounts sheet.
struct AccountRow {
    Q_GADGET
    QML_VALUE_TYPE(accountRow)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)
public:
    QString username;
    QString displayName;
    QString subtitle;
    /// The account the current session belongs to: no switch, no forget.
    bool active = false;
    bool operator==(const AccountRow &) const = default;
};

/// The saved-accounts sheet: the rows with the active mark, the switch by a
/// tap and the forget button. The sheet makes one and the answers of its
/// calls are dropped once the sheet (and so this object) is gone.
///
///     AccountsSheetState { state: AppState; onSwitched: Navigation.dismiss(sheet) }
class AccountsSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(QList<velk::AccountRow> rows READ rows NOTIFY rowsChanged)
    /// A sign-in or switch runs (this sheet's or another's): rows are inert.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static const QString switchFailedText;

    explicit AccountsSheetState(QObject *parent = nullptr);

    /// The rows in the stored order. The active row is the account whose
    /// user name is the session's: login ids are not unique (two accounts
    /// may share one, a server may send none), so they never decide it.
    static QList<AccountRow> rowsFor(const QList<SavedAccount> &accounts, const QString &sessionUsername);
    /// "به حساب <name> وارد شدید", the name isolated.
    static QString switchedText(const QString &displayName);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    QList<AccountRow> rows() const { return m_rows; }
    bool busy() const;

    /// Switches to a row that is not the active one; nothing while busy.
    Q_INVOKABLE void switchTo(const QString &username);
    /// Forgets a row that is not the active one, without asking.
    Q_INVOKABLE void forget(const QString &username);

Q_SIGNALS:
    void stateChanged();
    void rowsChanged();
    void busyChanged();
    /// A switch succeeded: the sheet closes.
    void switched();

private:
    void refresh();
    AuthController *auth() const;
    bool isActive(const QString &username) const;

    QPointer<StateContainer> m_state;
    QList<AccountRow> m_rows;
    QMetaObject::Connection m_authConnection;
    ScreenWrite m_write;
};

/// The add-account sheet: the two fields, the make-active switch (on at
/// every opening) and the add, which signs in beside the current session
/// or in its place.
class AddAccountForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(QString username MEMBER m_username NOTIFY usernameChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY passwordChanged)
    Q_PROPERTY(bool makeActive MEMBER m_makeActive NOTIFY makeActiveChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static const QString missingText;
    static const QString failedText;
    static const QString addedActiveText;
    static const QString addedText;

    explicit AddAccountForm(QObject *parent = nullptr);

    /// Both fields hold more than white space.
    static bool complete(const QString &username, const QString &password);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    bool busy() const { return m_write.busy(); }

    /// Checks the fields (a toast when one is missing) and signs in.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void stateChanged();
    void usernameChanged();
    void passwordChanged();
    void makeActiveChanged();
    void busyChanged();
    /// The account was added; `madeActive`: it is the session now.
    void added(bool madeActive);

private:
    QPointer<StateContainer> m_state;
    QString m_username;
    QString m_password;
    bool m_makeActive = true;
    ScreenWrite m_write;
};

/// What the password fields say before anything is sent.
struct PasswordFieldErrors {
    QString current;
    QString next;
    QString repeat;

    bool ok() const { return current.isEmpty() && next.isEmpty() && repeat.isEmpty(); }
    bool operator==(const PasswordFieldErrors &) const = default;
};

/// The password-change sheet's form: the three fields, their errors (set
/// only when the user sends) and the change. The texts are never logged or
/// shown; the controller stores the new password for the next resume.
class ChangePasswordForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(QString current MEMBER m_current NOTIFY currentChanged)
    Q_PROPERTY(QString next MEMBER m_next NOTIFY nextChanged)
    Q_PROPERTY(QString repeat MEMBER m_repeat NOTIFY repeatChanged)
    Q_PROPERTY(QString currentError READ currentError NOTIFY errorsChanged)
    Q_PROPERTY(QString nextError READ nextError NOTIFY errorsChanged)
    Q_PROPERTY(QString repeatError READ repeatError NOTIFY errorsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int minimumLength = 5;
    static const QString currentRequiredText;
    static const QString tooShortText;
    static const QString mismatchText;
    static const QString changedText;

    explicit ChangePasswordForm(QObject *parent = nullptr);

    /// The current password may not be blank; the new one, trimmed, has at
    /// least `minimumLength` characters; the repetition equals it, both trimmed.
    static PasswordFieldErrors check(const QString &current, const QString &next, const QString &repeat);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    QString currentError() const { return m_errors.current; }
    QString nextError() const { return m_errors.next; }
    QString repeatError() const { return m_errors.repeat; }
    bool busy() const { return m_write.busy(); }

    /// Checks the fields and shows their errors: true when the form may go.
    Q_INVOKABLE bool validate();
    /// Validates, then sends both passwords trimmed; nothing while busy.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void stateChanged();
    void currentChanged();
    void nextChanged();
    void repeatChanged();
    void errorsChanged();
    void busyChanged();
    /// The server took the new password: the sheet closes.
    void changed();

private:
    QPointer<StateContainer> m_state;
    QString m_current;
    QString m_next;
    QString m_repeat;
    PasswordFieldErrors m_errors;
    ScreenWrite m_write;
};

} // namespace velk
