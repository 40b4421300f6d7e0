#include "core/utils/externallinks.h"

#include <QDesktopServices>
#include <QLoggingCategory>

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

bool isAllowedExternalUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel") || scheme == QLatin1String("sms");
}

QString openExternalUrl(UrlOpener &opener, const QString &address)
{
    if (address.trimmed().isEmpty())
        return ExternalLinkTexts::invalidAddress();
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!isAllowedExternalUrl(url)) {
        // Only the scheme: the address itself may carry a one-time ticket.
        qCWarning(lcLinks) << "refused an address with the scheme" << url.scheme();
        return ExternalLinkTexts::invalidAddress();
    }
    if (!opener.openUrl(url))
        return ExternalLinkTexts::noApplication();
    return {};
}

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
