/*
 * Drives one student's grades page in one group. The read is attached to the provider once a state
 * is set, and it watches the key only after both ids have been set. ScreenWrite runs at most one
 * edit or deletion per grade id and reports through updateFinished and removeFinished. Each write
 * is a coroutine that, once the repository call returns, invalidates the group's course-grade,
 * recent-grade, class-sheet and saved-list reads. The page's texts are static helpers, so QML and
 * tests share them.
 */
#include "studentgradeseditor.h"

#include "classsheet.h"
#include "core/utils/displaytext.h"
#include "statecontainer.h"
#include "teachergradescontroller.h"

#include <functional>

namespace velk
{

StudentGradesEditor::StudentGradesEditor(QObject *parent)
    : QObject(parent)
    , m_write(this, [this] { Q_EMIT writingChanged(); })
{
    connect(&m_read, &ScreenRead::changed, this, &StudentGradesEditor::changed);
}

void StudentGradesEditor::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_state)
        m_read.attach(m_state->dataProviders().studentCourseGradesProvider());
    m_write.setNotifier(m_state ? &m_state->snackProvider() : nullptr);
    rewatch();
    Q_EMIT stateChanged();
}

void StudentGradesEditor::setGdid(qint64 gdid)
{
    // The flag makes the first set count even when the id equals the key's initial value, so any
    // id can start the watch.
    if (m_gdidSet && gdid == m_key.gdid)
        return;
    m_key.gdid = gdid;
    m_gdidSet = true;
    rewatch();
    Q_EMIT keyChanged();
}

void StudentGradesEditor::setStudentId(qint64 studentId)
{
    if (m_studentSet && studentId == m_key.studentId)
        return;
    m_key.studentId = studentId;
    m_studentSet = true;
    rewatch();
    Q_EMIT keyChanged();
}

void StudentGradesEditor::setFullname(const QString &fullname)
{
    if (fullname == m_fullname)
        return;
    m_fullname = fullname;
    Q_EMIT fullnameChanged();
}

void StudentGradesEditor::rewatch()
{
    // Until the state and both ids are set the read is released, so the page never fetches with a
    // half-built key.
    if (m_state && m_gdidSet && m_studentSet)
        m_read.watch(m_key);
    else
        m_read.release();
}

QString StudentGradesEditor::groupTitle() const
{
    // The same line as the grade entry gives the class sheet for its title.
    return m_read.value() ? TeacherGradesController::classSheetTitleFor(m_read.value()->group) : QString();
}

QString StudentGradesEditor::averageText() const
{
    return m_read.value() ? ClassSheetController::averageText(m_read.value()->avgValue()) : QString();
}

QString StudentGradesEditor::sectionTitle() const
{
    return sectionTitleFor(items().size());
}

QVariantList StudentGradesEditor::writing() const
{
    // Lists only the loaded grades whose write is running; a busy id that is not among the items
    // is left out.
    QVariantList ids;
    for (const EditableGrade &g : items())
        if (m_write.busy(g.id))
            ids << g.id;
    return ids;
}

void StudentGradesEditor::invalidate(StateContainer *state, const StudentCourseKey &key)
{
    if (!state)
        return;
    DataProviders &data = state->dataProviders();
    data.studentCourseGradesProvider().invalidate(key);
    // The remaining providers are keyed by the group alone, so these entries are refreshed for the
    // whole group.
    data.recentGradesProvider().invalidate(key.gdid);
    data.classSheetProvider().invalidate(key.gdid);
    data.gradeBatchesProvider().invalidate(key.gdid);
    // The list of every group's saved lists counts this grade too.
    data.gradeBatchesProvider().invalidate(0);
}

namespace
{

// Parameters by value: the coroutine keeps them for as long as it waits.
// The reads are refreshed here, inside the send, so a page closed while the
// write ran still leaves the class sheet and the grade entry fresh.
QCoro::Task<QString> sendEdit(GradesRepository *repository, GradeEdit edit, QPointer<StateContainer> state, StudentCourseKey key,
    std::function<void(StateContainer *, const StudentCourseKey &)> refresh)
{
    // The state is a QPointer held by value: if the StateContainer is gone when the await ends,
    // refresh gets null and invalidate returns at once.
    QString done = co_await repository->updateGrade(edit.cgid, edit.gradeId, edit.date, edit.note, edit.value);
    refresh(state, key);
    co_return done;
}

QCoro::Task<QString> sendDelete(GradesRepository *repository, qint64 gradeId, QPointer<StateContainer> state, StudentCourseKey key,
    std::function<void(StateContainer *, const StudentCourseKey &)> refresh)
{
    QString done = co_await repository->deleteGrade(gradeId);
    refresh(state, key);
    co_return done;
}

} // namespace

bool StudentGradesEditor::update(GradeEditForm *form)
{
    // With no form or no state nothing is sent, and no finished signal follows.
    if (!form || !m_state)
        return false;
    // A non-empty answer from check is the refusal text; it goes to the toast and nothing is sent.
    const QString refused = form->check();
    if (!refused.isEmpty()) {
        m_write.toast(refused, true);
        return false;
    }
    const GradeEdit edit = form->edit();
    // The revision sent comes back with updateFinished, so the sheet can compare it with its
    // current revision.
    const int revision = form->revision();
    GradesRepository *repository = &m_state->gradesRepositoryProvider();
    QPointer<StateContainer> state = m_state;
    // Repository, state and key are copied now: the key may change before the write ends, and the
    // refresh must use the key the edit was for.
    const StudentCourseKey key = m_key;
    // runFor keys the write by grade id; while a write of that id runs it sends nothing and
    // returns false.
    return m_write.runFor(
        edit.gradeId, [=] { return sendEdit(repository, edit, state, key, &StudentGradesEditor::invalidate); },
        [this, id = edit.gradeId, revision](const ScreenWrite::Outcome &outcome) { Q_EMIT updateFinished(id, outcome.ok, revision); });
}

bool StudentGradesEditor::remove(qint64 gradeId)
{
    if (!m_state)
        return false;
    GradesRepository *repository = &m_state->gradesRepositoryProvider();
    QPointer<StateContainer> state = m_state;
    const StudentCourseKey key = m_key;
    // The deletion shares the per-id guard with edits, so an edit and a deletion of one grade
    // never run together.
    return m_write.runFor(
        gradeId, [=] { return sendDelete(repository, gradeId, state, key, &StudentGradesEditor::invalidate); },
        [this, gradeId](const ScreenWrite::Outcome &outcome) { Q_EMIT removeFinished(gradeId, outcome.ok); });
}

QString StudentGradesEditor::titleFor(const QString &fullname)
{
    // A name of only spaces counts as none; any other name is returned untrimmed.
    return fullname.trimmed().isEmpty() ? QStringLiteral("نمرات دانش\u200cآموز") : fullname;
}

QString StudentGradesEditor::sectionTitleFor(qint64 count)
{
    // The count is isolated left-to-right so its digits keep their order in the right-to-left
    // title.
    return QStringLiteral("نمرات ثبت\u200cشده (") + DisplayText::isolatedLtr(QString::number(count)) + QStringLiteral(" مورد)");
}

QString StudentGradesEditor::categoryText(const EditableGrade &grade)
{
    return grade.catName.isEmpty() ? QStringLiteral("بدون دسته\u200cبندی") : grade.catName;
}

QString StudentGradesEditor::deleteQuestion(const EditableGrade &grade)
{
    // The grade's display is isolated and the date isolated left-to-right, so neither reorders the
    // words of the question around them.
    return QStringLiteral("نمره «") + DisplayText::isolated(grade.display) + QStringLiteral("» در تاریخ ") + DisplayText::isolatedLtr(grade.date)
        + QStringLiteral(" حذف شود؟ این کار قابل بازگشت نیست.");
}

} // namespace velk
