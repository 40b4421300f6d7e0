/*
 * Tests the form pickers. JalaliPickerState keeps a Jalali date on year, month and day wheels
 * within a window around the school year. TimePickerState formats hours and minutes,
 * GroupPickerState filters groups by class and search text and builds their subtitles, and
 * TextRules formats a counter and judges input. The state tests call open or a setter and then
 * read the derived indices, labels and selected date, which also covers how changing one wheel
 * pulls the others back into range. Several expectations hold Unicode direction marks that keep
 * digits and names in order inside right-to-left text.
 */
#include "core/widgets/basics/textrules.h"
#include "core/widgets/pickers/jalalipicker.h"
#include "models/grouppicker.h"

#include <QFont>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace velk;

namespace
{
// Shorthand for a JalaliDate from year, month and day.
JalaliDate d(int year, int month, int day)
{
    return JalaliDate { year, month, day };
}
} // namespace

TEST(JalaliPicker, WindowRunsFromAYearBeforeTheSchoolYearToTheEndOfThisYear)
{
    struct Case {
        JalaliDate today;
        JalaliDate earliest;
        JalaliDate latest;
    };
    // Each case gives today and the window. The earliest day is 365 days before the school year's
    // start, 1 Mehr (month 7). The latest is the last day of today's year: 30 Esfand in a leap
    // year, 29 otherwise. For 1403/6/31, a day before Mehr, the school year began 1402/7/1, so the
    // window opens 1401/7/1.
    const Case cases[] = {
        // From Mehr on, the school year began this Mehr.
        { d(1403, 9, 10), d(1402, 7, 1), d(1403, 12, 30) },
        // Before Mehr it began last Mehr; 1403 is a leap year, 1404 is not.
        { d(1404, 3, 1), d(1402, 7, 1), d(1404, 12, 29) },
        { d(1403, 6, 31), d(1401, 7, 1), d(1403, 12, 30) },
        { d(1403, 7, 1), d(1402, 7, 1), d(1403, 12, 30) },
    };
    for (const Case &c : cases) {
        const JalaliPickerState::Window window = JalaliPickerState::window(c.today);
        // 365 days before 1 Mehr.
        EXPECT_EQ(window.earliest, c.earliest) << JalaliUtils::format(c.today).toStdString();
        EXPECT_EQ(window.earliest.addDays(365), JalaliUtils::academicYearStart(c.today));
        EXPECT_EQ(window.latest, c.latest) << JalaliUtils::format(c.today).toStdString();
    }
}

TEST(JalaliPicker, ClampTakesTheNearerEnd)
{
    const JalaliDate from = d(1402, 7, 1), to = d(1403, 12, 30);
    // Dates before the window give its first day and dates after it its last day. Dates inside,
    // ends included, come back unchanged.
    EXPECT_EQ(JalaliPickerState::clamp(d(1402, 6, 31), from, to), from);
    EXPECT_EQ(JalaliPickerState::clamp(from, from, to), from);
    EXPECT_EQ(JalaliPickerState::clamp(d(1403, 1, 15), from, to), d(1403, 1, 15));
    EXPECT_EQ(JalaliPickerState::clamp(to, from, to), to);
    EXPECT_EQ(JalaliPickerState::clamp(d(1404, 1, 1), from, to), to);
}

TEST(JalaliPicker, MonthLengths)
{
    struct Case {
        int year, month, days;
    };
    // Months 1–6 have 31 days and months 7–11 have 30. Month 12 has 30 days in the leap year 1403
    // but 29 in 1402 and 1404.
    const Case cases[] = { { 1403, 1, 31 }, { 1403, 6, 31 }, { 1403, 7, 30 }, { 1403, 11, 30 }, { 1403, 12, 30 }, { 1404, 12, 29 }, { 1402, 12, 29 },
        // No such month: 30.
        { 1403, 13, 30 }, { 1403, 0, 30 } };
    for (const Case &c : cases)
        EXPECT_EQ(JalaliPickerState::monthLength(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(JalaliPicker, OpensOnTheClampedStartWithTheWindowsYears)
{
    JalaliPickerState state;
    const JalaliDate today = d(1403, 9, 10);
    // With no date given, open selects today. Indices are zero-based, so Azar (month 9) is index 8
    // and day 10 is index 9. The years list holds only the window's two years.
    state.open(std::nullopt, today);
    EXPECT_EQ(state.selected(), today);
    EXPECT_EQ(state.years(), (QList<int> { 1402, 1403 }));
    EXPECT_EQ(state.yearIndex(), 1);
    EXPECT_EQ(state.monthIndex(), 8);
    EXPECT_EQ(state.dayIndex(), 9);
    EXPECT_EQ(state.preview(), JalaliUtils::toPersianDigits(QStringLiteral("10 آذر 1403")));

    // After the end of this year: 30 Esfand of a leap year.
    state.open(d(1404, 2, 1), today);
    EXPECT_EQ(state.selected(), d(1403, 12, 30));
    // Before the window: its first day.
    state.open(d(1400, 2, 1), today);
    EXPECT_EQ(state.selected(), d(1402, 7, 1));
    // Today is 1403/9/10, which lies inside the window, so it comes back as is.
    EXPECT_EQ(state.todayInWindow(), today);
}

TEST(JalaliPicker, AYearOrMonthChangePullsTheDayIntoTheMonth)
{
    JalaliPickerState state;
    const JalaliDate today = d(1403, 9, 10);
    // Starting on 31 Shahrivar, moving to Mehr pulls the day to that month's last day, 30.
    state.open(d(1403, 6, 31), today);
    state.setMonthIndex(6); // Mehr
    EXPECT_EQ(state.day(), 30);
    EXPECT_EQ(state.daysInMonth(), 30);
    EXPECT_EQ(state.selected(), d(1403, 7, 30));

    // 30 Esfand of the leap year 1403, then the common year 1402: day 29.
    state.setMonthIndex(11);
    EXPECT_EQ(state.daysInMonth(), 30);
    state.setDayIndex(29);
    EXPECT_EQ(state.selected(), d(1403, 12, 30));
    // Index 0 is 1402. Esfand stays, but day 30 is pulled to 29 in the common year.
    state.setYearIndex(0);
    EXPECT_EQ(state.year(), 1402);
    EXPECT_EQ(state.day(), 29);
    EXPECT_EQ(state.selected(), d(1402, 12, 29));

    // A day the month lacks is refused.
    state.setDayIndex(30);
    EXPECT_EQ(state.day(), 29);
}

TEST(JalaliPicker, WheelsBeforeTheWindowShowItsFirstDay)
{
    JalaliPickerState state;
    state.open(std::nullopt, d(1403, 9, 10));
    // The wheels keep 1402/3 while the selected date is held to the window's first day, 1402/7/1.
    state.setYearIndex(0); // 1402
    state.setMonthIndex(2); // Khordad 1402, before 1 Mehr 1402
    EXPECT_EQ(state.year(), 1402);
    EXPECT_EQ(state.month(), 3);
    EXPECT_EQ(state.selected(), d(1402, 7, 1));
    EXPECT_EQ(state.monthLabel(2), QStringLiteral("خرداد"));
    // Index 12 is past the last month and gives an empty label. Day and year labels use Persian
    // digits.
    EXPECT_EQ(state.monthLabel(12), QString());
    EXPECT_EQ(state.dayLabel(0), QStringLiteral("۱"));
    EXPECT_EQ(state.yearLabel(0), QStringLiteral("۱۴۰۲"));
}

TEST(TimePicker, TextIsTwoDigitHoursAndMinutes)
{
    // Both parts are padded to two digits. Out-of-range values are clamped: 25 becomes 23 and -3
    // becomes 0.
    EXPECT_EQ(TimePickerState::timeText(9, 5), "09:05");
    EXPECT_EQ(TimePickerState::timeText(0, 0), "00:00");
    EXPECT_EQ(TimePickerState::timeText(23, 59), "23:59");
    EXPECT_EQ(TimePickerState::timeText(25, -3), "23:00");
    TimePickerState state;
    state.setHour(7);
    state.setMinute(30);
    EXPECT_EQ(state.text(), "07:30");
    // The field and the sheet show it left to right inside a right-to-left page.
    EXPECT_EQ(state.shownText(), QStringLiteral("\u206607:30\u2069"));
    EXPECT_EQ(state.preview(), QStringLiteral("\u2066۰۷:۳۰\u2069"));
    EXPECT_EQ(state.label(5), QStringLiteral("۰۵"));
}

TEST(GroupPicker, VisibilityByClassAndSearch)
{
    // Each option is given as gdid, course, class name, teacher and class id; the last is what the
    // class filter compares.
    const GroupOption math { 1, QStringLiteral("ریاضی"), QStringLiteral("هفتم الف"), QStringLiteral("علی رضایی"), 7 };
    const GroupOption science { 2, QStringLiteral("علوم"), QStringLiteral("هشتم ب"), QString(), 8 };
    const GroupOption english { 3, QStringLiteral("English"), QStringLiteral("هفتم الف"), QStringLiteral("Sara"), 7 };
    const QList<GroupOption> groups { math, science, english };
    struct Case {
        const char *tag;
        qint64 classFilter;
        QString search;
        QList<qint64> shown;
    };
    // A class filter of 0 shows every group. Search is a case-sensitive substring match on course,
    // class name or teacher, and results keep their input order. With both set, a group must pass
    // the class filter and the search.
    const Case cases[] = {
        { "everything", 0, QString(), { 1, 2, 3 } },
        { "one class, in order", 7, QString(), { 1, 3 } },
        { "a class without groups", 9, QString(), {} },
        { "course name", 0, QStringLiteral("علوم"), { 2 } },
        { "class name", 0, QStringLiteral("هفتم"), { 1, 3 } },
        { "only the teacher's name", 0, QStringLiteral("رضایی"), { 1 } },
        { "no case folding", 0, QStringLiteral("english"), {} },
        { "exact case", 0, QStringLiteral("Eng"), { 3 } },
        { "search within a class", 8, QStringLiteral("هفتم"), {} },
        { "nothing matches", 0, QStringLiteral("تاریخ"), {} },
    };
    for (const Case &c : cases) {
        QList<qint64> shown;
        for (const GroupOption &g : GroupPickerState::visibleGroups(groups, c.classFilter, c.search))
            shown.append(g.gdid);
        EXPECT_EQ(shown, c.shown) << c.tag;
    }
}

TEST(GroupPicker, StateTrimsTheSearchAndShowsChipsFromTwoClasses)
{
    GroupPickerState state;
    state.setGroups({ { 1, QStringLiteral("ریاضی"), QStringLiteral("هفتم الف"), QString(), 7 } });
    // setSearch trims its input, so whitespace alone becomes empty and filters nothing.
    state.setSearch(QStringLiteral("   "));
    EXPECT_EQ(state.search(), QString());
    EXPECT_EQ(state.visible().size(), 1);
    state.setSearch(QStringLiteral(" ریاضی "));
    EXPECT_EQ(state.search(), QStringLiteral("ریاضی"));
    EXPECT_EQ(state.visible().size(), 1);

    // Chips show only from two classes on, and the class filter starts at 0.
    EXPECT_FALSE(state.showsClassChips());
    state.setClasses({ { 7, QStringLiteral("هفتم الف") } });
    EXPECT_FALSE(state.showsClassChips());
    state.setClasses({ { 7, QStringLiteral("هفتم الف") }, { 8, QStringLiteral("هشتم") } });
    EXPECT_TRUE(state.showsClassChips());
    EXPECT_EQ(state.classFilter(), 0);
}

TEST(GroupPicker, SubtitleSeparatesTheTeacherOnlyWhenThereIsOneEachNameIsolated)
{
    // The subtitle starts with U+200F (right-to-left mark) and wraps each name in U+2068 … U+2069.
    // The bullet appears only when there is a teacher.
    EXPECT_EQ(GroupPickerState::subtitle({ 1, QStringLiteral("ریاضی"), QStringLiteral("هفتم الف"), QStringLiteral("علی رضایی"), 7 }),
        QStringLiteral("\u200f\u2068هفتم الف\u2069 • \u2068علی رضایی\u2069"));
    EXPECT_EQ(
        GroupPickerState::subtitle({ 1, QStringLiteral("ریاضی"), QStringLiteral("هفتم الف"), QString(), 7 }), QStringLiteral("\u200f\u2068هفتم الف\u2069"));
}

TEST(GroupPicker, SubtitleOfLatinNamesLaysOutRightToLeft)
{
    // A class "7A" and a teacher "Sara Smith": the class stands at the right,
    // as in every other line of the page, not where a left-to-right line would put it.
    const QString line = GroupPickerState::subtitle({ 1, QStringLiteral("English"), QStringLiteral("7A"), QStringLiteral("Sara Smith"), 7 });
    // With automatic direction, the leading right-to-left mark makes the line right-to-left even
    // for Latin names. A larger cursorToX is further right, so the class stands right of the
    // teacher.
    QTextLayout layout(line, QFont(QStringLiteral("Vazirmatn"), 12));
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(1000);
    layout.endLayout();
    EXPECT_EQ(layout.textOption().textDirection(), Qt::LayoutDirectionAuto);
    EXPECT_TRUE(line.isRightToLeft());
    const int classAt = int(line.indexOf(QLatin1Char('7')));
    const int teacherAt = int(line.indexOf(QLatin1Char('S')));
    EXPECT_GT(laid.cursorToX(classAt), laid.cursorToX(teacherAt));
}

TEST(TextRules, TheCounterReadsLeftToRight)
{
    // The counter is the text's length over the limit, 4 of 250, isolated left to right. limit
    // cuts the new text to 3 characters. Grade values accept the Persian five (U+06F5) but not the
    // Arabic-Indic five (U+0665).
    EXPECT_EQ(TextRules::counter(QStringLiteral("سلام"), 250), QStringLiteral("\u20664/250\u2069"));
    EXPECT_EQ(TextRules::limit(QStringLiteral("ab"), QStringLiteral("abcd"), 3).text, QStringLiteral("abc"));
    EXPECT_TRUE(TextRules::isGradeValueChar(QChar(u'۵')));
    EXPECT_FALSE(TextRules::isGradeValueChar(QChar(u'٥')));
}
