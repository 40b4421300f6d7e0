#pragma once

#include "core/utils/jalali.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The state of one opening of the date picker: the three wheels' values,
/// the years they offer and the date the sheet would return. The wheels
/// report the index they centre; a year or month change pulls the day back
/// into the month (and `dayIndex` tells the day wheel where to go).
class JalaliPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// Setting it opens the picker on it (a jalaliDate, or nothing for today).
    Q_PROPERTY(QVariant start READ start WRITE open NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(int day READ day NOTIFY changed)
    Q_PROPERTY(QList<int> years READ years NOTIFY changed)
    Q_PROPERTY(int yearIndex READ yearIndex NOTIFY changed)
    Q_PROPERTY(int monthIndex READ monthIndex NOTIFY changed)
    Q_PROPERTY(int dayIndex READ dayIndex NOTIFY changed)
    Q_PROPERTY(int daysInMonth READ daysInMonth NOTIFY changed)
    Q_PROPERTY(velk::JalaliDate selected READ selected NOTIFY changed)
    /// The selected date as the user reads it: "30 مهر 1403" in Persian digits.
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
    Q_PROPERTY(velk::JalaliDate earliest READ earliest NOTIFY changed)
    Q_PROPERTY(velk::JalaliDate latest READ latest NOTIFY changed)
    /// Today within the window (the "today" button's answer).
    Q_PROPERTY(velk::JalaliDate todayInWindow READ todayInWindow NOTIFY changed)
public:
    /// The days a date can be picked from.
    struct Window {
        JalaliDate earliest;
        JalaliDate latest;
    };

    explicit JalaliPickerState(QObject *parent = nullptr);

    /// One school year back from the start of the current one, up to the end of this Jalali year.
    static Window window(const JalaliDate &today);
    /// `date` moved into [earliest, latest].
    static JalaliDate clamp(const JalaliDate &date, const JalaliDate &earliest, const JalaliDate &latest);
    /// The length of a month on the wheels: 31 for months 1 to 6, 30 for 7 to
    /// 11, 29 or 30 for Esfand; 30 when year and month make no month.
    static int monthLength(int year, int month);

    /// Starts from `start` (a jalaliDate, or nothing for today), clamped to the window around today.
    Q_INVOKABLE void open(const QVariant &start);
    QVariant start() const { return m_start; }
    void open(std::optional<JalaliDate> start, const JalaliDate &today);

    Q_INVOKABLE void setYearIndex(int index);
    Q_INVOKABLE void setMonthIndex(int index);
    Q_INVOKABLE void setDayIndex(int index);

    Q_INVOKABLE QString yearLabel(int index) const;
    Q_INVOKABLE QString monthLabel(int index) const;
    Q_INVOKABLE QString dayLabel(int index) const;

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    const QList<int> &years() const { return m_years; }
    int yearIndex() const;
    int monthIndex() const { return m_month - 1; }
    int dayIndex() const { return m_day - 1; }
    int daysInMonth() const { return monthLength(m_year, m_month); }
    JalaliDate selected() const;
    QString preview() const;
    JalaliDate earliest() const { return m_window.earliest; }
    JalaliDate latest() const { return m_window.latest; }
    JalaliDate todayInWindow() const { return clamp(m_today, m_window.earliest, m_window.latest); }

Q_SIGNALS:
    void changed();

private:
    void pullDayIntoMonth();

    QVariant m_start;
    Window m_window;
    JalaliDate m_today;
    QList<int> m_years;
    int m_year = 0;
    int m_month = 1;
    int m_day = 1;
};

/// The state of one opening of the time-of-day picker.
class TimePickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY changed)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY changed)
    /// "09:05".
    Q_PROPERTY(QString text READ text NOTIFY changed)
    /// The same as a field shows it, in a left-to-right isolate.
    Q_PROPERTY(QString shownText READ shownText NOTIFY changed)
    /// The sheet's preview: in Persian digits, in a left-to-right isolate,
    /// so the time reads left to right in a right-to-left page.
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
public:
    using QObject::QObject;

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    void setHour(int hour);
    void setMinute(int minute);
    QString text() const { return timeText(m_hour, m_minute); }
    QString shownText() const;
    QString preview() const;
    /// Two digits in Persian digits, for the wheels.
    Q_INVOKABLE QString label(int value) const;

    /// "HH:mm" of an hour and minute, each clamped to its range.
    static QString timeText(int hour, int minute);

Q_SIGNALS:
    void changed();

private:
    int m_hour = 0;
    int m_minute = 0;
};

} // namespace velk
