/*
 * Builds changed copies of the immutable sign-in state, lists its saved accounts for QML, and
 * derives a session's scope text from a key drawn once per process.
 */
#include "providers/authstate.h"

#include "core/state/sessionscope.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace velk
{

AuthState AuthState::copyWith(const Changes &c) const
{
    AuthState copy = *this;
    if (c.accounts)
        copy.accounts = *c.accounts;
    if (c.busy)
        copy.busy = *c.busy;
    if (c.error)
        copy.error = *c.error;
    // The clear flags are applied after the replacements, so a Changes carrying both an error and
    // clearError ends with no error; session and clearSession behave the same way.
    if (c.clearError)
        copy.error.reset();
    if (c.session)
        copy.session = *c.session;
    if (c.clearSession)
        copy.session.reset();
    if (c.status)
        copy.status = *c.status;
    return copy;
}

QVariantList AuthState::accountList() const
{
    QVariantList list;
    list.reserve(accounts.size());
    for (const SavedAccount &account : accounts)
        list.append(QVariant::fromValue(account));
    return list;
}

namespace
{
// Drawn once per process: the scope of a session cannot be computed outside
// the process, or matched against another run's.
QByteArray scopeKey()
{
    static const QByteArray key = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / int(sizeof(quint32)));
        return bytes;
    }();
    return key;
}
} // namespace

QString sessionScopeOf(const SessionPtr &session)
{
    if (!session)
        return SessionScope::guest();
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, scopeKey());
    code.addData(QByteArray::number(session->user.loginId));
    // The zero byte separates the id from the token, so id 12 with token "3a" and id 123 with
    // token "a" feed different bytes.
    code.addData("\0", 1);
    code.addData(session->token.toUtf8());
    // Keeps 12 of the 32 digest bytes, giving 24 hex digits after the prefix.
    return QStringLiteral("session-") + QString::fromLatin1(code.result().left(12).toHex());
}

} // namespace velk
