/*
 * Derives a message card's display values from its message and three flags. Each setter emits the
 * single changed signal, so QML re-reads every derived property together. body cuts the trimmed
 * text on grapheme clusters. tone maps the message tone to a colour key, which is resolved
 * together with the active brand's primary colour.
 */
#include "systemmessagelook.h"

#include "core/brand/brandconfig.h"
#include "core/theme/appcolors.h"

#include <QTextBoundaryFinder>

namespace velk
{

SystemMessageLook::SystemMessageLook(QObject *parent)
    : QObject(parent)
{
}

void SystemMessageLook::setMessage(const SystemMessage &message)
{
    // Equal messages raise no signal, so rebinding the same message does not refresh the card.
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT changed();
}

void SystemMessageLook::setFullText(bool fullText)
{
    if (fullText == m_fullText)
        return;
    m_fullText = fullText;
    Q_EMIT changed();
}

void SystemMessageLook::setMore(bool more)
{
    if (more == m_more)
        return;
    m_more = more;
    Q_EMIT changed();
}

void SystemMessageLook::setHasMoreAction(bool has)
{
    if (has == m_hasMoreAction)
        return;
    m_hasMoreAction = has;
    Q_EMIT changed();
}

QColor SystemMessageLook::tone() const
{
    // toneKey turns the tone into a colour key. That key and the active brand's primary colour are
    // passed to AppColors::colorForKey.
    return AppColors::colorForKey(toneKey(m_message.tone), BrandRegistry::active().primary());
}

QString SystemMessageLook::cutBody(const QString &text, bool fullText)
{
    QString body = text.trimmed();
    // Length is counted in UTF-16 units after trimming: 220 units stay whole, while 221 are cut.
    if (fullText || body.size() <= cutLength)
        return body;
    // The last cluster boundary at or before the cut: a character made of a
    // surrogate pair, or a letter with its marks, stays whole or goes whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, body);
    finder.setPosition(cutLength);
    qsizetype cut = cutLength;
    if (!finder.isAtBoundary()) {
        cut = finder.toPreviousBoundary();
        // toPreviousBoundary returns -1 when no boundary lies before. The cut then falls to 0,
        // leaving only the ellipsis.
        if (cut < 0)
            cut = 0;
    }
    QString head = body.left(cut);
    qsizetype end = head.size();
    // Spaces left just before the cut are dropped, so "word …" becomes "word…".
    while (end > 0 && head.at(end - 1).isSpace())
        --end;
    head.truncate(end);
    return head + QStringLiteral("…");
}

QString SystemMessageLook::toneKey(const QString &tone)
{
    if (tone == QLatin1String("warning"))
        return QStringLiteral("orange");
    if (tone == QLatin1String("danger"))
        return QStringLiteral("red");
    if (tone == QLatin1String("success"))
        return QStringLiteral("green");
    return QStringLiteral("blue");
}

} // namespace velk
