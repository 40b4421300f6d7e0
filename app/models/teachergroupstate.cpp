/*
 * Keeps one teacher screen's working group. The groups read's changed signal is forwarded, so the
 * picker lists refresh. choose replaces the chosen group and signals twice. The count and date
 * setters emit only on a real change.
 */
#include "models/teachergroupstate.h"

#include "core/utils/displaytext.h"
#include "models/grouppicker.h"

namespace velk
{

TeacherGroupState::TeacherGroupState(QObject *parent)
    : QObject(parent)
    , m_groups(&TeacherGroupState::noGroups)
    , m_date(JalaliDate::today())
{
    connect(&m_groups, &ScreenRead::changed, this, &TeacherGroupState::groupsChanged);
}

QString TeacherGroupState::groupSubtitle() const
{
    // Empty while no group is chosen.
    return m_group ? GroupPickerState::subtitle(*m_group) : QString();
}

void TeacherGroupState::setStudentCount(int count)
{
    if (count == m_studentCount)
        return;
    m_studentCount = count;
    Q_EMIT studentCountChanged();
}

void TeacherGroupState::setDate(const JalaliDate &date)
{
    // A date that is invalid or already set changes nothing and emits nothing.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    Q_EMIT dateChanged();
}

void TeacherGroupState::choose(const QVariant &group)
{
    // Only an exact GroupOption passes; a plain JS object with the same fields is ignored.
    if (group.metaType() != QMetaType::fromType<GroupOption>())
        return;
    const auto picked = group.value<GroupOption>();
    // other is true for the first choice or a different gdid. The same gdid gives false, but the
    // group is still replaced and groupChanged still fires.
    const bool other = !m_group || m_group->gdid != picked.gdid;
    m_group = picked;
    Q_EMIT groupChanged();
    Q_EMIT chosen(other);
}

QString TeacherGroupState::studentsTitleFor(qsizetype count)
{
    return QStringLiteral("دانش\u200cآموزان (%1 نفر)").arg(DisplayText::isolated(QString::number(count)));
}

} // namespace velk
