/*
 * Supplies the active brand's names and links, and rewrites web addresses onto the active brand's
 * web base. rewriteToBrandWeb resolves a relative reference against the web base through RawParts
 * and resolveRaw. For an absolute address on a managed host of any brand, it keeps user info,
 * path, query and fragment as written and replaces the scheme, host and port. QUrl decides
 * validity and supplies hosts for comparison, but the output is assembled from the written text,
 * so percent escapes survive unchanged.
 */
#include "core/config/appconfig.h"

#include "core/brand/brandconfig.h"

#include <QRegularExpression>
#include <QUrl>

namespace velk
{

namespace
{

// An empty domain matches nothing, so a web base without a host never makes a host count as
// managed.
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

/// An address split by the pattern of RFC 3986, appendix B, as written:
/// nothing is decoded, so escapes stay as the server sent them.
struct RawParts {
    bool hasScheme = false;
    QString scheme;
    bool hasAuthority = false;
    QString authority;
    QString path;
    bool hasQuery = false;
    QString query;
    bool hasFragment = false;
    QString fragment;

    // The pattern matches any text, so every field is filled. The has flags come from groups that
    // include their delimiters, which tells an empty part from a missing one: in page?#, hasQuery
    // and hasFragment are set with empty texts.
    static RawParts of(const QString &text)
    {
        static const QRegularExpression pattern(
            QStringLiteral("^(([^:/?#]+):)?(//([^/?#]*))?([^?#]*)(\\?([^#]*))?(#(.*))?$"), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = pattern.match(text);
        RawParts parts;
        parts.hasScheme = m.capturedLength(1) > 0;
        parts.scheme = m.captured(2);
        parts.hasAuthority = m.capturedLength(3) > 0;
        parts.authority = m.captured(4);
        parts.path = m.captured(5);
        parts.hasQuery = m.capturedLength(6) > 0;
        parts.query = m.captured(7);
        parts.hasFragment = m.capturedLength(8) > 0;
        parts.fragment = m.captured(9);
        return parts;
    }

    /// Path, query and fragment as written.
    QString tail() const
    {
        QString out = path;
        if (hasQuery)
            out += QLatin1Char('?') + query;
        if (hasFragment)
            out += QLatin1Char('#') + fragment;
        return out;
    }
};

/// RFC 3986, 5.2.4, on the written text.
QString removeDotSegments(QString input)
{
    // Example: for /a/b/../c/./d the output grows to /a and then /a/b. Then /../ cuts /b back off,
    // /./ is skipped, and the result is /a/c/d.
    QString output;
    while (!input.isEmpty()) {
        if (input.startsWith(QLatin1String("../")))
            input.remove(0, 3);
        else if (input.startsWith(QLatin1String("./")) || input.startsWith(QLatin1String("/./")))
            input.remove(0, 2);
        else if (input == QLatin1String("/."))
            input = QStringLiteral("/");
        else if (input.startsWith(QLatin1String("/../")) || input == QLatin1String("/..")) {
            // The last segment of the output is removed together with its slash. cut is -1 when
            // the output has no slash, and then the output is emptied.
            input = QLatin1Char('/') + input.mid(input.startsWith(QLatin1String("/../")) ? 4 : 3);
            const qsizetype cut = output.lastIndexOf(QLatin1Char('/'));
            output.truncate(cut < 0 ? 0 : cut);
        } else if (input == QLatin1String(".") || input == QLatin1String("..")) {
            input.clear();
        } else {
            const qsizetype next = input.indexOf(QLatin1Char('/'), input.startsWith(QLatin1Char('/')) ? 1 : 0);
            const qsizetype end = next < 0 ? input.size() : next;
            output += input.left(end);
            input.remove(0, end);
        }
    }
    return output;
}

/// RFC 3986, 5.2.2, for a reference without a scheme against an absolute base.
QString resolveRaw(const RawParts &base, const RawParts &ref)
{
    RawParts target;
    // A reference starting with // replaces the authority but keeps the base scheme.
    if (ref.hasAuthority) {
        target.hasAuthority = true;
        target.authority = ref.authority;
        target.path = removeDotSegments(ref.path);
        target.hasQuery = ref.hasQuery;
        target.query = ref.query;
    } else {
        target.hasAuthority = base.hasAuthority;
        target.authority = base.authority;
        // An empty path, as in ?q or #top, keeps the base path. It takes the reference's query if
        // it has one, otherwise the base query.
        if (ref.path.isEmpty()) {
            target.path = base.path;
            target.hasQuery = ref.hasQuery || base.hasQuery;
            target.query = ref.hasQuery ? ref.query : base.query;
        } else {
            if (ref.path.startsWith(QLatin1Char('/'))) {
                target.path = removeDotSegments(ref.path);
            } else {
                QString merged;
                // A relative path replaces everything after the base path's last slash: base path
                // /app/home with courses/1 gives /app/courses/1. An authority with an empty path
                // gives /courses/1.
                if (base.hasAuthority && base.path.isEmpty())
                    merged = QLatin1Char('/') + ref.path;
                else
                    merged = base.path.left(base.path.lastIndexOf(QLatin1Char('/')) + 1) + ref.path;
                target.path = removeDotSegments(merged);
            }
            target.hasQuery = ref.hasQuery;
            target.query = ref.query;
        }
    }
    target.hasFragment = ref.hasFragment;
    target.fragment = ref.fragment;
    return base.scheme + QLatin1Char(':') + (target.hasAuthority ? QStringLiteral("//") + target.authority : QString()) + target.tail();
}

/// Whether a lower-cased host belongs to any brand's web application.
bool isManagedWebHost(const QString &host)
{
    // Every brand's hosts count, not only the active one's, and activeRecords supplies the active
    // web base with its override applied.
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

} // namespace

QString AppConfig::appName()
{
    return BrandRegistry::active().displayName;
}
QString AppConfig::appTagline()
{
    return BrandRegistry::active().tagline;
}
QString AppConfig::instagramUrl()
{
    return BrandRegistry::active().instagramUrl;
}
QString AppConfig::eitaaUrl()
{
    return BrandRegistry::active().eitaaUrl;
}
QString AppConfig::updateBrandKey()
{
    return BrandRegistry::active().updateBrandKey();
}

QString AppConfig::rewriteToBrandWeb(const QString &address)
{
    return rewriteToBrandWeb(address, BrandRegistry::active());
}

QString AppConfig::rewriteToBrandWeb(const QString &address, const BrandConfig &active)
{
    QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    // Text that strict parsing rejects comes back unchanged, only trimmed.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return trimmed;
    const QUrl base(active.webBase);
    // The result is built from the written text: path, query and fragment
    // keep their bytes (QUrl would decode "a%20b" and "%D9%81" on output).
    const RawParts written = RawParts::of(trimmed);
    if (url.scheme().isEmpty() || url.host().isEmpty()) {
        // A reference with a scheme is its own target (tel:, mailto:).
        if (written.hasScheme)
            return trimmed;
        return resolveRaw(RawParts::of(active.webBase), written);
    }

    const QString host = url.host().toLower();
    // An address already on the web base's host keeps its own scheme and port.
    if (host == base.host().toLower() || !isManagedWebHost(host))
        return trimmed;

    int port = url.port();
    if (base.port() != -1)
        port = base.port();
    else if (port == defaultPort(base.scheme()))
        port = -1;
    // User info is taken up to the last @ of the written authority, so it carries over exactly as
    // written.
    const qsizetype at = written.authority.lastIndexOf(QLatin1Char('@'));
    const QString userInfo = at < 0 ? QString() : written.authority.left(at + 1);
    const QString authority = userInfo + base.host() + (port == -1 ? QString() : QLatin1Char(':') + QString::number(port));
    return base.scheme() + QStringLiteral("://") + authority + written.tail();
}

} // namespace velk
