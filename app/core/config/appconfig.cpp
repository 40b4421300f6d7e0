#include "core/config/appconfig.h"

#include "core/brand/brandconfig.h"

#include <QUrl>

namespace velk
{

namespace
{

bool hostMatches(const QString &host, const QString &domain)
{
    return !domain.isEmpty() && (host == domain || host.endsWith(QLatin1Char('.') + domain));
}

int defaultPort(const QString &scheme)
{
    if (scheme == QStringLiteral("https"))
        return 443;
    if (scheme == QStringLiteral("http"))
        return 80;
    return -1;
}

} // namespace

QString AppConfig::webBase()
{
    return BrandRegistry::byId().webBase;
}
QString AppConfig::siteUrl()
{
    return BrandRegistry::byId().siteUrl;
}
QString AppConfig::appName()
{
    return BrandRegistry::byId().displayName;
}
QString AppConfig::appTagline()
{
    return BrandRegistry::byId().tagline;
}
QString AppConfig::instagramUrl()
{
    return BrandRegistry::byId().instagramUrl;
}
QString AppConfig::eitaaUrl()
{
    return BrandRegistry::byId().eitaaUrl;
}
QString AppConfig::updateBrandKey()
{
    return BrandRegistry::byId().updateBrandKey();
}

bool AppConfig::isManagedWebHost(const QString &host)
{
    for (const BrandConfig &record : BrandRegistry::activeRecords()) {
        const QUrl base(record.webBase);
        if (base.isValid() && hostMatches(host, base.host().toLower()))
            return true;
        for (const QString &entry : record.managedHosts) {
            if (hostMatches(host, entry.toLower()))
                return true;
        }
    }
    const QStringList &defaults = BrandRegistry::forId(QStringLiteral("velk")).managedHosts;
    return !defaults.isEmpty() && host.contains(defaults.first().toLower());
}

QString AppConfig::rewriteToBrandWeb(const QString &address)
{
    return rewriteToBrandWeb(address, BrandRegistry::byId());
}

QString AppConfig::rewriteToBrandWeb(const QString &address, const BrandConfig &active)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return trimmed;
    const QUrl base(active.webBase);
    if (url.scheme().isEmpty() || url.host().isEmpty())
        return base.resolved(url).toString();

    const QString host = url.host().toLower();
    if (host == base.host().toLower() || !isManagedWebHost(host))
        return trimmed;

    QUrl moved = url;
    const int oldPort = url.port();
    moved.setScheme(base.scheme());
    moved.setHost(base.host());
    if (base.port() != -1)
        moved.setPort(base.port());
    else if (oldPort == defaultPort(base.scheme()))
        moved.setPort(-1);
    else
        moved.setPort(oldPort);
    return moved.toString();
}

} // namespace velk
