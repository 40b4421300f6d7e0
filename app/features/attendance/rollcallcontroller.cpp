#include "rollcallcontroller.h"

#include "core/widgets/jalalipicker.h"
#include "core/widgets/snackcontroller.h"
#include "providers/authcontroller.h"

#include <QTime>

namespace velk
{

const QString RollCallController::noStudentsText = QStringLiteral("دانش\u200cآموزی برای ثبت وجود ندارد");

namespace
{

QString isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace

/// The roll call's writes, from the request to the toast.
struct RollCallRequests {
    static QCoro::Task<> save(
        QPointer<RollCallController> self, AttendanceRepository *repository, QList<AttendanceEntry> entries, qint64 gdid, JalaliDate date, QTime time)
    {
        QString text;
        QString failure;
        bool ok = true;
        try {
            text = co_await repository->save(entries, gdid, date, time);
        } catch (...) {
            ok = false;
            failure = AuthController::failureText(std::current_exception());
        }
        if (!self)
            co_return;
        self->setSaving(false);
        if (ok) {
            self->toast(text, false);
            if (StateContainer *state = self->m_state)
                state->dataProviders().attendanceSessionsProvider().invalidate(gdid);
        } else {
            self->toast(failure, true);
        }
        Q_EMIT self->saveFinished(ok, ok ? text : failure);
    }

    static QCoro::Task<> remove(QPointer<RollCallController> self, AttendanceRepository *repository, qint64 atdId, qint64 gdid)
    {
        QString text;
        QString failure;
        bool ok = true;
        try {
            text = co_await repository->deleteSession(atdId);
        } catch (...) {
            ok = false;
            failure = AuthController::failureText(std::current_exception());
        }
        if (!self)
            co_return;
        self->m_deleting.remove(atdId);
        Q_EMIT self->deletingChanged();
        if (ok) {
            if (StateContainer *state = self->m_state)
                state->dataProviders().attendanceSessionsProvider().invalidate(gdid);
            self->toast(text, false);
        } else {
            self->toast(failure, true);
        }
        Q_EMIT self->deleteFinished(ok, ok ? text : failure);
    }
};

RollCallController::RollCallController(QObject *parent)
    : QObject(parent)
    , m_date(JalaliDate::today())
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
    return QStringLiteral("دانش\u200cآموزان (%1 نفر)").arg(isolated(QString::number(m_data ? m_data->students.size() : 0)));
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
    return QStringLiteral("غایب: ") + isolated(QString::number(m_model.absentCount()));
}

QString RollCallController::lateText() const
{
    return QStringLiteral("تاخیر: ") + isolated(QString::number(m_model.lateCount()));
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

void RollCallController::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void RollCallController::toast(const QString &message, bool error)
{
    if (SnackController *snack = SnackController::forObject(this))
        snack->show(message, error);
}

void RollCallController::save()
{
    if (m_saving || !m_group || !m_state)
        return;
    // Taken now: marks changed while the save runs go into the next one.
    const QList<AttendanceEntry> entries = m_model.entries();
    if (entries.isEmpty()) {
        toast(noStudentsText, true);
        return;
    }
    setSaving(true);
    RollCallRequests::save(this, &m_state->attendanceRepositoryProvider(), entries, m_group->gdid, m_date, QTime(m_hour, m_minute));
}

void RollCallController::deleteSession(qint64 atdId)
{
    if (!m_state || !m_group || m_deleting.contains(atdId))
        return;
    m_deleting.insert(atdId);
    Q_EMIT deletingChanged();
    RollCallRequests::remove(this, &m_state->attendanceRepositoryProvider(), atdId, m_group->gdid);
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
    const QString date = isolated(session.date);
    return session.time.isEmpty() ? date : date + QStringLiteral(" • ") + isolated(session.time);
}

QString RollCallController::deleteQuestion(const AttendanceSession &session) const
{
    return QStringLiteral("جلسه ") + isolated(session.date)
        + QStringLiteral(" به همراه وضعیت\u200cها و موارد انضباطی خودکار آن حذف می\u200cشود. این کار قابل بازگشت نیست.");
}

} // namespace velk
