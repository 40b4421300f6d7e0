/*
 * Answers Jalali calendar questions through one shared Qt `QCalendar` and converts dates through
 * Gregorian `QDate`. `JalaliDate` checks, converts and moves days. `JalaliUtils` formats, parses
 * and converts digits for the server's texts ("1403/07/01") and the user's. `JalaliUtilsQml`
 * passes these to QML, turning "no date" into undefined or an invalid default date.
 */
#include "core/utils/jalali.h"

#include <QCalendar>
#include <QStringList>

namespace velk
{

namespace
{

// The function-local static is built once, on first use, and is shared by every call below.
const QCalendar &jalali()
{
    static const QCalendar calendar(QCalendar::System::Jalali);
    return calendar;
}

} // namespace

std::optional<JalaliDate> JalaliDate::create(int year, int month, int day)
{
    if (!jalali().isDateValid(year, month, day))
        return std::nullopt;
    return JalaliDate { year, month, day };
}

JalaliDate JalaliDate::fromGregorian(const QDate &date)
{
    if (!date.isValid())
        return {};
    // A failed conversion yields the default date, which is invalid (year 0).
    const QCalendar::YearMonthDay parts = jalali().partsFromDate(date);
    if (!parts.isValid())
        return {};
    return { parts.year, parts.month, parts.day };
}

JalaliDate JalaliDate::today()
{
    return fromGregorian(QDate::currentDate());
}

bool JalaliDate::isValid() const
{
    return jalali().isDateValid(year, month, day);
}

QDate JalaliDate::toGregorian() const
{
    return isValid() ? jalali().dateFromParts(year, month, day) : QDate();
}

int JalaliDate::daysInMonth() const
{
    return isValid() ? jalali().daysInMonth(month, year) : 0;
}

JalaliDate JalaliDate::addDays(qint64 days) const
{
    // The step goes through the Gregorian day number, so month and year lengths are handled there.
    // For example, 30 Mehr 1403 plus 1 gives 1 Aban 1403.
    const QDate gregorian = toGregorian();
    return gregorian.isValid() ? fromGregorian(gregorian.addDays(days)) : JalaliDate();
}

QString JalaliUtils::format(const JalaliDate &date)
{
    // The date is not checked: {1403, 7, 1} gives "1403/07/01", and a default date gives
    // "0/00/00".
    return QStringLiteral("%1/%2/%3").arg(date.year).arg(date.month, 2, 10, QLatin1Char('0')).arg(date.day, 2, 10, QLatin1Char('0'));
}

QString JalaliUtils::formatLong(const JalaliDate &date)
{
    // An invalid month leaves an empty name between the two numbers.
    return QStringLiteral("%1 %2 %3").arg(QString::number(date.day), monthName(date.month), QString::number(date.year));
}

QString JalaliUtils::monthName(int month)
{
    static const QStringList names { QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"), QStringLiteral("تیر"),
        QStringLiteral("مرداد"), QStringLiteral("شهریور"), QStringLiteral("مهر"), QStringLiteral("آبان"), QStringLiteral("آذر"), QStringLiteral("دی"),
        QStringLiteral("بهمن"), QStringLiteral("اسفند") };
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QString JalaliUtils::toPersianDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(char16_t(0x06F0 + (c.unicode() - u'0')));
    }
    return out;
}

QString JalaliUtils::toEnglishDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Persian and Arabic-Indic digits both become ASCII. Other characters, including ASCII
        // digits, stay as they are.
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(char16_t(u'0' + (u - 0x06F0)));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(char16_t(u'0' + (u - 0x0660)));
    }
    return out;
}

std::optional<JalaliDate> JalaliUtils::parse(const QString &text)
{
    QString normalized = toEnglishDigits(text);
    // Treating "-" as "/" makes "1403-07-01" read like "1403/07/01". Trimming before the split
    // allows blanks around the whole text.
    normalized.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList parts = normalized.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    const auto [year, month, day] = numbers;
    // This range check runs before `create`, which then rejects days the month lacks, such as 31
    // Mehr.
    if (year < 1300 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return JalaliDate::create(year, month, day);
}

bool JalaliUtils::isLeapYear(int year)
{
    return jalali().isLeapYear(year);
}

JalaliDate JalaliUtils::endOfYear(int year)
{
    // The day is built directly, without `create`; 29 or 30 follows `isLeapYear`.
    return { year, 12, isLeapYear(year) ? 30 : 29 };
}

JalaliDate JalaliUtils::academicYearStart(const JalaliDate &today)
{
    // For example, 1403/05/10 gives 1402/07/01, while 1403/07/01 gives 1403/07/01.
    return { today.month >= 7 ? today.year : today.year - 1, 7, 1 };
}

QVariant JalaliUtilsQml::parse(const QString &text) const
{
    const std::optional<JalaliDate> date = JalaliUtils::parse(text);
    // A null `QVariant` reaches QML as undefined.
    return date ? QVariant::fromValue(*date) : QVariant();
}

JalaliDate JalaliUtilsQml::date(int year, int month, int day) const
{
    // A day the calendar lacks gives the default date, whose `valid` is false.
    return JalaliDate::create(year, month, day).value_or(JalaliDate());
}

} // namespace velk
