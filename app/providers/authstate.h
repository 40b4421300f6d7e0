#pragma once

#include "core/storage/accountstore.h"
#include "models/session.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velk
{

namespace AuthStatusNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(AuthStatus)
enum class Value { Initial, Loading, Authenticated, Unauthenticated };
Q_ENUM_NS(Value)
} // namespace AuthStatusNs

/// Where the sign-in stands: `AuthStatus.Authenticated` in QML.
using AuthStatus = AuthStatusNs::Value;

/// A published session. Sessions are compared by identity, not by value:
/// every sign-in and every profile refresh publishes a new object.
using SessionPtr = std::shared_ptr<const AppSession>;

/// The sign-in state every gate and screen reads. Immutable: changed only
/// by replacing it with a copy.
struct AuthState {
    Q_GADGET
    QML_VALUE_TYPE(authState)
    Q_PROPERTY(velk::AuthStatusNs::Value status MEMBER status)
    Q_PROPERTY(bool hasSession READ hasSession)
    Q_PROPERTY(velk::AppSession session READ sessionOrDefault)
    Q_PROPERTY(QVariantList accounts READ accountList)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(QString error READ errorText)
    Q_PROPERTY(bool busy MEMBER busy)
public:
    AuthStatus status = AuthStatus::Initial;
    SessionPtr session;
    QList<SavedAccount> accounts;
    std::optional<QString> error;
    bool busy = false;

    /// The fields a copy replaces; `clearError` and `clearSession` empty
    /// theirs whatever `error` or `session` say.
    struct Changes {
        std::optional<QList<SavedAccount>> accounts;
        std::optional<bool> busy;
        bool clearError = false;
        bool clearSession = false;
        std::optional<QString> error;
        std::optional<SessionPtr> session;
        std::optional<AuthStatus> status;
    };
    AuthState copyWith(const Changes &changes) const;

    bool hasSession() const { return session != nullptr; }
    AppSession sessionOrDefault() const { return session ? *session : AppSession {}; }
    QVariantList accountList() const;
    bool hasError() const { return error.has_value(); }
    QString errorText() const { return error.value_or(QString()); }
};

/// "guest" without a session, else an opaque text ("session-" and hex) that
/// is the same exactly for the same login id and token within one run. It
/// carries neither, so QML and logs may see it; it is not the token's hash
/// either (the key is drawn per process).
QString sessionScopeOf(const SessionPtr &session);

} // namespace velk
