#pragma once

#include "core/state/screenwrite.h"
#include "core/utils/jalali.h"
#include "gradeentrymodel.h"
#include "models/grades.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The teacher's grade-entry screen: the chosen group, category, date and
/// text-message flag, the form (`model`) and the save. One per page; a
/// save's answer that arrives after the page is gone is dropped.
class TeacherGradesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// The chosen groupOption, or undefined.
    Q_PROPERTY(QVariant selectedGroup READ selectedGroup NOTIFY groupChanged)
    Q_PROPERTY(qint64 gdid READ gdid NOTIFY groupChanged)
    /// The loaded teacherGroupData of the chosen group (the page passes its watch's value).
    Q_PROPERTY(QVariant groupData READ groupData WRITE setGroupData NOTIFY groupDataChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY groupDataChanged)
    Q_PROPERTY(QList<velk::CatGrade> categories READ categories NOTIFY groupDataChanged)
    Q_PROPERTY(bool descriptive READ descriptive NOTIFY groupDataChanged)
    Q_PROPERTY(QList<velk::DescriptiveValue> descriptiveValues READ descriptiveValues NOTIFY groupDataChanged)
    Q_PROPERTY(bool smsOffered READ smsOffered NOTIFY groupDataChanged)
    Q_PROPERTY(QString studentsTitle READ studentsTitle NOTIFY groupDataChanged)
    Q_PROPERTY(bool hasStudents READ hasStudents NOTIFY groupDataChanged)
    /// The chosen category's id (0: none) and its position in `categories` (-1: not among them).
    Q_PROPERTY(qint64 categoryId READ categoryId NOTIFY categoryChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY categoryChanged)
    /// The value fields' hint: "از " and the category's maximum (20 without one).
    Q_PROPERTY(QString valueHint READ valueHint NOTIFY categoryChanged)
    Q_PROPERTY(velk::JalaliDate date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(bool sendSms READ sendSms WRITE setSendSms NOTIFY sendSmsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(velk::GradeEntryModel *model READ model CONSTANT)

public:
    static const QString noCategoryText;
    static const QString noValueText;
    static constexpr int recentShown = 10;

    explicit TeacherGradesController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);

    QVariant selectedGroup() const { return m_group ? QVariant::fromValue(*m_group) : QVariant(); }
    qint64 gdid() const { return m_group ? m_group->gdid : 0; }
    QVariant groupData() const { return m_data ? QVariant::fromValue(*m_data) : QVariant(); }
    void setGroupData(const QVariant &data);
    bool loaded() const { return m_data.has_value(); }
    QList<CatGrade> categories() const { return m_data ? m_data->catgrades : QList<CatGrade>(); }
    bool descriptive() const { return m_data && m_data->isDescriptive; }
    QList<DescriptiveValue> descriptiveValues() const { return m_data ? m_data->descriptiveValues : QList<DescriptiveValue>(); }
    bool smsOffered() const { return m_data && m_data->canSendSms; }
    QString studentsTitle() const;
    bool hasStudents() const { return m_data && !m_data->students.isEmpty(); }
    qint64 categoryId() const { return m_category ? m_category->cgid : 0; }
    int categoryIndex() const;
    QString valueHint() const;
    JalaliDate date() const { return m_date; }
    void setDate(const JalaliDate &date);
    bool sendSms() const { return m_sendSms; }
    void setSendSms(bool send);
    bool saving() const { return m_save.busy(); }
    GradeEntryModel *model() { return &m_model; }

    /// A group from the picker: it becomes the chosen one and the form is
    /// emptied, also when it is the same group. Category, date and
    /// text-message flag stay; a save on its way goes on undisturbed.
    Q_INVOKABLE void chooseGroup(const QVariant &group);
    /// The first category of the loaded group with that id (none when there is none).
    Q_INVOKABLE void chooseCategory(qint64 cgid);
    /// Validates, sends the form and shows the answer as a toast.
    Q_INVOKABLE void save();
    /// The first grades of a recent-grades list that the card shows.
    Q_INVOKABLE QList<velk::RecentGrade> recentToShow(const QVariant &list) const;

Q_SIGNALS:
    void stateChanged();
    void groupChanged();
    void groupDataChanged();
    void categoryChanged();
    void dateChanged();
    void sendSmsChanged();
    void savingChanged();
    /// A save ended; `ok` false when it failed. For tests and the page.
    void saveFinished(bool ok, const QString &message);

private:
    QPointer<StateContainer> m_state;
    std::optional<GroupOption> m_group;
    std::optional<TeacherGroupData> m_data;
    std::optional<CatGrade> m_category;
    JalaliDate m_date;
    bool m_sendSms = false;
    GradeEntryModel m_model;
    ScreenWrite m_save;
};

} // namespace velk
