#include "rollcallcontroller.h"

#include "core/utils/displaytext.h"
#include "core/widgets/pickers/jalalipicker.h"

#include <QTime>

namespace velk
{

const QString RollCallController::noStudentsText = QStringLiteral("دانش\u200cآموزی برای ثبت وجود ندارد");

RollCallController::RollCallController(QObject *parent)
    : QObject(parent)
    , m_date(JalaliDate::today())
    , m_save(this, [this] { Q_EMIT savingChanged(); })
    , m_delete(this, [this] { Q_EMIT deletingChanged(); })
{
    const QTime now = QTime::currentTime();
    m_hour = now.hour();
    m_minute = now.minute();
    connect(&m_model, &RollCallModel::countsChanged, this, &RollCallController::countsChanged);
}

void RollCallController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void RollCallController::setRollData(const QVariant &data)
{
    if (!m_group || data.metaType() != QMetaType::fromType<TeacherAttendanceData>()) {
        if (m_data) {
            m_data.reset();
            Q_EMIT rollDataChanged();
        }
        return;
    }
    m_data = data.value<TeacherAttendanceData>();
    m_model.setRoster(m_data->students, m_data->statuses);
    Q_EMIT rollDataChanged();
}

QString RollCallController::studentsTitle() const
{
    return QStringLiteral("دانش\u200cآموزان (%1 نفر)").arg(DisplayText::isolated(QString::number(m_data ? m_data->students.size() : 0)));
}

void RollCallController::setDate(const JalaliDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    Q_EMIT dateChanged();
}

void RollCallController::setTime(int hour, int minute)
{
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
    return timeOfDayText(m_hour, m_minute);
}

QString RollCallController::absentText() const
{
    return QStringLiteral("غایب: ") + DisplayText::isolated(QString::number(m_model.absentCount()));
}

QString RollCallController::lateText() const
{
    return QStringLiteral("تاخیر: ") + DisplayText::isolated(QString::number(m_model.lateCount()));
}

void RollCallController::chooseGroup(const QVariant &group)
{
    if (group.metaType() != QMetaType::fromType<GroupOption>())
        return;
    const auto chosen = group.value<GroupOption>();
    const bool other = !m_group || m_group->gdid != chosen.gdid;
    m_group = chosen;
    if (other && m_data) {
        m_data.reset();
        m_model.setRoster({}, {});
        Q_EMIT rollDataChanged();
    }
    m_model.clearMarks();
    Q_EMIT groupChanged();
}

void RollCallController::invalidateSessions(qint64 gdid)
{
    if (StateContainer *state = m_state)
        state->dataProviders().attendanceSessionsProvider().invalidate(gdid);
}

void RollCallController::save()
{
    if (saving() || !m_group || !m_state)
        return;
    // Taken now: marks changed while the save runs go into the next one.
    const QList<AttendanceEntry> entries = m_model.entries();
    if (entries.isEmpty()) {
        m_save.toast(noStudentsText, true);
        return;
    }
    AttendanceRepository *repository = &m_state->attendanceRepositoryProvider();
    const qint64 gdid = m_group->gdid;
    const JalaliDate date = m_date;
    const QTime time(m_hour, m_minute);
    m_save.run([=] { return repository->save(entries, gdid, date, time); },
        [this, gdid](const ScreenWrite::Outcome &outcome) {
            if (outcome.ok)
                invalidateSessions(gdid);
            Q_EMIT saveFinished(outcome.ok, outcome.message);
        });
}

void RollCallController::deleteSession(qint64 atdId)
{
    if (!m_state || !m_group)
        return;
    AttendanceRepository *repository = &m_state->attendanceRepositoryProvider();
    const qint64 gdid = m_group->gdid;
    const auto send = [=] { return repository->deleteSession(atdId); };
    m_delete.runFor(atdId, send, [this, gdid](const ScreenWrite::Outcome &outcome) {
        if (outcome.ok)
            invalidateSessions(gdid);
        Q_EMIT deleteFinished(outcome.ok, outcome.message);
    });
}

QList<AttendanceSession> RollCallController::sessionsToShow(const QVariant &list) const
{
    auto all = list.value<QList<AttendanceSession>>();
    if (all.size() > sessionsShown)
        all.resize(sessionsShown);
    return all;
}

QString RollCallController::sessionTitle(const AttendanceSession &session) const
{
    const QString date = DisplayText::isolated(session.date);
    return session.time.isEmpty() ? date : date + QStringLiteral(" • ") + DisplayText::isolated(session.time);
}

QString RollCallController::deleteQuestion(const AttendanceSession &session) const
{
    return QStringLiteral("جلسه ") + DisplayText::isolated(session.date)
        + QStringLiteral(" به همراه وضعیت\u200cها و موارد انضباطی خودکار آن حذف می\u200cشود. این کار قابل بازگشت نیست.");
}

} // namespace velk
