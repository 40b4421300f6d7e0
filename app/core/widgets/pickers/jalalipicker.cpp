/*
 * Holds the wheel states of the date and time pickers. JalaliPickerState computes a window around
 * today, lists its years and keeps year, month and day. The wheel setters take zero-based indices
 * and pull the day back into the month. `selected` clamps the result into the window.
 * TimePickerState clamps its hour and minute and formats them as "HH:mm", optionally in Persian
 * digits and a left-to-right isolate.
 */
#include "core/widgets/pickers/jalalipicker.h"

#include "core/utils/displaytext.h"

#include <algorithm>

namespace velk
{

JalaliPickerState::Window JalaliPickerState::window(const JalaliDate &today)
{
    // The window runs from 365 days before the current academic year's start to the last day of
    // today's Jalali year.
    return { JalaliUtils::academicYearStart(today).addDays(-365), JalaliUtils::endOfYear(today.year) };
}

JalaliDate JalaliPickerState::clamp(const JalaliDate &date, const JalaliDate &earliest, const JalaliDate &latest)
{
    if (date < earliest)
        return earliest;
    if (date <= latest)
        return date;
    return latest;
}

int JalaliPickerState::monthLength(int year, int month)
{
    // A month that cannot exist, such as month 13, still gets a usable wheel length of 30.
    if (!JalaliDate::create(year, month, 1))
        return 30;
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    // Month 12 has 30 days in a leap year and 29 otherwise.
    return JalaliUtils::isLeapYear(year) ? 30 : 29;
}

JalaliPickerState::JalaliPickerState(QObject *parent)
    : QObject(parent)
{
    // The picker opens on today, so every property is valid before QML sets `start`.
    open(std::nullopt, JalaliDate::today());
}

// `m_start` keeps exactly what was given. A value that is not a valid date opens the picker on
// today.
void JalaliPickerState::open(const QVariant &start)
{
    m_start = start;
    std::optional<JalaliDate> date;
    if (start.canConvert<JalaliDate>()) {
        const auto given = start.value<JalaliDate>();
        if (given.isValid())
            date = given;
    }
    open(date, JalaliDate::today());
}

void JalaliPickerState::open(std::optional<JalaliDate> start, const JalaliDate &today)
{
    m_today = today;
    m_window = window(today);
    m_years.clear();
    // One entry per year from the window's first to its last, inclusive. For example, a window
    // from 1402 to 1403 gives [1402, 1403].
    for (int y = m_window.earliest.year; y <= m_window.latest.year; ++y)
        m_years.append(y);
    const JalaliDate from = clamp(start.value_or(today), m_window.earliest, m_window.latest);
    m_year = from.year;
    m_month = from.month;
    m_day = from.day;
    Q_EMIT changed();
}

int JalaliPickerState::yearIndex() const
{
    // A year outside the list (-1 from `indexOf`) reports index 0.
    const qsizetype at = m_years.indexOf(m_year);
    return at < 0 ? 0 : int(at);
}

void JalaliPickerState::pullDayIntoMonth()
{
    // A day past the month's end moves to its last day. For example, day 31 in month 7 becomes 30.
    m_day = std::min(m_day, daysInMonth());
}

void JalaliPickerState::setYearIndex(int index)
{
    // Out-of-range or unchanged indices are ignored and emit nothing.
    if (index < 0 || index >= m_years.size() || m_years.at(index) == m_year)
        return;
    m_year = m_years.at(index);
    pullDayIntoMonth();
    Q_EMIT changed();
}

void JalaliPickerState::setMonthIndex(int index)
{
    // Index 0 to 11 maps to month 1 to 12.
    if (index < 0 || index > 11 || index + 1 == m_month)
        return;
    m_month = index + 1;
    pullDayIntoMonth();
    Q_EMIT changed();
}

void JalaliPickerState::setDayIndex(int index)
{
    if (index < 0 || index >= daysInMonth() || index + 1 == m_day)
        return;
    m_day = index + 1;
    Q_EMIT changed();
}

QString JalaliPickerState::yearLabel(int index) const
{
    return index >= 0 && index < m_years.size() ? JalaliUtils::toPersianDigits(QString::number(m_years.at(index))) : QString();
}

QString JalaliPickerState::monthLabel(int index) const
{
    return JalaliUtils::monthName(index + 1);
}

QString JalaliPickerState::dayLabel(int index) const
{
    return JalaliUtils::toPersianDigits(QString::number(index + 1));
}

JalaliDate JalaliPickerState::selected() const
{
    // The day is clamped again, and a date that cannot be built falls back to the window's first
    // day before the final clamp.
    const int day = std::clamp(m_day, 1, daysInMonth());
    const JalaliDate date = JalaliDate::create(m_year, m_month, day).value_or(m_window.earliest);
    return clamp(date, m_window.earliest, m_window.latest);
}

QString JalaliPickerState::preview() const
{
    return JalaliUtils::toPersianDigits(JalaliUtils::formatLong(selected()));
}

void TimePickerState::setHour(int hour)
{
    // Out-of-range values are clamped, not rejected. For example, 25 becomes 23 and emits
    // `changed` only if the hour was not already 23.
    hour = std::clamp(hour, 0, 23);
    if (hour == m_hour)
        return;
    m_hour = hour;
    Q_EMIT changed();
}

void TimePickerState::setMinute(int minute)
{
    minute = std::clamp(minute, 0, 59);
    if (minute == m_minute)
        return;
    m_minute = minute;
    Q_EMIT changed();
}

QString TimePickerState::shownText() const
{
    return DisplayText::isolatedLtr(text());
}

QString TimePickerState::preview() const
{
    return DisplayText::isolatedLtr(JalaliUtils::toPersianDigits(text()));
}

QString TimePickerState::label(int value) const
{
    // `label(5)` gives "05" in Persian digits.
    return JalaliUtils::toPersianDigits(QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
}

QString TimePickerState::timeText(int hour, int minute)
{
    // `timeText(9, 5)` gives "09:05", and `timeText(24, -1)` gives "23:00".
    return QStringLiteral("%1:%2").arg(std::clamp(hour, 0, 23), 2, 10, QLatin1Char('0')).arg(std::clamp(minute, 0, 59), 2, 10, QLatin1Char('0'));
}

} // namespace velk
