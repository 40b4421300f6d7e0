#include "dashboardlinks.h"

#include "core/utils/externallinks.h"
#include "websession.h"

#include <QQmlEngine>

namespace velk
{

namespace
{

class SessionOpener : public UrlOpener
{
public:
    explicit SessionOpener(WebSession &session)
        : m_session(session)
    {
    }
    bool openUrl(const QUrl &url) override { return m_session.openExternally(url); }

private:
    WebSession &m_session;
};

} // namespace

QString DashboardLinks::open(const QString &address) const
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return ExternalLinkTexts::noApplication();
    SessionOpener opener(*WebSession::create(engine, nullptr));
    return openExternalUrl(opener, address);
}

} // namespace velk
