#pragma once

#include "core/state/screenread.h"
#include "core/utils/jalali.h"
#include "models/attendance.h"
#include "models/teachergroupstate.h"
#include "rollcallform.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The teacher's roll call: the group (with the lesson's date), the
/// lesson's time, the chosen group's roll and recorded sessions, the marks
/// (`model`) with their save, and the deletion of recorded sessions. One
/// per page; answers that arrive after the page is gone are dropped.
class RollCallController : public velk::RollCallForm
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// The teacher's attendance groups, the chosen group, the lesson's date and the students' title.
    Q_PROPERTY(velk::TeacherGroupState *group READ group CONSTANT)
    /// The chosen group's roll: its students and the statuses offered.
    Q_PROPERTY(velk::ScreenRead *roll READ roll CONSTANT)
    /// The chosen group's recorded sessions; the card shows nothing while they load or fail.
    Q_PROPERTY(velk::ScreenRead *sessions READ sessions CONSTANT)
    /// The sessions the card lists.
    Q_PROPERTY(QList<velk::AttendanceSession> sessionsShown READ sessionsShown NOTIFY sessionsChanged)
    Q_PROPERTY(bool autoDisciplinary READ autoDisciplinary NOTIFY rollChanged)
    Q_PROPERTY(bool hasStudents READ hasStudents NOTIFY rollChanged)
    Q_PROPERTY(int hour READ hour NOTIFY timeChanged)
    Q_PROPERTY(int minute READ minute NOTIFY timeChanged)
    /// "09:05".
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged)
    /// "غایب: 2" and "تاخیر: 3" for the counts row, the numbers isolated.
    Q_PROPERTY(QString absentText READ absentText NOTIFY countsChanged)
    Q_PROPERTY(QString lateText READ lateText NOTIFY countsChanged)

public:
    using RollRead = TypedRead<DataProviders::Family<qint64>, TeacherAttendanceData>;
    using SessionsRead = TypedRead<DataProviders::Family<qint64>, QList<AttendanceSession>>;

    static const QString noStudentsText;
    static constexpr int sessionsShownCount = 12;

    explicit RollCallController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    TeacherGroupState *group() { return &m_group; }
    RollRead *roll() { return &m_roll; }
    SessionsRead *sessions() { return &m_sessions; }
    QList<AttendanceSession> sessionsShown() const { return m_sessions.value() ? sessionsToShow(*m_sessions.value()) : QList<AttendanceSession>(); }
    bool autoDisciplinary() const { return m_roll.value() && m_roll.value()->autoDisciplinary; }
    bool hasStudents() const { return m_roll.value() && !m_roll.value()->students.isEmpty(); }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    QString timeText() const;
    QString absentText() const { return absentTextFor(m_model.absentCount()); }
    QString lateText() const { return lateTextFor(m_model.lateCount()); }

    Q_INVOKABLE void setTime(int hour, int minute);
    Q_INVOKABLE void save();
    /// Deletes a recorded session (after the page asked); one request per session at a time.
    Q_INVOKABLE void deleteSession(qint64 atdId);
    Q_INVOKABLE bool deleting(qint64 atdId) const { return m_delete.busy(atdId); }

    /// The first sessions of the server's list, as many as the card lists.
    static QList<AttendanceSession> sessionsToShow(const QList<AttendanceSession> &all);
    static QString absentTextFor(int count);
    static QString lateTextFor(int count);
    /// "1403/07/01 • 09:05", or the date alone without a time, each
    /// isolated, read right to left (the date at the right).
    Q_INVOKABLE static QString sessionTitle(const velk::AttendanceSession &session);
    /// The session's pills: "غایب 2" and "تاخیر 1", the numbers isolated.
    Q_INVOKABLE static QString sessionAbsentText(const velk::AttendanceSession &session);
    Q_INVOKABLE static QString sessionLateText(const velk::AttendanceSession &session);
    /// The delete question for a session.
    Q_INVOKABLE static QString deleteQuestion(const velk::AttendanceSession &session);

Q_SIGNALS:
    void stateChanged();
    void rollChanged();
    void sessionsChanged();
    void timeChanged();
    void countsChanged();
    void deletingChanged();
    void deleteFinished(bool ok, const QString &message);

private:
    void groupChosen();
    /// A new roll of the chosen group (never another group's): the rows.
    void rollRead();
    /// The recorded sessions of the group after a write changed them.
    void invalidateSessions(qint64 gdid);

    QPointer<StateContainer> m_state;
    TeacherGroupState m_group;
    RollRead m_roll;
    SessionsRead m_sessions;
    int m_hour = 0;
    int m_minute = 0;
    ScreenWrite m_delete;
};

} // namespace velk
