#include "shortcutstyle.h"

#include "core/brand/brandconfig.h"

namespace velk
{

// Finds a shortcut's icon and box colours in a fixed table keyed by icon name. The first matching
// row wins, and unknown keys get the apps icon in the brand tint.
IconBoxLook ShortcutStyles::forIcon(const QString &iconKey, const QColor &brandPrimary)
{
    // This tint is computed before the lookup because both the zero row and the fallback use it.
    const QColor soft = mixColor(brandPrimary, QColor(Qt::white), 0.92);
    struct Row {
        const char *key;
        const char *icon;
        QRgb background;
        QRgb foreground;
    };
    static const Row rows[] = {
        { "grades", "menu_book", 0xE7F7EC, 0x16A34A },
        { "attendance", "how_to_reg", 0, 0 },
        { "disciplinary", "gpp_maybe", 0xFFE9EF, 0xF43F6E },
        { "online_class", "videocam", 0xF3EDFF, 0x8B5CF6 },
        { "quiz", "assignment", 0xFFF1E6, 0xFF7A18 },
        { "virtual_class", "cast_for_education", 0xE2FAF6, 0x00C2A8 },
        { "chat", "forum", 0xE2FAF6, 0x00C2A8 },
    };
    for (const Row &row : rows) {
        if (iconKey != QLatin1String(row.key))
            continue;
        // A zero background marks a row that takes the brand's colours, as attendance does.
        if (row.background == 0)
            return { QString::fromLatin1(row.icon), soft, brandPrimary };
        return { QString::fromLatin1(row.icon), QColor(row.background), QColor(row.foreground) };
    }
    return { QStringLiteral("apps"), soft, brandPrimary };
}

} // namespace velk
