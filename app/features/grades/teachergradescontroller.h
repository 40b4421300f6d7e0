#pragma once

#include "core/state/screenread.h"
#include "core/state/screenwrite.h"
#include "core/utils/jalali.h"
#include "gradeentrymodel.h"
#include "models/grades.h"
#include "models/teachergroupstate.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// The teacher's grade-entry screen: the group (with its date), the
/// chosen group's students and latest grades, the category and the
/// text-message flag, the form (`model`) and the save. One per page; a
/// save's answer that arrives after the page is gone is dropped.
class TeacherGradesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// The teacher's grade groups, the chosen group, the grades' date and the students' title.
    Q_PROPERTY(velk::TeacherGroupState *group READ group CONSTANT)
    /// The chosen group's record: its students, categories and settings.
    Q_PROPERTY(velk::ScreenRead *students READ students CONSTANT)
    /// The chosen group's latest grades; the card shows nothing while they load or fail.
    Q_PROPERTY(velk::ScreenRead *recent READ recent CONSTANT)
    /// The grades the recent card lists.
    Q_PROPERTY(QList<velk::RecentGrade> recentShown READ recentShown NOTIFY recentChanged)
    Q_PROPERTY(QList<velk::CatGrade> categories READ categories NOTIFY groupDataChanged)
    Q_PROPERTY(bool descriptive READ descriptive NOTIFY groupDataChanged)
    Q_PROPERTY(QList<velk::DescriptiveValue> descriptiveValues READ descriptiveValues NOTIFY groupDataChanged)
    Q_PROPERTY(bool smsOffered READ smsOffered NOTIFY groupDataChanged)
    Q_PROPERTY(bool hasStudents READ hasStudents NOTIFY groupDataChanged)
    /// The class sheet's title: the course, " • " and the class of the loaded group.
    Q_PROPERTY(QString classSheetTitle READ classSheetTitle NOTIFY groupDataChanged)
    /// The chosen category's id (0: none) and its position in `categories` (-1: not among them).
    Q_PROPERTY(qint64 categoryId READ categoryId NOTIFY categoryChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY categoryChanged)
    /// The value fields' hint: "از " and the category's maximum (20 without one).
    Q_PROPERTY(QString valueHint READ valueHint NOTIFY categoryChanged)
    Q_PROPERTY(bool sendSms READ sendSms WRITE setSendSms NOTIFY sendSmsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(velk::GradeEntryModel *model READ model CONSTANT)

public:
    using StudentsRead = TypedRead<DataProviders::Family<qint64>, TeacherGroupData>;
    using RecentRead = TypedRead<DataProviders::Family<qint64>, QList<RecentGrade>>;

    static const QString noCategoryText;
    static const QString noValueText;
    static constexpr int recentShownCount = 10;
    /// The maximum of a value without a category.
    static constexpr qint64 defaultMaximum = 20;

    explicit TeacherGradesController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    TeacherGroupState *group() { return &m_group; }
    StudentsRead *students() { return &m_students; }
    RecentRead *recent() { return &m_recent; }

    QList<RecentGrade> recentShown() const { return m_recent.value() ? recentToShow(*m_recent.value()) : QList<RecentGrade>(); }
    const TeacherGroupData *groupData() const { return m_students.value(); }
    QList<CatGrade> categories() const { return groupData() ? groupData()->catgrades : QList<CatGrade>(); }
    bool descriptive() const { return groupData() && groupData()->isDescriptive; }
    QList<DescriptiveValue> descriptiveValues() const { return groupData() ? groupData()->descriptiveValues : QList<DescriptiveValue>(); }
    bool smsOffered() const { return groupData() && groupData()->canSendSms; }
    bool hasStudents() const { return groupData() && !groupData()->students.isEmpty(); }
    QString classSheetTitle() const { return groupData() ? classSheetTitleFor(groupData()->group) : QString(); }
    qint64 categoryId() const { return m_category ? m_category->cgid : 0; }
    int categoryIndex() const;
    QString valueHint() const { return valueHintFor(m_category ? m_category->max : defaultMaximum); }
    bool sendSms() const { return m_sendSms; }
    void setSendSms(bool send);
    bool saving() const { return m_save.busy(); }
    GradeEntryModel *model() { return &m_model; }

    /// The first category of the loaded group with that id (none when there is none).
    Q_INVOKABLE void chooseCategory(qint64 cgid);
    /// Validates, sends the form and shows the answer as a toast.
    Q_INVOKABLE void save();

    /// The first grades of a recent-grades list, as many as the card lists.
    static QList<RecentGrade> recentToShow(const QList<RecentGrade> &all);
    /// "از " and the maximum.
    static QString valueHintFor(qint64 maximum);
    /// The course, " • " and the class.
    static QString classSheetTitleFor(const GroupOption &group);
    /// A recent grade's line at the end of its row: the category, " • " and
    /// the date, each isolated, read right to left.
    Q_INVOKABLE static QString recentDetail(const velk::RecentGrade &grade);

Q_SIGNALS:
    void stateChanged();
    void groupDataChanged();
    void recentChanged();
    void categoryChanged();
    void sendSmsChanged();
    void savingChanged();
    /// A save ended; `ok` false when it failed. For tests and the page.
    void saveFinished(bool ok, const QString &message);

private:
    void groupChosen();
    /// A new record of the chosen group (never another group's): the form's students and the category.
    void studentsChanged();

    QPointer<StateContainer> m_state;
    TeacherGroupState m_group;
    StudentsRead m_students;
    RecentRead m_recent;
    std::optional<CatGrade> m_category;
    bool m_sendSms = false;
    GradeEntryModel m_model;
    ScreenWrite m_save;
};

} // namespace velk
