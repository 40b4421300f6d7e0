#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace velk
{

class AccountStore;
class ApiClient;

/// The password operations of a school account: the signed-in user's
/// change of password (the saved account then keeps the new one) and the
/// recovery of a forgotten one. Neither changes who is signed in, so they
/// stand apart from the session controller, which owns that.
class AccountPasswords : public QObject
{
    Q_OBJECT
public:
    /// `signedInUser`: the user name of the saved account the current
    /// session belongs to, "" without a session. `accountsChanged`: called
    /// after the saved accounts were written, so the published list follows.
    AccountPasswords(ApiClient &api, AccountStore &store, std::function<QString()> signedInUser, std::function<QCoro::Task<void>()> accountsChanged,
        QObject *parent = nullptr);

    /// Nothing on success, else the text to show. The signed-in user's saved
    /// account keeps the new password.
    QCoro::Task<std::optional<QString>> changePassword(QString current, QString next);
    /// The confirmation text; throws ApiException with the text to show.
    QCoro::Task<QString> forgotPassword(QString username);

private:
    ApiClient &m_api;
    AccountStore &m_store;
    std::function<QString()> m_signedInUser;
    std::function<QCoro::Task<void>()> m_accountsChanged;
};

} // namespace velk
