#pragma once

#include <QString>

namespace velk
{

/// The rules of the dashboard's header: its title, the greeting line, the
/// avatar's initials and the bell's badge.
struct DashboardHeaderTexts {
    /// The first line: the school's name, else the brand's display name.
    static QString title(const QString &schoolName, const QString &brandName);
    /// The second line: the greeting, one space and the user's name.
    static QString greeting(const QString &greeting, const QString &fullname);
    /// One or two user-perceived characters of a name: the first of the
    /// first part and the first of the last part; one part gives its first;
    /// no part gives "و". Parts are split at runs of white space after trimming.
    static QString initials(const QString &name);
    /// The first grapheme cluster of `text`, "" when empty.
    static QString firstGrapheme(const QString &text);
    /// The bell's badge: "" (no badge) at 0 and below, the count in ASCII
    /// digits up to 99, "۹۹+" from 100 on.
    static QString badge(qint64 count);
};

} // namespace velk
