#include "core/widgets/basics/textrules.h"

#include "core/utils/displaytext.h"

#include <algorithm>

namespace velk
{

TextEdit TextRules::limit(const QString &before, const QString &after, int max)
{
    if (after.size() <= max)
        return { after, int(after.size()) };
    // The edit is what lies between the common start and the common end.
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const qsizetype inserted = after.size() - prefix - suffix;
    qsizetype room = max - (after.size() - inserted);
    if (room < 0 || inserted <= 0) {
        // Nothing of the edit fits beside a text that was already too long.
        QString cut = after.left(max);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
        return { cut, int(cut.size()) };
    }
    QString kept = after.mid(prefix, room);
    // Never leave half of a character that takes two code units.
    if (!kept.isEmpty() && kept.back().isHighSurrogate()) {
        kept.chop(1);
        --room;
    }
    return { after.left(prefix) + kept + after.right(suffix), int(prefix + kept.size()) };
}

bool TextRules::isGradeValueChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || u == u'.' || u == u'غ' || u == u'م';
}

TextEdit TextRules::gradeValue(const QString &text, int cursor)
{
    TextEdit out;
    out.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isGradeValueChar(text.at(i)))
            continue;
        out.text.append(text.at(i));
        if (i < cursor)
            ++out.cursor;
    }
    return out;
}

QString TextRules::counter(const QString &text, int max)
{
    return DisplayText::isolatedLtr(QStringLiteral("%1/%2").arg(text.size()).arg(max));
}

} // namespace velk
