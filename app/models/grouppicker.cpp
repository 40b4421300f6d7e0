/*
 * Holds the group picker's filter state and narrows a list of teaching groups by class and search
 * text. QML writes groups, classes, classFilter and search, and each write that takes effect emits
 * the single changed signal. QML then re-reads visible, chips and showsClassChips, which are
 * recomputed on every read rather than cached.
 */
#include "models/grouppicker.h"

#include "core/utils/displaytext.h"

namespace velk
{

bool GroupPickerState::isVisible(const GroupOption &group, qint64 classFilter, const QString &search)
{
    // classFilter 0 means any class; with filter 3, a group of class 5 is hidden whatever the
    // search.
    if (classFilter != 0 && group.classId != classFilter)
        return false;
    // setSearch stores the search trimmed, so a search of only spaces arrives here empty and
    // matches every group.
    if (search.isEmpty())
        return true;
    // Exact characters: no case folding, no normalisation.
    return group.darsName.contains(search, Qt::CaseSensitive) || group.className.contains(search, Qt::CaseSensitive)
        || group.teacherName.contains(search, Qt::CaseSensitive);
}

QList<GroupOption> GroupPickerState::visibleGroups(const QList<GroupOption> &groups, qint64 classFilter, const QString &search)
{
    QList<GroupOption> out;
    for (const GroupOption &group : groups)
        if (isVisible(group, classFilter, search))
            out.append(group);
    return out;
}

QString GroupPickerState::subtitle(const GroupOption &group)
{
    // Each name keeps its own direction (a class "7A", a teacher written in
    // Latin letters); the line itself reads right to left.
    const QString line = DisplayText::isolated(group.className);
    return DisplayText::rightToLeft(group.teacherName.isEmpty() ? line : line + QStringLiteral(" • ") + DisplayText::isolated(group.teacherName));
}

namespace
{

// A list from QML: a QList of the record itself, or a JS array of records or of plain objects.
template <typename T, typename FromMap> QList<T> recordsOf(const QVariant &value, FromMap fromMap)
{
    // A value of exactly QList<T> is taken as is; anything else, such as a JS array, is walked
    // item by item.
    if (value.canConvert<QList<T>>() && value.metaType() == QMetaType::fromType<QList<T>>())
        return value.value<QList<T>>();
    QList<T> out;
    const QVariantList items = value.toList();
    for (const QVariant &item : items) {
        // An item that is neither a T nor a map converts to an empty map, giving a record of zeros
        // and empty strings.
        if (item.metaType() == QMetaType::fromType<T>())
            out.append(item.value<T>());
        else
            out.append(fromMap(item.toMap()));
    }
    return out;
}

} // namespace

void GroupPickerState::setGroupsValue(const QVariant &value)
{
    setGroups(recordsOf<GroupOption>(value, [](const QVariantMap &m) {
        // Positional initialisation, so the keys must line up with GroupOption's member order; a
        // missing key gives 0 or an empty string.
        return GroupOption { m.value(QStringLiteral("gdid")).toLongLong(), m.value(QStringLiteral("darsName")).toString(),
            m.value(QStringLiteral("className")).toString(), m.value(QStringLiteral("teacherName")).toString(),
            m.value(QStringLiteral("classId")).toLongLong() };
    }));
}

void GroupPickerState::setClassesValue(const QVariant &value)
{
    setClasses(recordsOf<ClassOption>(value, [](const QVariantMap &m) {
        return ClassOption { m.value(QStringLiteral("classId")).toLongLong(), m.value(QStringLiteral("className")).toString() };
    }));
}

QList<ClassOption> GroupPickerState::chips() const
{
    if (!showsClassChips())
        return {};
    // Three classes give four chips with the id-0 chip first; one class gives no chips at all.
    QList<ClassOption> out { { 0, QStringLiteral("همه کلاس\u200cها") } };
    out.append(m_classes);
    return out;
}

void GroupPickerState::setGroups(const QList<GroupOption> &groups)
{
    // Unlike setClassFilter and setSearch there is no equality check, so every call emits changed.
    m_groups = groups;
    Q_EMIT changed();
}

void GroupPickerState::setClasses(const QList<ClassOption> &classes)
{
    m_classes = classes;
    Q_EMIT changed();
}

void GroupPickerState::setClassFilter(qint64 classId)
{
    if (classId == m_classFilter)
        return;
    m_classFilter = classId;
    Q_EMIT changed();
}

void GroupPickerState::setSearch(const QString &text)
{
    // Trimmed before the comparison, so setting "7A " after "7A" emits nothing.
    const QString trimmed = text.trimmed();
    if (trimmed == m_search)
        return;
    m_search = trimmed;
    Q_EMIT changed();
}

} // namespace velk
