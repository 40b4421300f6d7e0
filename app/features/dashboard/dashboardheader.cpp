/*
 * Text rules for the dashboard header. The title falls back to the brand name, and the greeting
 * joins its parts with one space. Initials are built from whole grapheme clusters through
 * firstGrapheme, and the badge is capped at 99.
 */
#include "dashboardheader.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace velk
{

QString DashboardHeaderTexts::title(const QString &schoolName, const QString &brandName)
{
    return schoolName.isEmpty() ? brandName : schoolName;
}

QString DashboardHeaderTexts::greeting(const QString &greeting, const QString &fullname)
{
    return greeting + QLatin1Char(' ') + fullname;
}

QString DashboardHeaderTexts::firstGrapheme(const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(0);
    // toNextBoundary returns -1 when no boundary follows.
    const qsizetype end = finder.toNextBoundary();
    // With -1 the whole text is kept. For "Ali" the first boundary is 1, giving "A".
    return text.left(end > 0 ? end : text.size());
}

QString DashboardHeaderTexts::initials(const QString &name)
{
    // The pattern is static, so it is built once and shared by every call.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().isEmpty())
        return QStringLiteral("و");
    if (parts.size() == 1)
        return firstGrapheme(parts.first());
    // Middle parts are ignored. For "Sara Ahmadi Karimi" this takes the first cluster of Sara and
    // the first cluster of Karimi.
    return firstGrapheme(parts.first()) + firstGrapheme(parts.last());
}

QString DashboardHeaderTexts::badge(qint64 count)
{
    if (count <= 0)
        return {};
    // For example, 7 gives "7" and 100 falls through to the capped text.
    if (count <= 99)
        return QString::number(count);
    return QStringLiteral("۹۹+");
}

} // namespace velk
