#pragma once

#include "core/state/screenread.h"
#include "models/attendance.h"
#include "providers/dataproviders.h"
#include "rollcallform.h"
#include "statecontainer.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The editor of one recorded roll-call session, one per page: the
/// session's read (`detail`), its students' marks and notes on the roll
/// call's rows, filled from the first record that arrives and never
/// overwritten by a later one, and the save that sends every row back.
///
///     SessionEditController { state: AppState; atdId: page.atdId; gdid: page.gdid }
class SessionEditController : public velk::RollCallForm
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// The recorded session.
    Q_PROPERTY(qint64 atdId READ atdId WRITE setAtdId NOTIFY sessionChanged)
    /// Its group, whose list of recorded sessions a save makes stale.
    Q_PROPERTY(qint64 gdid READ gdid WRITE setGdid NOTIFY sessionChanged)
    /// The session with its students; empty when it holds none.
    Q_PROPERTY(velk::ScreenRead *detail READ detail CONSTANT)
    /// The course and class: "ریاضی • هفتم الف", each isolated.
    Q_PROPERTY(QString courseText READ courseText NOTIFY detailChanged)
    /// "1403/07/01 • 09:05", or the date alone.
    Q_PROPERTY(QString dateText READ dateText NOTIFY detailChanged)
    /// "دانش‌آموزان (3 نفر)".
    Q_PROPERTY(QString studentsTitle READ studentsTitle NOTIFY detailChanged)

public:
    using DetailRead = TypedRead<DataProviders::Family<qint64>, SessionDetailData>;

    explicit SessionEditController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    qint64 atdId() const { return m_atdId; }
    void setAtdId(qint64 atdId);
    qint64 gdid() const { return m_gdid; }
    void setGdid(qint64 gdid);
    DetailRead *detail() { return &m_detail; }
    QString courseText() const;
    QString dateText() const;
    QString studentsTitle() const;

    /// Sends every row back (one request at a time). The page closes on
    /// `closeRequested`: after a save that took every change on screen.
    Q_INVOKABLE void save();

    /// The rows of a session: its students in the server's order.
    static QList<StudentRow> rowsOf(const SessionDetailData &session);
    /// The recorded marks by student; a recorded 0 (no mark) reads as present.
    static QHash<qint64, qint64> marksOf(const SessionDetailData &session);
    static QHash<qint64, QString> notesOf(const SessionDetailData &session);
    static QString courseTextFor(const SessionDetailData &session);

Q_SIGNALS:
    void stateChanged();
    void sessionChanged();
    void detailChanged();
    /// A save took every change: the page closes.
    void closeRequested();

private:
    void watchDetail();
    void detailRead();

    QPointer<StateContainer> m_state;
    qint64 m_atdId = 0;
    qint64 m_gdid = 0;
    DetailRead m_detail;
    bool m_filled = false;
};

} // namespace velk
