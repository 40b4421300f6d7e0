#include "dashboardlogic.h"

#include <algorithm>

namespace velk
{

QString mediaPageTitle(const QString &title, const QString &fallback)
{
    return title.isEmpty() ? fallback : title;
}

QString playerTimeText(qint64 ms)
{
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = total / 3600;
    const qint64 minutes = (total / 60) % 60;
    const qint64 seconds = total % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

qint64 clampPosition(qint64 positionMs, qint64 durationMs)
{
    return std::clamp<qint64>(positionMs, 0, std::max<qint64>(0, durationMs));
}

} // namespace velk
