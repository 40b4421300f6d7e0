/*
 * Holds the fixed brand records and derives the active brand from them, along with its colours and
 * the hosts its web view may show. BrandRegistry builds the record list once and picks the record
 * for the build's brand id. VELK_WEB_BASE may then replace that record's web base, once
 * checkWebBaseOverride accepts it. active() and activeRecords() cache their result on the first
 * call, so the environment is read only once. The colour helpers blend the packed primary colour
 * toward white or black through mixColor.
 */
#include "core/brand/brandconfig.h"

#include <QHostAddress>
#include <QUrl>

#include <cstdio>

namespace velk
{

namespace
{

// The packed value is read as 0xAARRGGBB, so its top byte is alpha.
QColor colorFromArgb(std::uint32_t argb)
{
    return QColor::fromRgba(argb);
}

const QColor white = QColor(255, 255, 255, 255);
const QColor black = QColor(0, 0, 0, 255);

QList<BrandConfig> makeRecords()
{
    // Web addresses and managed hosts are placeholders under the reserved
    // .example domain: a packager sets the real ones here, so that no build
    // ever sends a password to a host it does not own.
    BrandConfig velkRecord {
        .id = QStringLiteral("velk"),
        .displayName = QStringLiteral("ولک"),
        .latinName = QStringLiteral("Velk"),
        .tagline = QStringLiteral("سامانه آموزش هوشمند"),
        .webBase = QStringLiteral("https://app.velk.example/"),
        .siteUrl = QStringLiteral("https://velk.example"),
        .instagramUrl = QStringLiteral("https://social.velk.example/instagram"),
        .eitaaUrl = QStringLiteral("https://social.velk.example/eitaa"),
        .color = 0xFF1C23BA,
        .applicationId = QStringLiteral("com.velk.app"),
        .secondApplicationId = QStringLiteral("com.velk.desktop"),
        .managedHosts = { QStringLiteral("velk.example") },
        .installFolder = QStringLiteral("Velk"),
        .publisher = QStringLiteral("Velk"),
        .installerId = QStringLiteral("{6F1C2A57-3B7E-4D0A-9C2E-5A8B1D4E7F01}"),
    };
    BrandConfig tovaraRecord {
        .id = QStringLiteral("tovara"),
        .displayName = QStringLiteral("توارا"),
        .latinName = QStringLiteral("Tovara"),
        .tagline = QStringLiteral("نرم افزار هوشمند مدارس"),
        .webBase = QStringLiteral("https://app.tovara.example/"),
        .siteUrl = QStringLiteral("https://tovara.example"),
        .instagramUrl = QString(),
        .eitaaUrl = QString(),
        .color = 0xFF0A7D3E,
        .applicationId = QStringLiteral("com.tovara.app"),
        .secondApplicationId = QStringLiteral("com.tovara.desktop"),
        .managedHosts = { QStringLiteral("tovara-school.example"), QStringLiteral("app.tovara.example") },
        .installFolder = QStringLiteral("Tovara"),
        .publisher = QStringLiteral("Tovara"),
        .installerId = QStringLiteral("{0B9D4C3E-8A61-4F27-B5D2-7C3E9A1F6B02}"),
    };
    return { velkRecord, tovaraRecord };
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// An unknown build id falls back to the first record through forId. A refused override is reported
// on standard error with its reason, and the record keeps its own web base.
BrandConfig makeActive()
{
    BrandConfig record = BrandRegistry::forId(QStringLiteral(VELK_BRAND_ID));
    const QString env = qEnvironmentVariable("VELK_WEB_BASE");
    if (!env.isEmpty()) {
        const WebBaseOverride checked = checkWebBaseOverride(env);
        if (checked.base.isEmpty())
            std::fprintf(stderr, "velk: VELK_WEB_BASE refused (%s); using %s\n", qPrintable(checked.refusal), qPrintable(record.webBase));
        else
            record.webBase = checked.base;
    }
    return record;
}

} // namespace

// Example: a channel of 0.5 moved toward white (1.0) by t = 0.92 becomes 0.5 + 0.5 × 0.92 = 0.96.
QColor mixColor(const QColor &from, const QColor &to, double t)
{
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    QColor out;
    out.setRgbF(static_cast<float>(lerp(from.redF(), to.redF())), static_cast<float>(lerp(from.greenF(), to.greenF())),
        static_cast<float>(lerp(from.blueF(), to.blueF())), static_cast<float>(lerp(from.alphaF(), to.alphaF())));
    return out;
}

QColor BrandConfig::primary() const
{
    return colorFromArgb(color);
}
QColor BrandConfig::primarySoft() const
{
    return mixColor(primary(), white, 0.92);
}
QColor BrandConfig::primaryLight() const
{
    return mixColor(primary(), white, 0.18);
}
QColor BrandConfig::primaryDeep() const
{
    return mixColor(primary(), black, 0.32);
}

// Runs from the top right corner (1,0) to the bottom left (0,1), through a shade 12% toward white,
// then the primary itself, then the same 32% toward black that primaryDeep uses.
BrandGradient BrandConfig::brandGradient() const
{
    return { QPointF(1, 0), QPointF(0, 1), { mixColor(primary(), white, 0.12), primary(), mixColor(primary(), black, 0.32) } };
}

namespace
{

int defaultPortOf(const QString &scheme)
{
    const QString lower = scheme.toLower();
    if (lower == QStringLiteral("https"))
        return 443;
    if (lower == QStringLiteral("http"))
        return 80;
    return -1;
}

} // namespace

bool BrandConfig::isAllowedHost(const QString &rawHost, int port) const
{
    // An empty host is accepted. Otherwise both sides are lower-cased, so the comparison ignores
    // case.
    QString host = rawHost.toLower();
    if (host.isEmpty())
        return true;
    // The brackets of an IPv6 literal such as [::1] are dropped so that QHostAddress can parse it.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (isLoopbackHost(host)) {
        const QUrl base(webBase);
        if (!base.isValid() || !isLoopbackHost(base.host()))
            return false;
        const int basePort = base.port(defaultPortOf(base.scheme()));
        return (port == -1 ? defaultPortOf(base.scheme()) : port) == basePort;
    }
    // A host matches an entry itself or any of its subdomains. The entry school.example accepts
    // a.school.example but not myschool.example, because the suffix must start with a dot.
    for (const QString &entry : managedHosts) {
        const QString managed = entry.toLower();
        if (host == managed || host.endsWith(QLatin1Char('.') + managed))
            return true;
    }
    return false;
}

bool BrandConfig::isAllowedUrl(const QUrl &url) const
{
    // An address with neither a port nor a scheme that implies one has no
    // port to match: 0 is no web base's port.
    const int port = url.port(defaultPortOf(url.scheme()));
    return isAllowedHost(url.host(), port == -1 ? 0 : port);
}

const QList<BrandConfig> &BrandRegistry::records()
{
    static const QList<BrandConfig> all = makeRecords();
    return all;
}

BrandConfig BrandRegistry::forId(const QString &id)
{
    // Example: " ABC " is looked up as "abc".
    const QString key = id.trimmed().toLower();
    for (const BrandConfig &record : records()) {
        if (record.id == key)
            return record;
    }
    return records().first();
}

const BrandConfig &BrandRegistry::active()
{
    // Computed on the first call, so the brand id and VELK_WEB_BASE stay fixed for the rest of the
    // process.
    static const BrandConfig active = makeActive();
    return active;
}

const QList<BrandConfig> &BrandRegistry::activeRecords()
{
    // A copy of the records in which the active brand's entry carries the override applied by
    // active(); this list is also built only once.
    static const QList<BrandConfig> all = [] {
        QList<BrandConfig> list = records();
        for (BrandConfig &record : list) {
            if (record.id == active().id)
                record = active();
        }
        return list;
    }();
    return all;
}

WebBaseOverride checkWebBaseOverride(const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return { {}, QStringLiteral("not an absolute address") };
    if (!value.endsWith(QLatin1Char('/')))
        return { {}, QStringLiteral("the address must end in \"/\"") };
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return { value, {} };
    if (scheme == QStringLiteral("http") && isLoopbackHost(url.host()))
        return { value, {} };
    return { {}, QStringLiteral("only https, or http on a loopback host, is accepted") };
}

} // namespace velk
