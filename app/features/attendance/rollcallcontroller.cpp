/*
 * Drives the teacher's roll-call page on top of RollCallForm. Setting a StateContainer attaches
 * the group, roll and sessions reads to their data providers and sends the save and delete toasts
 * to the snack controller. Choosing a group clears the marks and points both reads at the group's
 * gdid. Each new roll replaces the model's rows and sets the group's student count. Saves and
 * deletes both go through the attendance repository; when one succeeds, the group's sessions are
 * invalidated in the provider. The static helpers build the Persian texts, with numbers and dates
 * wrapped by DisplayText::isolated.
 */
#include "rollcallcontroller.h"

#include "core/utils/displaytext.h"
#include "core/widgets/pickers/jalalipicker.h"

#include <QTime>

namespace velk
{

const QString RollCallController::noStudentsText = QStringLiteral("دانش\u200cآموزی برای ثبت وجود ندارد");

RollCallController::RollCallController(QObject *parent)
    : RollCallForm(parent)
    , m_delete(this, [this] { Q_EMIT deletingChanged(); })
{
    // The lesson's time starts at the hour and minute when the page is made, with seconds dropped.
    const QTime now = QTime::currentTime();
    m_hour = now.hour();
    m_minute = now.minute();
    // Count changes in the model are passed on because absentText and lateText notify on
    // countsChanged.
    connect(&m_model, &RollCallModel::countsChanged, this, &RollCallController::countsChanged);
    connect(&m_group, &TeacherGroupState::chosen, this, &RollCallController::groupChosen);
    connect(&m_roll, &ScreenRead::recordChanged, this, &RollCallController::rollRead);
    connect(&m_sessions, &ScreenRead::changed, this, &RollCallController::sessionsChanged);
}

void RollCallController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state) {
        DataProviders &data = state->dataProviders();
        m_group.attach(data.teacherAttendanceGroupsProvider());
        m_roll.attach(data.teacherAttendanceStudentsProvider());
        m_sessions.attach(data.attendanceSessionsProvider());
    }
    // The save (through setNotifier) and the delete write share one snack controller, which is
    // null when the state is cleared.
    SnackController *notifier = state ? &state->snackProvider() : nullptr;
    setNotifier(notifier);
    m_delete.setNotifier(notifier);
    Q_EMIT stateChanged();
}

void RollCallController::groupChosen()
{
    // Marks and notes are emptied, also when the same group is chosen
    // again; date and time stay. The rows follow the group's roll.
    m_model.clearMarks();
    // markSaved with no entries makes the empty roll the baseline. After clearMarks, the new group
    // holds nothing unsaved until a mark or note moves away from present or empty.
    m_model.markSaved({});
    m_roll.watch(m_group.gdid());
    m_sessions.watch(m_group.gdid());
}

void RollCallController::rollRead()
{
    // The read holds only the chosen group's roll: a late reply for another group is never taken for it.
    const TeacherAttendanceData *roll = m_roll.value();
    // With no value in the read, the rows are emptied but the group's student count is left as it
    // was.
    if (!roll) {
        m_model.setRoster({}, {});
        Q_EMIT rollChanged();
        return;
    }
    m_model.setRoster(roll->students, roll->statuses);
    m_group.setStudentCount(int(roll->students.size()));
    Q_EMIT rollChanged();
}

void RollCallController::setTime(int hour, int minute)
{
    // Values out of range are clamped, not rejected: setTime(25, -3) stores 23:00. The equality
    // check runs after clamping, so a clamped repeat of the current time emits nothing.
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    if (hour == m_hour && minute == m_minute)
        return;
    m_hour = hour;
    m_minute = minute;
    Q_EMIT timeChanged();
}

QString RollCallController::timeText() const
{
    return TimePickerState::timeText(m_hour, m_minute);
}

void RollCallController::invalidateSessions(qint64 gdid)
{
    // m_state is a QPointer and becomes null once the container is destroyed, so a late callback
    // does nothing.
    if (StateContainer *state = m_state)
        state->dataProviders().attendanceSessionsProvider().invalidate(gdid);
}

void RollCallController::save()
{
    // A running save, no chosen group or no state return without a word; only an empty roll gets a
    // toast.
    if (saving() || !m_group.group() || !m_state)
        return;
    if (m_model.rowCount() == 0) {
        toast(noStudentsText, true);
        return;
    }
    // The repository pointer, gdid, date and time are captured by value now. Changing the group or
    // the time while the save runs does not change what is sent or which sessions are invalidated.
    AttendanceRepository *repository = &m_state->attendanceRepositoryProvider();
    const qint64 gdid = m_group.gdid();
    const JalaliDate date = m_group.date();
    const QTime time(m_hour, m_minute);
    saveRows([=](const QList<AttendanceEntry> &entries) { return repository->save(entries, gdid, date, time); }, [this, gdid] { invalidateSessions(gdid); });
}

void RollCallController::deleteSession(qint64 atdId)
{
    if (!m_state || !m_group.group())
        return;
    AttendanceRepository *repository = &m_state->attendanceRepositoryProvider();
    const qint64 gdid = m_group.gdid();
    const auto send = [=] { return repository->deleteSession(atdId); };
    // runFor ties the write to atdId, which deleting(atdId) checks. The captured gdid is
    // invalidated even if another group was chosen meanwhile.
    m_delete.runFor(atdId, send, [this, gdid](const ScreenWrite::Outcome &outcome) {
        if (outcome.ok)
            invalidateSessions(gdid);
        Q_EMIT deleteFinished(outcome.ok, outcome.message);
    });
}

QList<AttendanceSession> RollCallController::sessionsToShow(const QList<AttendanceSession> &all)
{
    // With 20 sessions the first 12 are shown; with 5, all five.
    return all.size() > sessionsShownCount ? all.first(sessionsShownCount) : all;
}

QString RollCallController::absentTextFor(int count)
{
    return QStringLiteral("غایب: ") + DisplayText::isolated(QString::number(count));
}

QString RollCallController::lateTextFor(int count)
{
    return QStringLiteral("تاخیر: ") + DisplayText::isolated(QString::number(count));
}

QString RollCallController::sessionTitle(const AttendanceSession &session)
{
    return dateTimeText(session.date, session.time);
}

QString RollCallController::sessionAbsentText(const AttendanceSession &session)
{
    return QStringLiteral("غایب ") + DisplayText::isolated(QString::number(session.absent));
}

QString RollCallController::sessionLateText(const AttendanceSession &session)
{
    return QStringLiteral("تاخیر ") + DisplayText::isolated(QString::number(session.late));
}

QString RollCallController::deleteQuestion(const AttendanceSession &session)
{
    return QStringLiteral("جلسه ") + DisplayText::isolated(session.date)
        + QStringLiteral(" به همراه وضعیت\u200cها و موارد انضباطی خودکار آن حذف می\u200cشود. این کار قابل بازگشت نیست.");
}

} // namespace velk
