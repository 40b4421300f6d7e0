/*
 * Checks a server-given address against a rule of allowed schemes and hands it to a `UrlOpener`,
 * returning "" on success or the rule's failure text. `openExternalUrl` trims and parses the
 * address, tests it with `isAllowedExternalUrl`, strips mailto attachments with
 * `withoutLocalAttachments`, and only then calls the opener. The overloads without a rule use
 * `ExternalLinkRule::links()`. `ExternalLinks` exposes this to QML and owns a `DesktopUrlOpener`
 * only when it is given no opener.
 */
#include "core/utils/externallinks.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QUrlQuery>

namespace velk
{

Q_LOGGING_CATEGORY(lcLinks, "velk.links")

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString ExternalLinkTexts::invalidAddress()
{
    return QStringLiteral("آدرس فایل نامعتبر است");
}

QString ExternalLinkTexts::noApplication()
{
    return QStringLiteral("برنامه‌ای برای باز کردن این لینک یافت نشد");
}

ExternalLinkRule ExternalLinkRule::links()
{
    return { { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("tel"), QStringLiteral("sms") },
        ExternalLinkTexts::invalidAddress(), ExternalLinkTexts::noApplication() };
}

ExternalLinkRule ExternalLinkRule::update()
{
    return { { QStringLiteral("http"), QStringLiteral("https") }, QStringLiteral("آدرس بروزرسانی نامعتبر است"),
        QStringLiteral("مرورگری برای باز کردن لینک یافت نشد") };
}

QUrl withoutLocalAttachments(const QUrl &url)
{
    // The scheme test ignores case. A mailto address without a query, and any other scheme, comes
    // back untouched.
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0 || !url.hasQuery())
        return url;
    // Keys are compared decoded ("att%61ch" is "attach"); the kept items stay as they were written.
    QUrlQuery kept;
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    for (const auto &[key, value] : query.queryItems(QUrl::FullyEncoded)) {
        // The key is trimmed and lower-cased as well, so " Attach" is dropped too. For example,
        // "?subject=hi&ATTACH=x" keeps only "subject=hi".
        const QString name = QUrl::fromPercentEncoding(key.toUtf8()).trimmed().toLower();
        if (name == QLatin1String("attach") || name == QLatin1String("attachment"))
            continue;
        kept.addQueryItem(key, value);
    }
    QUrl out = url;
    // A null query also removes the "?", so no empty query is left behind when every item was an
    // attachment.
    if (kept.isEmpty())
        out.setQuery(QString());
    else
        out.setQuery(kept.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return out;
}

bool isAllowedExternalUrl(const QUrl &url, const ExternalLinkRule &rule)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (!rule.schemes.contains(scheme))
        return false;
    // "http:page" parses with a scheme but no host, so it is refused here.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return true;
}

bool isAllowedExternalUrl(const QUrl &url)
{
    return isAllowedExternalUrl(url, ExternalLinkRule::links());
}

QString openExternalUrl(UrlOpener &opener, const QString &address, const ExternalLinkRule &rule)
{
    // A blank address gives the invalid text without logging anything.
    if (address.trimmed().isEmpty())
        return rule.invalidText;
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!isAllowedExternalUrl(url, rule)) {
        // Only the scheme: the address itself may carry a one-time ticket.
        qCWarning(lcLinks) << "refused an address with the scheme" << url.scheme();
        return rule.invalidText;
    }
    // The opener receives the stripped address, not the one that was checked.
    if (!opener.openUrl(withoutLocalAttachments(url)))
        return rule.noApplicationText;
    return {};
}

QString openExternalUrl(UrlOpener &opener, const QString &address)
{
    return openExternalUrl(opener, address, ExternalLinkRule::links());
}

// `m_ownOpener` is declared before `m_opener`, so it is built first and `m_opener` can point into
// it.
ExternalLinks::ExternalLinks(UrlOpener *opener, QObject *parent)
    : QObject(parent)
    , m_ownOpener(opener ? nullptr : std::make_unique<DesktopUrlOpener>())
    , m_opener(opener ? opener : m_ownOpener.get())
{
}

ExternalLinks::~ExternalLinks() = default;

QString ExternalLinks::open(const QString &address)
{
    return openExternalUrl(*m_opener, address);
}

} // namespace velk
