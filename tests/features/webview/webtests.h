#pragma once

// What the web rule tests share: the brand they run under and a short way
// to write an address.

#include "core/brand/brandconfig.h"

#include <QString>
#include <QUrl>

namespace velk::test
{

inline const BrandConfig &velkBrand()
{
    static const BrandConfig brand = BrandRegistry::forId(QStringLiteral("velk"));
    return brand;
}

inline QUrl u(const char *text)
{
    return QUrl(QString::fromUtf8(text));
}

} // namespace velk::test
