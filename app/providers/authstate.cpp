#include "providers/authstate.h"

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

QString sessionScopeOf(const SessionPtr &session)
{
    if (!session)
        return QStringLiteral("guest");
    return QString::number(session->user.loginId) + QLatin1Char(':') + session->token;
}

} // namespace velk
