/*
 * Drives the staff case page. setState attaches the three reads to their data providers and starts
 * the class read. Each class list that arrives picks a class through selectedAfter, and setQuery
 * then watches that class's students and the cases of the (class, student filter) query. The
 * session's feature flag sets canManage, which together with a case's canEdit decides the tile's
 * edit and delete. A save or a successful delete invalidates the cached list of the query shown at
 * that moment, so the cases are read again.
 */
#include "managedisciplinary.h"

#include "core/utils/displaytext.h"
#include "providers/sessionprovider.h"

namespace velk
{

const QString ManageDisciplinary::allStudentsText = QStringLiteral("همه دانش\u200cآموزان");
const QString ManageDisciplinary::deletedText = QStringLiteral("مورد انضباطی حذف شد");
const QString ManageDisciplinary::savedText = QStringLiteral("مورد انضباطی ثبت شد");

namespace
{

// The task yields the deleted text only after the repository's remove has finished.
QCoro::Task<QString> removeCase(DisciplinaryRepository *repository, qint64 caseId)
{
    co_await repository->remove(caseId);
    co_return ManageDisciplinary::deletedText;
}

} // namespace

// The lambdas tell the class and case reads when their value counts as empty; the students read
// has none. m_delete emits deletingChanged so QML asks deleting(caseId) again.
ManageDisciplinary::ManageDisciplinary(QObject *parent)
    : QObject(parent)
    , m_classes([](const QList<ClassOption> &classes) { return classes.isEmpty(); })
    , m_cases([](const QList<DisciplinaryItem> &items) { return items.isEmpty(); })
    , m_delete(this, [this] { Q_EMIT deletingChanged(); })
{
    // Classes go through classesRead, which may move the selection before classesChanged is
    // emitted; students and cases are forwarded as they are.
    connect(&m_classes, &ScreenRead::recordChanged, this, &ManageDisciplinary::classesRead);
    connect(&m_students, &ScreenRead::changed, this, &ManageDisciplinary::studentsChanged);
    connect(&m_cases, &ScreenRead::changed, this, &ManageDisciplinary::casesChanged);
}

void ManageDisciplinary::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    // The old container's session stops reaching this page before the new one is connected.
    if (m_state)
        disconnect(m_state->sessionProvider(), nullptr, this, nullptr);
    m_state = state;
    if (state) {
        DataProviders &data = state->dataProviders();
        m_students.attach(data.disciplinaryStudentsProvider());
        m_cases.attach(data.disciplinaryListProvider());
        m_classes.attach(data.disciplinaryClassesProvider());
        // Classes have the single NoKey key and are watched at once; students and cases wait in
        // setQuery until there is a class.
        m_classes.watch(NoKey {});
        connect(state->sessionProvider(), &SessionProvider::sessionChanged, this, &ManageDisciplinary::sessionChanged);
    } else {
        m_classes.release();
        m_students.release();
        m_cases.release();
    }
    m_delete.setNotifier(state ? &state->snackProvider() : nullptr);
    // Reads the permission again at once, so it turns false when the state is set to null.
    sessionChanged();
    Q_EMIT stateChanged();
}

void ManageDisciplinary::sessionChanged()
{
    const SessionPtr session = m_state ? m_state->sessionProvider()->session() : nullptr;
    // A missing session and a missing flag both mean the user cannot manage cases.
    const bool allowed = session && session->features.teacherCanDisciplinary;
    if (allowed == m_canManage)
        return;
    m_canManage = allowed;
    Q_EMIT canManageChanged();
}

void ManageDisciplinary::classesRead()
{
    // The first class is selected on arrival; a refreshed list keeps the
    // selection while it still holds that class.
    const qint64 next = selectedAfter(m_classId, classOptions());
    // Example: selected 7 with the list {3, 7} keeps 7; the list {3, 5} moves to 3 and resets the
    // filter to all students; an empty list gives 0, which releases students and cases.
    if (next != m_classId)
        setQuery(next, 0);
    Q_EMIT classesChanged();
}

void ManageDisciplinary::chooseClass(qint64 classId)
{
    // An id that is not in the list is ignored, and the query stays as it was.
    for (const ClassOption &c : classOptions())
        if (c.classId == classId) {
            setQuery(classId, 0);
            return;
        }
}

void ManageDisciplinary::chooseStudent(qint64 studentId)
{
    // A negative id is clamped to 0, which means all students.
    setQuery(m_classId, std::max<qint64>(studentId, 0));
}

void ManageDisciplinary::setQuery(qint64 classId, qint64 studentFilter)
{
    const bool classMoved = classId != m_classId;
    if (!classMoved && studentFilter == m_studentFilter)
        return;
    m_classId = classId;
    m_studentFilter = studentFilter;
    if (classId > 0) {
        // A filter change within the same class keeps the students read. It is watched again only
        // on a class change, or when it has no key, such as after a release.
        if (classMoved || !m_students.key())
            m_students.watch(classId);
        m_cases.watch(query());
    } else {
        m_students.release();
        m_cases.release();
    }
    Q_EMIT queryChanged();
}

void ManageDisciplinary::caseSaved()
{
    if (!m_state || m_classId <= 0)
        return;
    // Only the list of the current query is invalidated; lists cached for other queries are left
    // as they are.
    m_state->dataProviders().disciplinaryListProvider().invalidate(query());
    m_delete.toast(savedText, false);
}

void ManageDisciplinary::deleteCase(const DisciplinaryItem &item)
{
    // Applies the same rule as the tile, so a case whose tile offers no delete is never deleted.
    if (!m_state || !tileActions(m_canManage, item))
        return;
    DisciplinaryRepository *repository = &m_state->disciplinaryRepositoryProvider();
    // The id and the repository are copied into the task, so the task does not read item after
    // this call returns.
    const qint64 caseId = item.id;
    m_delete.runFor(
        caseId, [=] { return removeCase(repository, caseId); },
        [this](const ScreenWrite::Outcome &outcome) {
            // The cases of the query shown now, which may have moved on while the deletion ran.
            if (outcome.ok && m_state && m_classId > 0)
                m_state->dataProviders().disciplinaryListProvider().invalidate(query());
            Q_EMIT deleteFinished(outcome.ok, outcome.message);
        });
}

QList<StudentOption> ManageDisciplinary::filterChoices(const QList<StudentOption> &students)
{
    QList<StudentOption> choices;
    // One extra slot for the "all" entry, whose id is 0.
    choices.reserve(students.size() + 1);
    choices.append({ 0, allStudentsText });
    choices.append(students);
    return choices;
}

qint64 ManageDisciplinary::selectedAfter(qint64 selected, const QList<ClassOption> &classes)
{
    if (classes.isEmpty())
        return 0;
    for (const ClassOption &c : classes)
        if (c.classId == selected)
            return selected;
    return classes.first().classId;
}

QString ManageDisciplinary::deleteQuestion(const DisciplinaryItem &item)
{
    // The cause name is isolated so that its text cannot reorder the question around it.
    return QStringLiteral("مورد «") + DisplayText::isolated(item.causeName) + QStringLiteral("» حذف شود؟");
}

} // namespace velk
