#pragma once

#include "core/state/screenread.h"
#include "core/utils/jalali.h"
#include "models/attendance.h"
#include "providers/dataproviders.h"
#include "providers/providerkeys.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The student's attendance record, one per page: the filter (a course and
/// a date range), the read of the record for it (`record`) and what the
/// page shows of it. Each filter is a read of its own: a new one loads
/// afresh, the same one refreshes in place. The courses offered are those
/// of the last record that came, so a filtered load that fails still shows
/// the filters to change or clear.
///
///     StudentAttendance { id: screen; state: AppState }
class StudentAttendance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(velk::ScreenRead *record READ record CONSTANT)
    /// The chosen course's gdid, 0 for every course.
    Q_PROPERTY(qint64 course READ course NOTIFY filterChanged)
    /// The range's first and last day; invalid dates when not set.
    Q_PROPERTY(velk::JalaliDate from READ from NOTIFY filterChanged)
    Q_PROPERTY(velk::JalaliDate to READ to NOTIFY filterChanged)
    Q_PROPERTY(velk::AttendanceFilter filter READ filter NOTIFY filterChanged)
    /// Some filter is set: "حذف فیلتر" shows.
    Q_PROPERTY(bool filtered READ filtered NOTIFY filterChanged)
    /// The filters card shows: with the record, or beside a filtered load's failure.
    Q_PROPERTY(bool filtersShown READ filtersShown NOTIFY changed)
    /// "همه دروس" (0) and then the student's courses; empty when the record named none.
    Q_PROPERTY(QList<velk::CourseFilter> courseChoices READ courseChoices NOTIFY changed)
    Q_PROPERTY(QList<velk::AttendanceItem> items READ items NOTIFY changed)
    Q_PROPERTY(velk::AttendanceSummary summary READ summary NOTIFY changed)
    /// "سوابق (3 مورد)".
    Q_PROPERTY(QString itemsTitle READ itemsTitle NOTIFY changed)

public:
    using RecordRead = TypedRead<DataProviders::Family<AttendanceFilter>, StudentAttendanceData>;

    explicit StudentAttendance(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    RecordRead *record() { return &m_record; }
    qint64 course() const { return m_course; }
    JalaliDate from() const { return m_from; }
    JalaliDate to() const { return m_to; }
    AttendanceFilter filter() const { return filterFor(m_course, m_from, m_to); }
    bool filtered() const { return isFiltered(filter()); }
    bool filtersShown() const { return m_record.ready() || (m_record.failed() && filtered()); }
    QList<CourseFilter> courseChoices() const { return choicesFor(m_courses); }
    QList<AttendanceItem> items() const { return m_record.value() ? m_record.value()->items : QList<AttendanceItem>(); }
    AttendanceSummary summary() const { return m_record.value() ? m_record.value()->summary : AttendanceSummary(); }
    QString itemsTitle() const { return itemsTitleFor(items().size()); }

    /// The course chosen from the drop-down (0: every course).
    Q_INVOKABLE void setCourse(qint64 gdid);
    /// A date from the field (a jalaliDate), or undefined when its close control cleared it.
    Q_INVOKABLE void setFrom(const QVariant &date);
    Q_INVOKABLE void setTo(const QVariant &date);
    /// "حذف فیلتر": every course and no dates, in one step.
    Q_INVOKABLE void clearFilters();

    /// The key of a course and range: dates as the server takes them, "" when not set.
    static AttendanceFilter filterFor(qint64 gdid, const JalaliDate &from, const JalaliDate &to);
    static bool isFiltered(const AttendanceFilter &filter);
    /// The drop-down's entries: "همه دروس" with 0 first; none without courses.
    static QList<CourseFilter> choicesFor(const QList<CourseFilter> &courses);
    static QString itemsTitleFor(qsizetype count);
    /// The record's title: the course, or "حضور و غیاب" without one.
    Q_INVOKABLE static QString itemTitle(const velk::AttendanceItem &item);
    /// "1403/08/14 • ساعت 08:00", or the date alone; numbers isolated, read right to left.
    Q_INVOKABLE static QString itemWhen(const velk::AttendanceItem &item);
    /// The icon of a status key: present, absent, late, excused, else a question mark.
    Q_INVOKABLE static QString iconFor(const QString &statusKey);

Q_SIGNALS:
    void stateChanged();
    void filterChanged();
    void changed();

private:
    void setFilter(qint64 gdid, const JalaliDate &from, const JalaliDate &to);
    void recordRead();

    QPointer<StateContainer> m_state;
    RecordRead m_record;
    qint64 m_course = 0;
    JalaliDate m_from;
    JalaliDate m_to;
    QList<CourseFilter> m_courses;
};

} // namespace velk
