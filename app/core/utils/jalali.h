#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <compare>
#include <optional>

namespace velk
{

/// A day of the Jalali (Solar Hijri) calendar. A default-built date is
/// invalid; `create` builds only days that exist in the calendar.
struct JalaliDate {
    Q_GADGET
    QML_VALUE_TYPE(jalaliDate)
    Q_PROPERTY(int year MEMBER year CONSTANT)
    Q_PROPERTY(int month MEMBER month CONSTANT)
    Q_PROPERTY(int day MEMBER day CONSTANT)
    Q_PROPERTY(bool valid READ isValid CONSTANT)
public:
    int year = 0;
    int month = 0;
    int day = 0;

    /// The day year/month/day, or nothing when the calendar has no such day (31 Mehr, 30 Esfand of a common year).
    static std::optional<JalaliDate> create(int year, int month, int day);
    static JalaliDate fromGregorian(const QDate &date);
    static JalaliDate today();

    bool isValid() const;
    QDate toGregorian() const;
    /// Days in this date's month (0 for an invalid date).
    Q_INVOKABLE int daysInMonth() const;
    Q_INVOKABLE velk::JalaliDate addDays(qint64 days) const;

    // clang-tidy 14 takes the 0 that a defaulted <=> compares with for a null pointer.
    auto operator<=>(const JalaliDate &) const = default; // NOLINT(modernize-use-nullptr)
};

/// Conversions between Jalali dates and the texts the server and the user see.
class JalaliUtils
{
public:
    /// year/month/day with a two-digit month and day, ASCII digits: 1403/07/01. What the server is sent.
    static QString format(const JalaliDate &date);
    /// day, month name, year without padding, ASCII digits: "1 مهر 1403". What the user reads (after toPersianDigits).
    static QString formatLong(const JalaliDate &date);
    /// The Persian name of month 1 to 12; empty for any other number.
    static QString monthName(int month);
    static QString toPersianDigits(const QString &text);
    /// Persian (U+06F0..9) and Arabic-Indic (U+0660..9) digits to ASCII.
    static QString toEnglishDigits(const QString &text);
    /// Reads year/month/day (any digits, "-" or "/", blanks around); year from 1300, month 1..12,
    /// day 1..31 and a day the month has. Nothing otherwise.
    static std::optional<JalaliDate> parse(const QString &text);
    static bool isLeapYear(int year);
    /// 30 Esfand of a leap year, else 29 Esfand.
    static JalaliDate endOfYear(int year);
    /// 1 Mehr of the school year that `today` belongs to: this year's from Mehr on, else last year's.
    static JalaliDate academicYearStart(const JalaliDate &today);
    static JalaliDate academicYearStart() { return academicYearStart(JalaliDate::today()); }
};

/// The Jalali helpers for QML (`JalaliUtils.format(date)` ...).
class JalaliUtilsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(JalaliUtils)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString format(const velk::JalaliDate &date) const { return JalaliUtils::format(date); }
    Q_INVOKABLE QString formatLong(const velk::JalaliDate &date) const { return JalaliUtils::formatLong(date); }
    Q_INVOKABLE QString monthName(int month) const { return JalaliUtils::monthName(month); }
    Q_INVOKABLE QString toPersianDigits(const QString &text) const { return JalaliUtils::toPersianDigits(text); }
    Q_INVOKABLE QString toEnglishDigits(const QString &text) const { return JalaliUtils::toEnglishDigits(text); }
    /// The date, or undefined when the text is no valid date.
    Q_INVOKABLE QVariant parse(const QString &text) const;
    Q_INVOKABLE velk::JalaliDate date(int year, int month, int day) const;
    Q_INVOKABLE velk::JalaliDate today() const { return JalaliDate::today(); }
    Q_INVOKABLE bool isLeapYear(int year) const { return JalaliUtils::isLeapYear(year); }
    Q_INVOKABLE velk::JalaliDate endOfYear(int year) const { return JalaliUtils::endOfYear(year); }
    Q_INVOKABLE velk::JalaliDate academicYearStart() const { return JalaliUtils::academicYearStart(); }
};

} // namespace velk
