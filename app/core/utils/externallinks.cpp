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

bool isAllowedExternalUrl(const QUrl &url, const ExternalLinkRule &rule)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (!rule.schemes.contains(scheme))
        return false;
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
    if (address.trimmed().isEmpty())
        return rule.invalidText;
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!isAllowedExternalUrl(url, rule)) {
        // Only the scheme: the address itself may carry a one-time ticket.
        qCWarning(lcLinks) << "refused an address with the scheme" << url.scheme();
        return rule.invalidText;
    }
    if (!opener.openUrl(url))
        return rule.noApplicationText;
    return {};
}

QString openExternalUrl(UrlOpener &opener, const QString &address)
{
    return openExternalUrl(opener, address, ExternalLinkRule::links());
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
