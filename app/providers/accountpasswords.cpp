/*
 * Sends the password requests to auth.php. changePassword posts the current and new password, then
 * looks up the signed-in user's saved account by user name, rewrites its password and calls
 * accountsChanged so the published list follows. A QPointer is checked after each await, so
 * nothing more runs once the object is gone. forgotPassword sends an unauthenticated request and
 * builds its confirmation from the reply's mobile hint; its errors reach the caller.
 */
#include "providers/accountpasswords.h"

#include "core/network/apiclient.h"
#include "core/network/apiexception.h"
#include "core/network/json.h"
#include "core/storage/accountstore.h"
#include "core/utils/displaytext.h"
#include "providers/authcontroller.h"

#include <QPointer>

#include <algorithm>

namespace velk
{

AccountPasswords::AccountPasswords(
    ApiClient &api, AccountStore &store, std::function<QString()> signedInUser, std::function<QCoro::Task<void>()> accountsChanged, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_store(store)
    , m_signedInUser(std::move(signedInUser))
    , m_accountsChanged(std::move(accountsChanged))
{
}

QCoro::Task<std::optional<QString>> AccountPasswords::changePassword(QString current, QString next)
{
    // The session controller that owns this object may go while a request
    // waits: then nothing more is written or published.
    QPointer<AccountPasswords> self(this);
    try {
        Json body = Json::object();
        body["current_password"] = toStd(current);
        body["new_password"] = toStd(next);
        CallOptions options { .body = std::move(body), .retryOn401 = false };
        co_await m_api.call(QStringLiteral("auth.php"), QStringLiteral("change_password"), std::move(options));
        if (!self)
            co_return std::nullopt;
        // Read after the request, so it names whoever is signed in when the reply arrives.
        const QString username = m_signedInUser();
        const QList<SavedAccount> saved = co_await m_store.accounts();
        if (!self)
            co_return std::nullopt;
        const auto it = std::find_if(saved.begin(), saved.end(), [&](const SavedAccount &a) { return a.username == username; });
        // With no session the user name is "", and nothing is written. An account saved under that
        // user name is skipped the same way.
        if (!username.isEmpty() && it != saved.end()) {
            const SavedAccount updated = it->copyWith({ .password = next });
            // Only the password changes, and false leaves the active mark where it was.
            co_await m_store.upsert(updated, false);
        }
        if (!self)
            co_return std::nullopt;
        // Called even when nothing was written.
        co_await m_accountsChanged();
        co_return std::nullopt;
    } catch (...) {
        // Any failure, the store's included, becomes the text to show. Success and a vanished
        // object both give no value.
        co_return failureText(std::current_exception());
    }
}

QCoro::Task<QString> AccountPasswords::forgotPassword(QString username)
{
    Json body = Json::object();
    body["username"] = toStd(username.trimmed());
    // auth off: no session is needed, so a signed-out user can ask.
    CallOptions options { .auth = false, .body = std::move(body) };
    const Json data = co_await m_api.call(QStringLiteral("auth.php"), QStringLiteral("forgot_password"), std::move(options));
    co_return QStringLiteral("رمز عبور به شماره ") + DisplayText::fromServer(J::str(J::at(data, "mobile_hint"))) + QStringLiteral(" ارسال شد");
}

} // namespace velk
