#pragma once

#include <QCoroTask>

namespace velk
{

/// Ends the embedded web view's sign-in. The web view fills this in: it
/// must delete the cookies and clear the HTTP cache of every web profile the
/// client uses.
class WebSessionCleaner
{
public:
    virtual ~WebSessionCleaner() = default;
    virtual QCoro::Task<void> clearAll() = 0;
    /// A saved account was forgotten: what it may have left on disk goes.
    virtual void accountForgotten() { }
};

/// What clears the web session when its sign-in changes (the session
/// controller): it is handed its cleaner, or null to stop using one.
class WebSessionClient
{
public:
    virtual void setWebSessionCleaner(WebSessionCleaner *cleaner) = 0;

protected:
    ~WebSessionClient() = default;
};

} // namespace velk
