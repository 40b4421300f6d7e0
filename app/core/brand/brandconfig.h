#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>

namespace velk
{

/// A linear gradient as the kit draws it: from `start` to `end` in unit
/// coordinates of the box (0,0 top left), with evenly spaced colours.
struct BrandGradient {
    QPointF start;
    QPointF end;
    QList<QColor> colors;
};

/// One brand's constant record. The packaging members are kept for the
/// installer build and read by no code of the client.
struct BrandConfig {
    QString id;
    QString displayName;
    QString latinName;
    QString tagline;
    QString webBase; // absolute https address ending in "/"
    QString siteUrl; // no trailing "/"
    QString instagramUrl;
    QString eitaaUrl;
    std::uint32_t color = 0;
    QString applicationId;
    QString secondApplicationId;
    QStringList managedHosts;
    QString installFolder;
    QString publisher;
    QString installerId;

    QString apiBase() const { return webBase + QStringLiteral("api/"); }
    QColor primary() const;
    QColor primarySoft() const;
    QColor primaryLight() const;
    QColor primaryDeep() const;
    BrandGradient brandGradient() const;
    QString asset(const QString &name) const { return QStringLiteral("brands/") + id + QLatin1Char('/') + name; }
    QString appIcon() const { return asset(QStringLiteral("icon.png")); }
    QString splashLogoWhite() const { return asset(QStringLiteral("splash_logo_white.png")); }
    QString updateBrandKey() const { return QStringLiteral("w_") + id; }
    /// Whether the embedded web view may show a page of `host` on `port`
    /// (-1: the default port of the web base's scheme). A loopback host
    /// (localhost, 127.x, ::1) counts only when the web base is itself on
    /// loopback (a development web base), and then only on its port: in
    /// any other build a page of some local program is nobody's own.
    bool isAllowedHost(const QString &host, int port = -1) const;
    /// The same rule for the host and port of an address.
    bool isAllowedUrl(const QUrl &url) const;
};

/// Each channel (alpha included, as reals 0..1) moves from `from` toward `to` by `t`.
QColor mixColor(const QColor &from, const QColor &to, double t);

class BrandRegistry
{
public:
    /// The records in registry order ("velk", then "tovara"), as written in the code.
    static const QList<BrandConfig> &records();
    /// The record for `id` after trimming and lower-casing; "velk" for an empty or unknown id.
    static BrandConfig forId(const QString &id);
    /// The active brand: the build's brand id, with the development web base applied.
    static const BrandConfig &active();
    /// The records with the active one replaced by `active()`.
    static const QList<BrandConfig> &activeRecords();
};

struct ActiveBrand {
    static bool isDefault() { return BrandRegistry::active().id == QStringLiteral("velk"); }
};

/// The development web base: VELK_WEB_BASE, accepted when it is an absolute
/// https address ending in "/", or http on a loopback host. Returns the
/// accepted base or an empty text together with the reason it was refused.
struct WebBaseOverride {
    QString base;
    QString refusal;
};
WebBaseOverride checkWebBaseOverride(const QString &value);

} // namespace velk
