/*
 * Passes a dashboard address to the opener of this engine's WebSessionHost. Without a host it
 * returns the no-application text instead of opening anything.
 */
#include "dashboardlinks.h"

#include "core/services/websessionhost.h"
#include "core/utils/externallinks.h"

#include <QQmlEngine>

namespace velk
{

QString DashboardLinks::open(const QString &address) const
{
    WebSessionHost *host = WebSessionHost::of(qmlEngine(this));
    if (!host)
        return ExternalLinkTexts::noApplication();
    return openExternalUrl(host->opener(), address);
}

} // namespace velk
