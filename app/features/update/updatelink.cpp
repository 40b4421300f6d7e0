#include "updatelink.h"

#include <QDesktopServices>

namespace velk
{

const QString UpdateLink::invalidText = QStringLiteral("آدرس بروزرسانی نامعتبر است");
const QString UpdateLink::noBrowserText = QStringLiteral("مرورگری برای باز کردن لینک یافت نشد");

UpdateLink::UpdateLink(QObject *parent)
    : QObject(parent)
    , m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

QUrl UpdateLink::parse(const QString &url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl parsed(trimmed, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.isRelative())
        return {};
    return parsed;
}

QString UpdateLink::open(const QString &url) const
{
    const QUrl parsed = parse(url);
    if (!parsed.isValid())
        return invalidText;
    return m_opener(parsed) ? QString() : noBrowserText;
}

} // namespace velk
