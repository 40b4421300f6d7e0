#pragma once

#include "core/state/screenwrite.h"
#include "core/utils/jalali.h"
#include "rollcallmodel.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The teacher's roll call: the chosen group, date and time, the marks
/// (`model`), the save and the deletion of recorded sessions. One per page;
/// answers that arrive after the page is gone are dropped.
class RollCallController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(QVariant selectedGroup READ selectedGroup NOTIFY groupChanged)
    Q_PROPERTY(qint64 gdid READ gdid NOTIFY groupChanged)
    /// The loaded teacherAttendanceData of the chosen group.
    Q_PROPERTY(QVariant rollData READ rollData WRITE setRollData NOTIFY rollDataChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY rollDataChanged)
    Q_PROPERTY(bool autoDisciplinary READ autoDisciplinary NOTIFY rollDataChanged)
    Q_PROPERTY(bool hasStudents READ hasStudents NOTIFY rollDataChanged)
    Q_PROPERTY(QString studentsTitle READ studentsTitle NOTIFY rollDataChanged)
    Q_PROPERTY(velk::JalaliDate date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(int hour READ hour NOTIFY timeChanged)
    Q_PROPERTY(int minute READ minute NOTIFY timeChanged)
    /// "09:05".
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(velk::RollCallModel *model READ model CONSTANT)
    /// "غایب: 2" and "تاخیر: 3" for the counts row.
    Q_PROPERTY(QString absentText READ absentText NOTIFY countsChanged)
    Q_PROPERTY(QString lateText READ lateText NOTIFY countsChanged)

public:
    static const QString noStudentsText;
    static constexpr int sessionsShown = 12;

    explicit RollCallController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    QVariant selectedGroup() const { return m_group ? QVariant::fromValue(*m_group) : QVariant(); }
    qint64 gdid() const { return m_group ? m_group->gdid : 0; }
    QVariant rollData() const { return m_data ? QVariant::fromValue(*m_data) : QVariant(); }
    void setRollData(const QVariant &data);
    bool loaded() const { return m_data.has_value(); }
    bool autoDisciplinary() const { return m_data && m_data->autoDisciplinary; }
    bool hasStudents() const { return m_data && !m_data->students.isEmpty(); }
    QString studentsTitle() const;
    JalaliDate date() const { return m_date; }
    void setDate(const JalaliDate &date);
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    QString timeText() const;
    bool saving() const { return m_save.busy(); }
    RollCallModel *model() { return &m_model; }
    QString absentText() const;
    QString lateText() const;

    /// A group from the picker: chosen, and marks and notes emptied (also for the same group).
    Q_INVOKABLE void chooseGroup(const QVariant &group);
    Q_INVOKABLE void setTime(int hour, int minute);
    Q_INVOKABLE void save();
    /// Deletes a recorded session (after the page asked); one request per session at a time.
    Q_INVOKABLE void deleteSession(qint64 atdId);
    Q_INVOKABLE bool deleting(qint64 atdId) const { return m_delete.busy(atdId); }

    /// The sessions the card lists: the first 12 of the server's list.
    Q_INVOKABLE QList<velk::AttendanceSession> sessionsToShow(const QVariant &list) const;
    /// "1403/07/01 • 09:05", or the date alone without a time.
    Q_INVOKABLE QString sessionTitle(const velk::AttendanceSession &session) const;
    /// The delete question for a session.
    Q_INVOKABLE QString deleteQuestion(const velk::AttendanceSession &session) const;

Q_SIGNALS:
    void stateChanged();
    void groupChanged();
    void rollDataChanged();
    void dateChanged();
    void timeChanged();
    void savingChanged();
    void countsChanged();
    void deletingChanged();
    void saveFinished(bool ok, const QString &message);
    void deleteFinished(bool ok, const QString &message);

private:
    /// The recorded sessions of the group after a write changed them.
    void invalidateSessions(qint64 gdid);

    QPointer<StateContainer> m_state;
    std::optional<GroupOption> m_group;
    std::optional<TeacherAttendanceData> m_data;
    JalaliDate m_date;
    int m_hour = 0;
    int m_minute = 0;
    RollCallModel m_model;
    ScreenWrite m_save;
    ScreenWrite m_delete;
};

} // namespace velk
