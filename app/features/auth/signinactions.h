#pragma once

#include "core/storage/accountstore.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

class AuthController;

/// The sign-in and recovery pages' calls into the session controller. Each
/// page owns one: a result that arrives after its page (and so this object)
/// is gone is dropped without a signal.
class SignInActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    static const QString loginFailedText;
    static const QString resumeFailedText;
    static const QString passwordSentText;

    explicit SignInActions(QObject *parent = nullptr);

    /// Emits `loginFinished`; the controller trims the texts itself.
    Q_INVOKABLE void login(const QString &username, const QString &password);
    /// Emits `switchFinished`.
    Q_INVOKABLE void switchAccount(const QString &username);
    Q_INVOKABLE void removeAccount(const QString &username);
    /// Signs out; the gate shows the sign-in page afterwards.
    Q_INVOKABLE void logout();
    /// Emits `forgotFinished`.
    Q_INVOKABLE void forgotPassword(const QString &username);

Q_SIGNALS:
    /// `message` is the text to show when `ok` is false.
    void loginFinished(bool ok, const QString &message);
    void switchFinished(bool ok, const QString &username, const QString &message);
    /// `ok` false: `message` is the failure's text. `ok` true: `result` is
    /// the confirmation ("" when the server composed none) and `message`
    /// the toast text.
    void forgotFinished(bool ok, const QString &result, const QString &message);

private:
    AuthController *controller();
    QString errorOr(const QString &fallback);

    AuthController *m_controller = nullptr;
};

} // namespace velk
