/*
 * Tests DisplayText, the helpers that prepare text for right-to-left lines. shown cuts long text
 * to shownLimit units at a character boundary with a trailing ellipsis, and fromServer strips bidi
 * controls that could reorder nearby text. isolateLtrRuns, isolated, isolatedLtr and rightToLeft
 * wrap runs in Unicode isolates or put a right-to-left mark in front. SnackController is checked
 * to pass its message through the same cut, and the last test lays lines out through a bidi
 * support helper to confirm their visual order.
 */
#include "core/utils/displaytext.h"
#include "core/widgets/overlays/snackcontroller.h"
#include "support/bidilayout.h"

#include <gtest/gtest.h>

using velk::DisplayText;

namespace
{

// U+2066 LEFT-TO-RIGHT ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, which open and close an
// isolated run in the expected strings.
const QString lri = QString(QChar(0x2066));
const QString pdi = QString(QChar(0x2069));

TEST(DisplayText, ShortTextsComeBackAsTheyAre)
{
    EXPECT_EQ(DisplayText::shown(QString()), QString());
    // The limit is inclusive, so a text of exactly shownLimit units comes back untouched.
    const QString exact(DisplayText::shownLimit, QChar(0x0628));
    EXPECT_EQ(DisplayText::shown(exact), exact);
}

struct CutCase {
    const char *name;
    QString text;
    int limit;
    QString expected;
};

TEST(DisplayText, CutsAtACharacterBoundaryWithAnEllipsis)
{
    const QString emoji = QString::fromUtf8("😀"); // a surrogate pair
    const QString combined = QStringLiteral("e\u0301"); // e and a combining acute accent
    // The limit counts the ellipsis, so limit 5 keeps four units: "abcd…". If the fourth unit is
    // the first half of a surrogate pair, or a base letter whose combining accent is the fifth,
    // the whole character goes and only "abc" stays. A pair that ends at the fourth unit is kept
    // whole, and limit 1 leaves room only for the ellipsis.
    const CutCase cases[] = {
        { "plain", QStringLiteral("abcdefghij"), 5, QStringLiteral("abcd…") },
        { "pair across the cut", QStringLiteral("abc") + emoji + QStringLiteral("zz"), 5, QStringLiteral("abc…") },
        { "pair before the cut", QStringLiteral("ab") + emoji + QStringLiteral("zzz"), 5, QStringLiteral("ab") + emoji + QStringLiteral("…") },
        { "combined character across the cut", QStringLiteral("abc") + combined + QStringLiteral("zz"), 5, QStringLiteral("abc…") },
        { "limit of one", QStringLiteral("abc"), 1, QStringLiteral("…") },
    };
    for (const CutCase &c : cases)
        EXPECT_EQ(DisplayText::shown(c.text, c.limit), c.expected) << c.name;
}

TEST(DisplayText, AMillionCharactersBecomeTheLimit)
{
    // A surrogate pair sits after 999 units, among a million more. The unit just before the
    // ellipsis must not be a high surrogate cut off from its partner.
    const QString huge = QString(999, QChar(0x0628)) + QString::fromUtf8("😀") + QString(1000000, QChar(0x0628));
    const QString shown = DisplayText::shown(huge);
    EXPECT_LE(shown.size(), DisplayText::shownLimit);
    EXPECT_FALSE(shown.at(shown.size() - 2).isHighSurrogate());
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
}

TEST(DisplayText, TheToastShowsAtMostTheLimit)
{
    velk::SnackController snack(nullptr);
    // A million-unit message is cut to the limit, while a short one comes back as given, markup
    // included and unescaped.
    snack.show(QString(1000000, QChar(0x0628)), true);
    EXPECT_LE(snack.message().size(), DisplayText::shownLimit);
    snack.show(QStringLiteral("<b>ok</b>"));
    EXPECT_EQ(snack.message(), QStringLiteral("<b>ok</b>"));
}

struct RunCase {
    const char *name;
    QString sentence;
    QString expected;
};

TEST(DisplayText, IsolatesLeftToRightRunsInASentence)
{
    // Left-to-right runs such as digits, Latin words, a masked number with its stars and a slashed
    // date are wrapped in LRI...PDI, and a trailing full stop stays outside. A sentence opening
    // with a run, or with an isolate it already holds, gets U+200F RIGHT-TO-LEFT MARK in front. A
    // run already isolated is not wrapped again, and text with no run comes back as is.
    const RunCase cases[] = {
        { "masked phone number", QStringLiteral("رمز عبور به شماره 0912***4567 ارسال شد"),
            QStringLiteral("رمز عبور به شماره ") + lri + QStringLiteral("0912***4567") + pdi + QStringLiteral(" ارسال شد") },
        { "date and a Latin word", QStringLiteral("تاریخ 1403/07/01 در VELK."),
            QStringLiteral("تاریخ ") + lri + QStringLiteral("1403/07/01") + pdi + QStringLiteral(" در ") + lri + QStringLiteral("VELK") + pdi
                + QStringLiteral(".") },
        { "no run", QStringLiteral("ارسال شد"), QStringLiteral("ارسال شد") },
        { "a sentence opening with its run", QStringLiteral("VELK • سامانه آموزش"),
            QStringLiteral("\u200f") + lri + QStringLiteral("VELK") + pdi + QStringLiteral(" • سامانه آموزش") },
        { "opening with an isolate of the server's", lri + QStringLiteral("12") + pdi + QStringLiteral(" پیام"),
            QStringLiteral("\u200f") + lri + QStringLiteral("12") + pdi + QStringLiteral(" پیام") },
        { "already isolated", QStringLiteral("شماره ") + lri + QStringLiteral("0912***4567") + pdi,
            QStringLiteral("شماره ") + lri + QStringLiteral("0912***4567") + pdi },
        { "empty", QString(), QString() },
    };
    for (const RunCase &c : cases)
        EXPECT_EQ(DisplayText::isolateLtrRuns(c.sentence), c.expected) << c.name;
}

struct ServerCase {
    const char *name;
    QString text;
    QString expected;
};

// Server text loses every control that could reorder what is around it;
// what Persian writing needs stays, and paired isolates are left alone.
TEST(DisplayText, ServerTextLosesItsBidiControls)
{
    const QString zwnj = QStringLiteral("\u200C");
    // Embeddings and overrides (U+202A..U+202E) always go. An isolate opener with no later PDI, or
    // a PDI with no open isolate, is dropped, while matched pairs stay. In the nested case only
    // the unclosed outer RLI goes. ZWNJ, ZWJ, LRM, RLM and the Arabic letter mark are kept.
    const ServerCase cases[] = {
        { "LRE", QStringLiteral("\u202A19/20"), QStringLiteral("19/20") },
        { "RLE", QStringLiteral("\u202B19/20"), QStringLiteral("19/20") },
        { "PDF", QStringLiteral("19\u202C/20"), QStringLiteral("19/20") },
        { "LRO", QStringLiteral("\u202D02/91"), QStringLiteral("02/91") },
        { "RLO before a grade", QStringLiteral("\u202E02/91"), QStringLiteral("02/91") },
        { "RLO ending a course name", QStringLiteral("ریاضی\u202E"), QStringLiteral("ریاضی") },
        { "lone LRI", QStringLiteral("\u2066نمره 91"), QStringLiteral("نمره 91") },
        { "lone RLI", QStringLiteral("نمره\u2067 91"), QStringLiteral("نمره 91") },
        { "lone FSI", QStringLiteral("91\u2068"), QStringLiteral("91") },
        { "lone PDI closes nothing", QStringLiteral("نام\u2069 91"), QStringLiteral("نام 91") },
        { "PDI before its opener", QStringLiteral("\u2069a\u2066"), QStringLiteral("a") },
        { "paired isolates stay", QStringLiteral("کد \u206612\u2069 و \u2068x\u2069"), QStringLiteral("کد \u206612\u2069 و \u2068x\u2069") },
        { "nested, one left open", QStringLiteral("\u2067a\u2066b\u2069"), QStringLiteral("a\u2066b\u2069") },
        { "joiners and marks stay", QStringLiteral("می") + zwnj + QStringLiteral("شود\u200D\u200E\u200F\u061C"),
            QStringLiteral("می") + zwnj + QStringLiteral("شود\u200D\u200E\u200F\u061C") },
        { "plain", QStringLiteral("دانش") + zwnj + QStringLiteral("آموز"), QStringLiteral("دانش") + zwnj + QStringLiteral("آموز") },
        { "empty", QString(), QString() },
    };
    for (const ServerCase &c : cases)
        EXPECT_EQ(DisplayText::fromServer(c.text), c.expected) << c.name;
}

TEST(DisplayText, IsolatesARun)
{
    // isolated uses FSI (U+2068), which takes the direction of the run's first strong character,
    // while isolatedLtr forces left to right with LRI.
    EXPECT_EQ(DisplayText::isolated(QStringLiteral("a")), QStringLiteral("\u2068a\u2069"));
    EXPECT_EQ(DisplayText::isolatedLtr(QStringLiteral("12")), QStringLiteral("\u206612\u2069"));
}

TEST(DisplayText, ALineStartingWithAnIsolateStillReadsRightToLeft)
{
    const QString parts = DisplayText::isolated(QStringLiteral("7A")) + QStringLiteral(" • ") + DisplayText::isolated(QStringLiteral("Sara"));
    // Nothing strong outside the isolates: the line alone would read left to right.
    EXPECT_FALSE(parts.isRightToLeft());
    // rightToLeft puts an invisible U+200F in front, a strong right-to-left character that sets
    // the line's direction.
    const QString line = DisplayText::rightToLeft(parts);
    EXPECT_EQ(line, QStringLiteral("\u200f") + parts);
    EXPECT_TRUE(line.isRightToLeft());
    // Laid out: the class at the right, the name at the left; without the mark the other way round.
    EXPECT_TRUE(velk::test::readsRightToLeft(line, { QStringLiteral("7A"), QStringLiteral("•"), QStringLiteral("Sara") }));
    EXPECT_FALSE(velk::test::readsRightToLeft(parts, { QStringLiteral("7A"), QStringLiteral("•"), QStringLiteral("Sara") }));
    // A sentence whose first run gets isolated lays out the same way.
    EXPECT_TRUE(velk::test::readsRightToLeft(
        DisplayText::isolateLtrRuns(QStringLiteral("0912***4567 شماره همراه شما")), { QStringLiteral("0912"), QStringLiteral("شماره") }));
}

} // namespace
