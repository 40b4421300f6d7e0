#pragma once

#include "core/state/screenread.h"
#include "core/utils/jalali.h"
#include "models/shared.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// The group a teacher's screen works on: the teacher's groups (a read of
/// any of the teacher-groups providers), the group chosen from the picker,
/// the screen's date and the title of the group's students. A screen
/// controller holds one, attaches it to its groups provider and follows
/// `chosen`; the page shows it through `TeacherGroupScreen`. The grade
/// entry and the roll call stand on it, and so will every screen that works
/// on one of the teacher's groups.
class TeacherGroupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A teacher screen's controller owns its group state")
    /// The teacher's groups: empty when the teacher has none.
    Q_PROPERTY(velk::ScreenRead *groups READ groups CONSTANT)
    /// What the group picker offers: the groups and classes of the reply.
    Q_PROPERTY(QList<velk::GroupOption> groupOptions READ groupOptions NOTIFY groupsChanged)
    Q_PROPERTY(QList<velk::ClassOption> classOptions READ classOptions NOTIFY groupsChanged)
    /// The chosen groupOption, or undefined.
    Q_PROPERTY(QVariant selectedGroup READ selectedGroup NOTIFY groupChanged)
    /// The chosen group's id; 0 while none is chosen.
    Q_PROPERTY(qint64 gdid READ gdid NOTIFY groupChanged)
    /// The chosen group's second line on its card (class and teacher).
    Q_PROPERTY(QString groupSubtitle READ groupSubtitle NOTIFY groupChanged)
    /// How many students the chosen group has, as its screen loaded them.
    Q_PROPERTY(int studentCount READ studentCount WRITE setStudentCount NOTIFY studentCountChanged)
    /// "دانش‌آموزان (n نفر)" for the students' section.
    Q_PROPERTY(QString studentsTitle READ studentsTitle NOTIFY studentCountChanged)
    /// The screen's date, today at first; an invalid date is ignored.
    Q_PROPERTY(velk::JalaliDate date READ date WRITE setDate NOTIFY dateChanged)

public:
    explicit TeacherGroupState(QObject *parent = nullptr);

    /// Reads the teacher's groups from `family` (one of the teacher-groups
    /// providers, which take no key).
    template <typename Family> void attach(Family &family) { m_groups.attach(family); }

    ScreenRead *groups() { return &m_groups; }
    /// The reply, or null while there is none.
    const GroupsBundle *bundle() const { return m_groups.value(); }
    QList<GroupOption> groupOptions() const { return bundle() ? bundle()->groups : QList<GroupOption>(); }
    QList<ClassOption> classOptions() const { return bundle() ? bundle()->classes : QList<ClassOption>(); }

    const std::optional<GroupOption> &group() const { return m_group; }
    QVariant selectedGroup() const { return m_group ? QVariant::fromValue(*m_group) : QVariant(); }
    qint64 gdid() const { return m_group ? m_group->gdid : 0; }
    QString groupSubtitle() const;

    int studentCount() const { return m_studentCount; }
    void setStudentCount(int count);
    QString studentsTitle() const { return studentsTitleFor(m_studentCount); }

    JalaliDate date() const { return m_date; }
    void setDate(const JalaliDate &date);

    /// A group from the picker becomes the chosen one, also when it is the
    /// one already chosen: `chosen` tells the screen, which empties its form
    /// either way. Anything but a groupOption is ignored.
    Q_INVOKABLE void choose(const QVariant &group);

    /// The students' section title for `count` students, the number isolated.
    static QString studentsTitleFor(qsizetype count);
    /// Whether a groups reply counts as empty: it holds no group.
    static bool noGroups(const GroupsBundle &bundle) { return bundle.groups.isEmpty(); }

Q_SIGNALS:
    void groupsChanged();
    void groupChanged();
    /// A group came from the picker; `other` is false when it was the one already chosen.
    void chosen(bool other);
    void studentCountChanged();
    void dateChanged();

private:
    KeylessRead<GroupsBundle> m_groups;
    std::optional<GroupOption> m_group;
    int m_studentCount = 0;
    JalaliDate m_date;
};

} // namespace velk
