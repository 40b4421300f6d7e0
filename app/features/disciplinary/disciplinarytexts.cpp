/*
 * Turns a DisciplinaryItem into the parts of a case tile: its title, its date-and-teacher line,
 * whether the cause pill shows, and the menu entries. Each function is static and reads only its
 * arguments, so the student list and the staff page get the same text.
 */
#include "disciplinarytexts.h"

#include "core/utils/displaytext.h"

namespace velk
{

QString DisciplinaryTexts::tileTitle(const DisciplinaryItem &item, bool showStudent)
{
    if (showStudent && !item.studentName.isEmpty())
        return item.studentName;
    // Without a cause name the case's own title is used, even when that title is empty too.
    return item.causeName.isEmpty() ? item.title : item.causeName;
}

QString DisciplinaryTexts::tileSubtitle(const DisciplinaryItem &item)
{
    QString line = DisplayText::isolated(item.date);
    // The separator goes in only with a teacher, so a case without one reads as the isolated date
    // alone.
    if (!item.teacherName.isEmpty())
        line += QStringLiteral(" • ") + DisplayText::isolated(item.teacherName);
    return DisplayText::rightToLeft(line);
}

bool DisciplinaryTexts::showsCausePill(const DisciplinaryItem &item, bool showStudent)
{
    return showStudent && !item.causeName.isEmpty();
}

QList<CaseMenuEntry> DisciplinaryTexts::menuEntries(bool canEdit, bool canDelete)
{
    QList<CaseMenuEntry> entries;
    if (canEdit)
        entries.append({ QStringLiteral("ویرایش"), QStringLiteral("edit") });
    if (canDelete)
        entries.append({ QStringLiteral("حذف"), QStringLiteral("delete") });
    return entries;
}

} // namespace velk
