#include "core/brand/appbrand.h"

#include "core/brand/brandconfig.h"
#include "core/config/appconfig.h"
#include "core/utils/displaytext.h"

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
// A brand named in Latin letters keeps its own order inside the Persian line.
QString AppBrand::platformTitle() const
{
    return DisplayText::isolateLtrRuns(QStringLiteral("پلتفرم آموزش هوشمند ") + displayName());
}
QString AppBrand::signature() const
{
    return DisplayText::isolateLtrRuns(displayName() + QStringLiteral(" • ") + tagline());
}

} // namespace velk
