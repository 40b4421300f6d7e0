/*
 * Edits one recorded roll-call session. A typed read follows the session's detail by `atdId` once
 * a state is set, and each arriving record refreshes the roll call's rows, while the marks and
 * notes are filled only from the first record. `save` hands the base form's `saveRows` a call to
 * the attendance repository. On success it invalidates both the detail and the group's session
 * list. `setState` and `setAtdId` both re-point the read; `gdid` only names which session list a
 * save makes stale.
 */
#include "sessioneditcontroller.h"

#include "core/utils/displaytext.h"
#include "models/teachergroupstate.h"

#include <QStringList>

namespace velk
{

SessionEditController::SessionEditController(QObject *parent)
    : RollCallForm(parent)
    , m_detail([](const SessionDetailData &session) { return session.items.isEmpty(); })
{
    connect(&m_detail, &ScreenRead::recordChanged, this, &SessionEditController::detailRead);
    connect(this, &RollCallForm::saveFinished, this, [this](bool ok) {
        // Marks changed while the save ran are not on the server yet: the
        // page stays with them rather than closing over them.
        if (ok && !m_model.holdsUnsaved())
            Q_EMIT closeRequested();
    });
}

void SessionEditController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    // Toasts from saves go to the state's snack provider; without a state there is none.
    setNotifier(state ? &state->snackProvider() : nullptr);
    watchDetail();
    Q_EMIT stateChanged();
}

void SessionEditController::setAtdId(qint64 atdId)
{
    if (atdId == m_atdId)
        return;
    m_atdId = atdId;
    watchDetail();
    Q_EMIT sessionChanged();
}

void SessionEditController::setGdid(qint64 gdid)
{
    if (gdid == m_gdid)
        return;
    m_gdid = gdid;
    // Only a save reads `gdid`, so changing it does not re-point the detail read.
    Q_EMIT sessionChanged();
}

void SessionEditController::watchDetail()
{
    // The read needs both a state and a positive id; otherwise it follows nothing (for example,
    // `atdId` 0 before the page sets it).
    m_detail.follow(m_state && m_atdId > 0 ? &m_state->dataProviders().sessionDetailProvider() : nullptr, m_atdId);
}

void SessionEditController::detailRead()
{
    const SessionDetailData *session = m_detail.value();
    // With no record the texts still refresh, to their empty values.
    if (!session) {
        Q_EMIT detailChanged();
        return;
    }
    // The rows follow the record; the marks and notes are the first
    // record's, and what the teacher changed since stays.
    m_model.setRoster(rowsOf(*session), session->statuses);
    // Nothing here sets `m_filled` back, so a later record (such as the reload after a save's
    // invalidate) keeps the teacher's marks and notes.
    if (!m_filled) {
        m_filled = true;
        m_model.setMarks(marksOf(*session), notesOf(*session));
        // The filled entries become the saved ones, the baseline that `holdsUnsaved` is compared
        // with after a save.
        m_model.markSaved(m_model.entries());
    }
    Q_EMIT detailChanged();
}

QString SessionEditController::courseText() const
{
    return m_detail.value() ? courseTextFor(*m_detail.value()) : QString();
}

QString SessionEditController::dateText() const
{
    return m_detail.value() ? dateTimeText(m_detail.value()->date, m_detail.value()->time) : QString();
}

QString SessionEditController::studentsTitle() const
{
    // With no record the count is 0.
    return TeacherGroupState::studentsTitleFor(m_detail.value() ? m_detail.value()->items.size() : 0);
}

void SessionEditController::save()
{
    // Nothing is sent without a state, a positive `atdId`, a loaded session and at least one row.
    if (!m_state || m_atdId <= 0 || !m_detail.value() || m_model.rowCount() == 0)
        return;
    AttendanceRepository *repository = &m_state->attendanceRepositoryProvider();
    // The id, the group and a guarded state pointer are copied so the request and the invalidation
    // do not read this object's members when the save ends.
    const qint64 atdId = m_atdId;
    const qint64 gdid = m_gdid;
    const QPointer<StateContainer> state = m_state;
    saveRows([=](const QList<AttendanceEntry> &entries) { return repository->updateSession(atdId, entries); },
        [state, atdId, gdid] {
            // The state may be destroyed before the save finishes.
            if (!state)
                return;
            state->dataProviders().sessionDetailProvider().invalidate(atdId);
            // A save changes what the group's list of sessions shows, so that list reloads too.
            state->dataProviders().attendanceSessionsProvider().invalidate(gdid);
        });
}

QList<StudentRow> SessionEditController::rowsOf(const SessionDetailData &session)
{
    QList<StudentRow> rows;
    rows.reserve(session.items.size());
    // Rows keep the order of `session.items`.
    for (const SessionStudent &student : session.items)
        rows.append({ student.sid, student.studentName, {} });
    return rows;
}

QHash<qint64, qint64> SessionEditController::marksOf(const SessionDetailData &session)
{
    QHash<qint64, qint64> marks;
    for (const SessionStudent &student : session.items)
        marks.insert(student.sid, student.status.value == 0 ? RollCallModel::present : student.status.value);
    return marks;
}

QHash<qint64, QString> SessionEditController::notesOf(const SessionDetailData &session)
{
    QHash<qint64, QString> notes;
    for (const SessionStudent &student : session.items)
        notes.insert(student.sid, student.description);
    return notes;
}

QString SessionEditController::courseTextFor(const SessionDetailData &session)
{
    QStringList parts;
    // Empty names are dropped, so a session with only a class name shows that name without the
    // separator. Each part is isolated so mixed-direction names read in their own order.
    for (const QString &part : { session.darsName, session.className })
        if (!part.isEmpty())
            parts.append(DisplayText::isolated(part));
    return parts.isEmpty() ? QString() : DisplayText::rightToLeft(parts.join(QStringLiteral(" • ")));
}

} // namespace velk
