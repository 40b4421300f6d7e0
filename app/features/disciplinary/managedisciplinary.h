#pragma once

#include "core/state/screenread.h"
#include "core/state/screenwrite.h"
#include "models/disciplinary.h"
#include "models/shared.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The staff's case management, one per page: the staff member's classes
/// with the first selected on arrival, the student filter of the selected
/// class (0: all students, set back to all on a class change), the cases of
/// that query, the school's permission and the deletion of a case. Answers
/// that arrive after the page is gone are dropped.
class ManageDisciplinary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// The classes; empty when the staff member has none.
    Q_PROPERTY(velk::ScreenRead *classes READ classes CONSTANT)
    /// The selected class's students for the filter; the filter shows nothing while they fail.
    Q_PROPERTY(velk::ScreenRead *students READ students CONSTANT)
    /// The cases of the selected class and student.
    Q_PROPERTY(velk::ScreenRead *cases READ cases CONSTANT)
    Q_PROPERTY(QList<velk::ClassOption> classOptions READ classOptions NOTIFY classesChanged)
    Q_PROPERTY(qint64 classId READ classId NOTIFY queryChanged)
    Q_PROPERTY(qint64 studentFilter READ studentFilter NOTIFY queryChanged)
    /// "همه دانش‌آموزان" (0), then the selected class's students.
    Q_PROPERTY(QList<velk::StudentOption> studentChoices READ studentChoices NOTIFY studentsChanged)
    Q_PROPERTY(QList<velk::DisciplinaryItem> items READ items NOTIFY casesChanged)
    /// Whether the school lets this user record, edit and delete cases.
    Q_PROPERTY(bool canManage READ canManage NOTIFY canManageChanged)

public:
    using ClassesRead = TypedRead<DataProviders::Family<NoKey>, QList<ClassOption>>;
    using StudentsRead = TypedRead<DataProviders::Family<qint64>, QList<StudentOption>>;
    using CasesRead = TypedRead<DataProviders::Family<DisciplinaryQuery>, QList<DisciplinaryItem>>;

    static const QString allStudentsText;
    static const QString deletedText;
    static const QString savedText;

    explicit ManageDisciplinary(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    ClassesRead *classes() { return &m_classes; }
    StudentsRead *students() { return &m_students; }
    CasesRead *cases() { return &m_cases; }
    QList<ClassOption> classOptions() const { return m_classes.value() ? *m_classes.value() : QList<ClassOption>(); }
    qint64 classId() const { return m_classId; }
    qint64 studentFilter() const { return m_studentFilter; }
    QList<StudentOption> studentChoices() const { return filterChoices(m_students.value() ? *m_students.value() : QList<StudentOption>()); }
    QList<DisciplinaryItem> items() const { return m_cases.value() ? *m_cases.value() : QList<DisciplinaryItem>(); }
    bool canManage() const { return m_canManage; }
    DisciplinaryQuery query() const { return { m_classId, m_studentFilter }; }

    /// The class picked in the drop-down (by its id); the filter goes back to all students.
    Q_INVOKABLE void chooseClass(qint64 classId);
    /// The student picked in the filter; 0 for all.
    Q_INVOKABLE void chooseStudent(qint64 studentId);
    /// Whether a case's tile offers edit and delete.
    Q_INVOKABLE bool managesCase(const velk::DisciplinaryItem &item) const { return tileActions(m_canManage, item); }
    /// A case form closed after a save: the cases of the query shown now are read again, then the toast.
    Q_INVOKABLE void caseSaved();
    /// Deletes a case (after the page asked); one request per case at a time.
    Q_INVOKABLE void deleteCase(const velk::DisciplinaryItem &item);
    Q_INVOKABLE bool deleting(qint64 caseId) const { return m_delete.busy(caseId); }

    /// The filter's entries: "all" first, then the students in the server's order.
    static QList<StudentOption> filterChoices(const QList<StudentOption> &students);
    /// Edit and delete only when the school allows it and the server lets this user change the case.
    static bool tileActions(bool canManage, const DisciplinaryItem &item) { return canManage && item.canEdit; }
    /// The class selected after the classes came: the one selected before
    /// while the list still holds it, else the first; 0 without classes.
    static qint64 selectedAfter(qint64 selected, const QList<ClassOption> &classes);
    /// The delete question, naming the case by its cause.
    Q_INVOKABLE static QString deleteQuestion(const velk::DisciplinaryItem &item);

Q_SIGNALS:
    void stateChanged();
    void classesChanged();
    void studentsChanged();
    void casesChanged();
    void queryChanged();
    void canManageChanged();
    void deletingChanged();
    void deleteFinished(bool ok, const QString &message);

private:
    void classesRead();
    void sessionChanged();
    void setQuery(qint64 classId, qint64 studentFilter);

    QPointer<StateContainer> m_state;
    ClassesRead m_classes;
    StudentsRead m_students;
    CasesRead m_cases;
    qint64 m_classId = 0;
    qint64 m_studentFilter = 0;
    bool m_canManage = false;
    ScreenWrite m_delete;
};

} // namespace velk
