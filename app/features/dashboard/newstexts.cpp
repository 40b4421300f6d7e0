/*
 * Fixed texts and icon looks for the news rows and sheets. Each function is a pure fallback or a
 * table lookup.
 */
#include "newstexts.h"

namespace velk
{

IconLook NewsTexts::rowIcon(int index)
{
    // The modulo is normalised so negative indices cycle too: -1 gives 2, the insights tile.
    switch (((index % 3) + 3) % 3) {
    case 0:
        return { QStringLiteral("groups"), QColor(0x6366F1) };
    case 1:
        return { QStringLiteral("event_available"), QColor(0x16A34A) };
    default:
        return { QStringLiteral("insights"), QColor(0xFF7A18) };
    }
}

QString NewsTexts::time(const QString &ago, const QString &date)
{
    return ago.isEmpty() ? date : ago;
}

QString NewsTexts::detail(const QString &text)
{
    // This placeholder replaces only an empty text, not one made of white space.
    return text.isEmpty() ? QStringLiteral("متنی برای این خبر ثبت نشده است.") : text;
}

} // namespace velk
