/*
 * Tests JalaliDate and JalaliUtils: padded and long formats with Persian month names, and digit
 * conversion between Latin, Persian and Arabic-Indic forms. It also covers parsing with range and
 * month-length checks, leap years with their year ends, the academic year start, Gregorian
 * conversion, and the same calls made from QML. The helper d builds dates without validation, so
 * tests can pass out-of-range values straight to the formatters.
 */
#include "core/utils/jalali.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>

#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)

using namespace velk;

namespace
{
// Brace-initialised rather than built through create, so an invalid date such as month 13 can be
// made.
JalaliDate d(int year, int month, int day)
{
    return JalaliDate { year, month, day };
}
} // namespace

TEST(JalaliUtils, FormatPadsMonthAndDay)
{
    EXPECT_EQ(JalaliUtils::format(d(1403, 7, 1)), "1403/07/01");
    EXPECT_EQ(JalaliUtils::format(d(1404, 1, 5)), "1404/01/05");
    EXPECT_EQ(JalaliUtils::format(d(1402, 12, 29)), "1402/12/29");
}

TEST(JalaliUtils, FormatLong)
{
    EXPECT_EQ(JalaliUtils::formatLong(d(1403, 7, 1)), QStringLiteral("1 مهر 1403"));
    EXPECT_EQ(JalaliUtils::formatLong(d(1404, 1, 5)), QStringLiteral("5 فروردین 1404"));
    EXPECT_EQ(JalaliUtils::formatLong(d(1403, 12, 30)), QStringLiteral("30 اسفند 1403"));
    // An unknown month keeps both spaces around an empty name.
    EXPECT_EQ(JalaliUtils::formatLong(d(1403, 13, 2)), QStringLiteral("2  1403"));
    // Month numbers start at 1, so 0 has no name.
    EXPECT_EQ(JalaliUtils::monthName(0), "");
}

TEST(JalaliUtils, DigitConversion)
{
    EXPECT_EQ(JalaliUtils::toPersianDigits(QStringLiteral("1403/07/01 ab")), QStringLiteral("۱۴۰۳/۰۷/۰۱ ab"));
    EXPECT_EQ(JalaliUtils::toPersianDigits(QStringLiteral("0123456789")), QStringLiteral("۰۱۲۳۴۵۶۷۸۹"));
    EXPECT_EQ(JalaliUtils::toEnglishDigits(QStringLiteral("۰۱۲۳۴۵۶۷۸۹")), "0123456789");
    EXPECT_EQ(JalaliUtils::toEnglishDigits(QStringLiteral("٠١٢٣٤٥٦٧٨٩")), "0123456789");
    // Only digits change; the Arabic decimal separator between 17 and 5 is kept.
    EXPECT_EQ(JalaliUtils::toEnglishDigits(QStringLiteral("نمره ۱۷٫۵")), QStringLiteral("نمره 17٫5"));
}

TEST(JalaliUtils, ParseAccepts)
{
    // Accepted forms: any of the three digit sets, slash or dash separators (even mixed), unpadded
    // month and day, and whitespace around the text. Each one must parse to 1403/07/01.
    const char16_t *texts[] = {
        u"1403/07/01",
        u"۱۴۰۳/۰۷/۰۱",
        u"١٤٠٣/٠٧/٠١",
        u"1403-07-01",
        u"1403/7/1",
        u"  1403/07/01 \t",
        u"1403-7/01",
    };
    for (const char16_t *text : texts) {
        const auto date = JalaliUtils::parse(QString::fromUtf16(text));
        ASSERT_TRUE(date.has_value()) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(*date, d(1403, 7, 1));
    }
}

TEST(JalaliUtils, ParseRefuses)
{
    // Refused forms: empty text, a year below 1300, a month outside 1..12, a day past the month's
    // length or zero, too few or too many parts, non-digits, an empty part and a fraction.
    const char *texts[] = {
        "",
        "1299/07/01", // before 1300
        "1403/13/01",
        "1403/00/01",
        "1403/07/32",
        "1403/07/00",
        "1403/07/31", // Mehr has 30 days
        "1402/12/30", // 1402 is a common year
        "1403/07",
        "1403/07/01/02",
        "1403/a7/01",
        "1403//01",
        "1403/07/1.5",
    };
    for (const char *text : texts)
        EXPECT_FALSE(JalaliUtils::parse(QString::fromUtf8(text)).has_value()) << text;
}

TEST(JalaliUtils, LeapYearsAndEndOfYear)
{
    struct Case {
        int year;
        bool leap;
    };
    // Among these, 1399, 1403 and 1408 are leap years. A leap year ends on 12/30 and a common year
    // on 12/29, and one day after the end must roll over to 1/1 of the next year.
    const Case cases[] = { { 1399, true }, { 1400, false }, { 1402, false }, { 1403, true }, { 1404, false }, { 1408, true } };
    for (const Case &c : cases) {
        EXPECT_EQ(JalaliUtils::isLeapYear(c.year), c.leap) << c.year;
        const JalaliDate end = JalaliUtils::endOfYear(c.year);
        EXPECT_EQ(end, d(c.year, 12, c.leap ? 30 : 29)) << c.year;
        EXPECT_TRUE(end.isValid());
        EXPECT_EQ(end.addDays(1), d(c.year + 1, 1, 1)) << c.year;
    }
}

TEST(JalaliUtils, AcademicYearStart)
{
    struct Case {
        JalaliDate today;
        JalaliDate start;
    };
    // The academic year starts on 7/1. Dates from month 7 through the year's end map to this
    // year's 7/1, and earlier months map to the previous year's, so 1403/06/31 gives 1402/07/01
    // and 1404/01/01 gives 1403/07/01.
    const Case cases[] = {
        { d(1403, 6, 31), d(1402, 7, 1) }, // last day of Shahrivar
        { d(1403, 7, 1), d(1403, 7, 1) },
        { d(1403, 12, 30), d(1403, 7, 1) },
        { d(1404, 1, 1), d(1403, 7, 1) },
    };
    for (const Case &c : cases)
        EXPECT_EQ(JalaliUtils::academicYearStart(c.today), c.start) << JalaliUtils::format(c.today).toStdString();
}

TEST(JalaliDate, GregorianConversionAndRanges)
{
    // 2024-09-22 and 1403/07/01 must convert into each other in both directions.
    EXPECT_EQ(JalaliDate::fromGregorian(QDate(2024, 9, 22)), d(1403, 7, 1));
    EXPECT_EQ(JalaliDate::fromGregorian(QDate(2025, 3, 21)), d(1404, 1, 1));
    EXPECT_EQ(d(1403, 7, 1).toGregorian(), QDate(2024, 9, 22));
    EXPECT_FALSE(JalaliDate::create(1403, 7, 31).has_value());
    // A default-constructed date is invalid, and converting it gives an invalid QDate instead of a
    // real day.
    EXPECT_FALSE(JalaliDate().isValid());
    EXPECT_FALSE(JalaliDate().toGregorian().isValid());
    EXPECT_EQ(d(1403, 6, 1).daysInMonth(), 31);
    EXPECT_EQ(d(1403, 7, 1).daysInMonth(), 30);
    EXPECT_EQ(d(1402, 12, 1).daysInMonth(), 29);
    // Subtracting a day crosses back into month 6, which has 31 days.
    EXPECT_EQ(d(1403, 7, 1).addDays(-1), d(1403, 6, 31));
    EXPECT_LT(d(1403, 6, 31), d(1403, 7, 1));
    // The date depends on the clock, so only its validity is checked.
    EXPECT_TRUE(JalaliDate::today().isValid());
}

TEST(JalaliUtils, ReachableFromQml)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // From QML, parse returns undefined when it refuses text, hence the === undefined check. It
    // also accepts Persian digits with dashes, and its result exposes month as a property.
    component.setData(R"(
        import QtQml
        import Velk.Core
        QtObject {
            property string formatted: JalaliUtils.format(JalaliUtils.date(1404, 1, 5))
            property string longForm: JalaliUtils.toPersianDigits(JalaliUtils.formatLong(JalaliUtils.parse("۱۴۰۳-۰۷-۰۱")))
            property bool refused: JalaliUtils.parse("1403/07/31") === undefined
            property int parsedMonth: JalaliUtils.parse("1403/7/1").month
        }
    )",
        QUrl(QStringLiteral("qrc:/test.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("formatted").toString(), "1404/01/05");
    EXPECT_EQ(object->property("longForm").toString(), QStringLiteral("۱ مهر ۱۴۰۳"));
    EXPECT_TRUE(object->property("refused").toBool());
    EXPECT_EQ(object->property("parsedMonth").toInt(), 7);
}
