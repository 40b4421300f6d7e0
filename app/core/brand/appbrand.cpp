#include "core/brand/appbrand.h"

#include "core/brand/brandconfig.h"
#include "core/config/appconfig.h"

namespace velk
{

QString AppBrand::displayName() const
{
    return AppConfig::appName();
}
QString AppBrand::tagline() const
{
    return AppConfig::appTagline();
}
QString AppBrand::splashLogo() const
{
    return QStringLiteral("qrc:/") + BrandRegistry::active().splashLogoWhite();
}

} // namespace velk
