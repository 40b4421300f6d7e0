#pragma once

#include "models/shared.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The state of one opening of the group picker: the class filter and the
/// search, and the groups they let through in the given order.
class GroupPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// Lists of groupOption and classOption (plain objects with their fields are read too).
    Q_PROPERTY(QVariant groups READ groupsValue WRITE setGroupsValue NOTIFY changed)
    Q_PROPERTY(QVariant classes READ classesValue WRITE setClassesValue NOTIFY changed)
    /// The classes with "همه کلاس‌ها" (class 0) first, for the chips.
    Q_PROPERTY(QList<velk::ClassOption> chips READ chips NOTIFY changed)
    /// 0: every class.
    Q_PROPERTY(qint64 classFilter READ classFilter WRITE setClassFilter NOTIFY changed)
    /// Stored trimmed.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(bool showsClassChips READ showsClassChips NOTIFY changed)
    Q_PROPERTY(QList<velk::GroupOption> visible READ visible NOTIFY changed)
public:
    using QObject::QObject;

    const QList<GroupOption> &groups() const { return m_groups; }
    void setGroups(const QList<GroupOption> &groups);
    const QList<ClassOption> &classes() const { return m_classes; }
    void setClasses(const QList<ClassOption> &classes);
    QVariant groupsValue() const { return QVariant::fromValue(m_groups); }
    void setGroupsValue(const QVariant &value);
    QVariant classesValue() const { return QVariant::fromValue(m_classes); }
    void setClassesValue(const QVariant &value);
    QList<ClassOption> chips() const;
    qint64 classFilter() const { return m_classFilter; }
    void setClassFilter(qint64 classId);
    const QString &search() const { return m_search; }
    void setSearch(const QString &text);
    bool showsClassChips() const { return m_classes.size() > 1; }
    QList<GroupOption> visible() const { return visibleGroups(m_groups, m_classFilter, m_search); }

    /// Whether a group shows: of the chosen class (0: any) and holding the
    /// search text as a plain substring of its course, class or teacher
    /// name (an empty search matches all).
    static bool isVisible(const GroupOption &group, qint64 classFilter, const QString &search);
    /// The groups that show, in the given order.
    static QList<GroupOption> visibleGroups(const QList<GroupOption> &groups, qint64 classFilter, const QString &search);
    /// The second line of a group (its row here, its card on the page): the
    /// class name, then " • " and the teacher when there is one, each
    /// isolated, read right to left.
    Q_INVOKABLE static QString subtitle(const velk::GroupOption &group);

Q_SIGNALS:
    void changed();

private:
    QList<GroupOption> m_groups;
    QList<ClassOption> m_classes;
    qint64 m_classFilter = 0;
    QString m_search;
};

} // namespace velk
