#pragma once

#include <QString>

#include "core/brand/brandconfig.h"

namespace velk
{

/// The active brand's addresses and names, and the rewriting of server-given
/// web links onto the brand's own web host.
class AppConfig
{
public:
    static QString appName();
    static QString appTagline();
    static QString instagramUrl();
    static QString eitaaUrl();
    static QString updateBrandKey();

    /// Moves an address on any managed web host onto the active web base's
    /// scheme and host; resolves relative addresses against the web base;
    /// leaves foreign addresses alone.
    static QString rewriteToBrandWeb(const QString &address);
    /// The same rule with `active` standing for the active brand.
    static QString rewriteToBrandWeb(const QString &address, const BrandConfig &active);
};

} // namespace velk
