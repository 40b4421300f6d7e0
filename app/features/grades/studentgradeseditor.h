#pragma once

#include "core/state/screenread.h"
#include "core/state/screenwrite.h"
#include "gradeeditform.h"
#include "models/grades.h"
#include "providers/dataproviders.h"
#include "providers/providerkeys.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// One student's grades in one group: the read, what the page shows of
/// it, and the edit and the deletion of single grades. One write per grade
/// at a time, so a double click sends once. After a write that succeeded
/// every read that shows grades of the group is fetched again, also when
/// the page was closed meanwhile.
///
///     StudentGradesEditor { state: AppState; gdid: page.gdid; studentId: page.studentId; fullname: page.fullname }
class StudentGradesEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(qint64 gdid READ gdid WRITE setGdid NOTIFY keyChanged REQUIRED)
    Q_PROPERTY(qint64 studentId READ studentId WRITE setStudentId NOTIFY keyChanged REQUIRED)
    /// The name the opening page gave (may be empty).
    Q_PROPERTY(QString fullname READ fullname WRITE setFullname NOTIFY fullnameChanged)
    /// The header's title: the given name, or "نمرات دانش‌آموز" without one.
    Q_PROPERTY(QString title READ title NOTIFY fullnameChanged)
    Q_PROPERTY(velk::ScreenRead *grades READ grades CONSTANT)
    /// The loaded grades as a whole: the edit sheet starts from them.
    Q_PROPERTY(velk::StudentCourseGrades data READ data NOTIFY changed)
    Q_PROPERTY(QList<velk::EditableGrade> items READ items NOTIFY changed)
    /// The card's second line: the course, " • " and the class.
    Q_PROPERTY(QString groupTitle READ groupTitle NOTIFY changed)
    /// "معدل <average>", or "" (no pill) without an average.
    Q_PROPERTY(QString averageText READ averageText NOTIFY changed)
    /// "نمرات ثبت‌شده (<n> مورد)".
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY changed)
    /// The ids of the grades whose write is on its way.
    Q_PROPERTY(QVariantList writing READ writing NOTIFY writingChanged)

public:
    using GradesRead = TypedRead<DataProviders::Family<StudentCourseKey>, StudentCourseGrades>;

    explicit StudentGradesEditor(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    qint64 gdid() const { return m_key.gdid; }
    void setGdid(qint64 gdid);
    qint64 studentId() const { return m_key.studentId; }
    void setStudentId(qint64 studentId);
    QString fullname() const { return m_fullname; }
    void setFullname(const QString &fullname);
    QString title() const { return titleFor(m_fullname); }
    ScreenRead *grades() { return &m_read; }
    const GradesRead &gradesRead() const { return m_read; }

    StudentCourseGrades data() const { return m_read.value() ? *m_read.value() : StudentCourseGrades(); }
    QList<EditableGrade> items() const { return m_read.value() ? m_read.value()->items : QList<EditableGrade>(); }
    QString groupTitle() const;
    QString averageText() const;
    QString sectionTitle() const;
    QVariantList writing() const;

    /// Sends the sheet's edit unless its value is empty (the toast says so)
    /// or a write of that grade runs. False when nothing was sent.
    Q_INVOKABLE bool update(velk::GradeEditForm *form);
    /// Deletes a grade (after the page's confirmation) unless a write of it runs.
    Q_INVOKABLE bool remove(qint64 gradeId);

    static QString titleFor(const QString &fullname);
    static QString sectionTitleFor(qint64 count);
    /// The grade's category, or "بدون دسته‌بندی" when it has none.
    Q_INVOKABLE static QString categoryText(const velk::EditableGrade &grade);
    /// The question before a grade is deleted.
    Q_INVOKABLE static QString deleteQuestion(const velk::EditableGrade &grade);

Q_SIGNALS:
    void stateChanged();
    void keyChanged();
    void fullnameChanged();
    void changed();
    void writingChanged();
    /// An edit ended; `revision` is the sheet's revision that was sent. For the sheet and tests.
    void updateFinished(qint64 gradeId, bool ok, int revision);
    void removeFinished(qint64 gradeId, bool ok);

private:
    void rewatch();
    /// Every read that shows grades of this student's group.
    static void invalidate(StateContainer *state, const StudentCourseKey &key);

    QPointer<StateContainer> m_state;
    StudentCourseKey m_key;
    bool m_gdidSet = false;
    bool m_studentSet = false;
    QString m_fullname;
    GradesRead m_read;
    ScreenWrite m_write;
};

} // namespace velk
