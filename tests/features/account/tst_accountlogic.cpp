/*
 * Checks, without a server, the static rules behind the account page and its sheets. These cover
 * which saved-account row is marked active, how the password and add-account forms judge their
 * fields, and the page controller's fixed texts, header chips, phone splitting, profile lines and
 * menu-link handling. Three helpers in the anonymous namespace build SavedAccount and MenuLink
 * values and reduce rows to their active flags, so most tests are tables compared by plain list
 * equality. No state is shared between tests; each calls the static members directly with literal
 * inputs.
 */
#include "accountpage.h"
#include "accountsheets.h"
#include "core/utils/displaytext.h"

#include <gtest/gtest.h>

using namespace velk;

// The account page's and its sheets' rules, each a static member.
namespace
{

// Builds a saved account from a Latin-1 username and a UTF-8 full name. The full name defaults to
// empty, so tests can check what an account with no name shows through displayName().
SavedAccount saved(const char *username, qint64 loginId, const char *fullname = "")
{
    SavedAccount a;
    a.username = QString::fromLatin1(username);
    a.loginId = loginId;
    a.fullname = QString::fromUtf8(fullname);
    return a;
}

// Reduces rows to their active flags in order, so one list comparison catches both a wrongly
// marked row and a change in row order.
QList<bool> activeMarks(const QList<AccountRow> &rows)
{
    QList<bool> out;
    for (const AccountRow &row : rows)
        out.append(row.active);
    return out;
}

// Builds a menu link whose url and open mode default to a non-empty address opened in the browser,
// so only cases about an empty url or another open mode need to pass them.
MenuLink link(const char *key, const char *title, const char *icon, const char *url = "https://school.example/x", const char *open = "browser")
{
    MenuLink l;
    l.key = QString::fromLatin1(key);
    l.title = QString::fromUtf8(title);
    l.icon = QString::fromLatin1(icon);
    l.url = QString::fromLatin1(url);
    l.open = QString::fromLatin1(open);
    return l;
}

} // namespace

// The expected flags show that rows are matched to the session by username. Shared or zero login
// ids therefore never mark a second row, and an empty or unsaved session marks no row at all.
TEST(AccountRows, TheActiveRowIsTheSessionsAccountWhateverTheLoginIds)
{
    const struct {
        const char *name;
        QList<SavedAccount> accounts;
        QString session;
        QList<bool> active;
    } cases[] = {
        { "distinct ids", { saved("1001", 1001), saved("t100", 100) }, "t100", { false, true } },
        // Two accounts of one person share a login id: only the session's is active.
        { "shared login id", { saved("1002", 7), saved("1003", 7) }, "1003", { false, true } },
        // A server that omits the id gives 0 to every account.
        { "no login ids", { saved("a", 0), saved("b", 0), saved("c", 0) }, "b", { false, true, false } },
        { "no session", { saved("a", 0), saved("b", 5) }, "", { false, false } },
        { "session not saved", { saved("a", 1) }, "z", { false } },
    };
    // The case name is streamed into the failure message so a failing table row can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(activeMarks(AccountsSheetState::rowsFor(c.accounts, c.session)), c.active) << c.name;
}

TEST(AccountRows, RowsKeepTheStoredOrderAndTheAccountsTexts)
{
    // The saved order is t100 then 1001, with the session on 1001. The rows must keep that order
    // rather than move the active row to the front.
    const QList<AccountRow> rows = AccountsSheetState::rowsFor({ saved("t100", 100, "علی رضایی"), saved("1001", 1001) }, "1001");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].username, QStringLiteral("t100"));
    EXPECT_EQ(rows[0].displayName, QStringLiteral("علی رضایی"));
    // An account with an empty full name is expected to show exactly what its own displayName()
    // returns, whatever that falls back to.
    EXPECT_EQ(rows[1].displayName, saved("1001", 1001).displayName());
    // The switched message is built as fixed text, then the name passed through
    // DisplayText::isolated, then more fixed text.
    EXPECT_EQ(AccountsSheetState::switchedText(QStringLiteral("زهرا")),
        QStringLiteral("به حساب ") + DisplayText::isolated(QStringLiteral("زهرا")) + QStringLiteral(" وارد شدید"));
}

TEST(PasswordForm, EachFieldIsCheckedTrimmedWithItsText)
{
    // The expected error texts are read from the form's own static members, so a wording change
    // does not break the table.
    const QString current = ChangePasswordForm::currentRequiredText;
    const QString shortText = ChangePasswordForm::tooShortText;
    const QString mismatch = ChangePasswordForm::mismatchText;
    // The cases fix these rules. The current password must be non-blank. The new one needs at
    // least five characters after trimming, counted as code points rather than UTF-16 units. The
    // repetition is compared after trimming. When the new password is already too short, no
    // mismatch is reported for the repetition ("everything empty").
    const struct {
        const char *name;
        QString current, next, repeat;
        PasswordFieldErrors errors;
    } cases[] = {
        { "all good", "1234", "abcde", "abcde", {} },
        { "blank current", "   ", "abcde", "abcde", { current, {}, {} } },
        { "four characters padded with spaces", "1234", "  abcd  ", "  abcd  ", { {}, shortText, {} } },
        { "five after trimming", "1234", " abcde ", "abcde", {} },
        { "repetition differs only in spaces", "1234", "abcde", "  abcde\t", {} },
        { "repetition differs", "1234", "abcde", "abcdf", { {}, {}, mismatch } },
        { "everything empty", "", "", "", { current, shortText, {} } },
        { "empty repetition", "1234", "abcde", "", { {}, {}, mismatch } },
        { "Persian letters count", "1234", "سلام۱", "سلام۱", {} },
        // A letter outside the basic plane is one character, not two.
        { "four characters in five units", "1234", QString::fromUtf8("abc\xF0\x9F\x98\x80"), QString::fromUtf8("abc\xF0\x9F\x98\x80"), { {}, shortText, {} } },
    };
    // check returns all three field errors at once; an empty QString in a slot means that field
    // passed.
    for (const auto &c : cases)
        EXPECT_EQ(ChangePasswordForm::check(c.current, c.next, c.repeat), c.errors) << c.name;
}

// A field counts as missing when it is blank after trimming: spaces, a tab and default-constructed
// strings all fail.
TEST(AddAccount, BothFieldsMustHoldMoreThanSpace)
{
    EXPECT_TRUE(AddAccountForm::complete(QStringLiteral("1002"), QStringLiteral("1234")));
    EXPECT_FALSE(AddAccountForm::complete(QStringLiteral("  "), QStringLiteral("1234")));
    EXPECT_FALSE(AddAccountForm::complete(QStringLiteral("1002"), QStringLiteral(" \t")));
    EXPECT_FALSE(AddAccountForm::complete({}, {}));
}

TEST(AccountPage, FixedTexts)
{
    // Zero and one account both give the same generic subtitle. From two accounts on, the count is
    // written in ASCII digits before a fixed text.
    EXPECT_EQ(AccountPageController::accountsSubtitleFor(0), QStringLiteral("افزودن و جابجایی بین حساب\u200cها"));
    EXPECT_EQ(AccountPageController::accountsSubtitleFor(1), QStringLiteral("افزودن و جابجایی بین حساب\u200cها"));
    EXPECT_EQ(AccountPageController::accountsSubtitleFor(2), QStringLiteral("2 حساب ثبت شده"));
    EXPECT_EQ(AccountPageController::accountsSubtitleFor(3), QStringLiteral("3 حساب ثبت شده"));

    // versionText joins name and build as "name (build)". Two empty parts give an empty string,
    // not " ()".
    EXPECT_EQ(AccountPageController::versionText(QStringLiteral("9.2.2"), QStringLiteral("210")), QStringLiteral("9.2.2 (210)"));
    EXPECT_EQ(AccountPageController::versionText(QString(), QString()), QString());
    // A non-empty version is prefixed with a fixed word and wrapped by DisplayText::isolatedLtr,
    // and the tagline is ignored. Only an empty version shows the tagline.
    EXPECT_EQ(AccountPageController::aboutSubtitleFor(QStringLiteral("9.2.2 (210)"), QStringLiteral("شعار")),
        QStringLiteral("نسخه ") + DisplayText::isolatedLtr(QStringLiteral("9.2.2 (210)")));
    // Before the version is known: the tagline.
    EXPECT_EQ(AccountPageController::aboutSubtitleFor(QString(), QStringLiteral("شعار")), QStringLiteral("شعار"));
    // The build's own version is the project's.
    EXPECT_EQ(AccountPageController::versionText(QStringLiteral(VELK_VERSION_NAME), QStringLiteral(VELK_BUILD_NUMBER)), QStringLiteral("9.2.2 (210)"));

    // When signed in, the given name is used as is. When signed out, the name argument is ignored
    // and a generic label is built from a fixed prefix and the app name passed last.
    EXPECT_EQ(AccountPageController::fullNameFor(true, QStringLiteral("زهرا محمدی"), QStringLiteral("ولک")), QStringLiteral("زهرا محمدی"));
    EXPECT_EQ(AccountPageController::fullNameFor(false, QString(), QStringLiteral("ولک")), QStringLiteral("کاربر ولک"));

    // Only the host of a parseable address is shown; any other text comes back unchanged.
    EXPECT_EQ(AccountPageController::siteSubtitleFor(QStringLiteral("https://velk.example")), QStringLiteral("velk.example"));
    EXPECT_EQ(AccountPageController::siteSubtitleFor(QStringLiteral("not an address")), QStringLiteral("not an address"));
}

TEST(AccountPage, HeaderChipsOnlyWithText)
{
    // One chip is made per non-empty text, in role, class, school order with the icons badge,
    // class and school.
    const QList<HeaderChip> all
        = AccountPageController::chipsFor(QStringLiteral("دانش‌آموز"), QStringLiteral("هفتم الف"), QStringLiteral("فرزانگان"));
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].icon, QStringLiteral("badge"));
    EXPECT_EQ(all[1].icon, QStringLiteral("class"));
    EXPECT_EQ(all[2].icon, QStringLiteral("school"));
    // An empty class drops its chip, so the school chip moves up to index 1.
    const QList<HeaderChip> some = AccountPageController::chipsFor(QStringLiteral("دبیر"), QString(), QStringLiteral("فرزانگان"));
    ASSERT_EQ(some.size(), 2);
    EXPECT_EQ(some[1].text, QStringLiteral("فرزانگان"));
}

// Dashes and underscores both split, the parts are trimmed, and empty parts are dropped.
// Separators alone therefore give an empty list, and "0912--" gives a single number.
TEST(AccountPage, PhonesAreSplitAtDashesAndUnderscores)
{
    const struct {
        const char *value;
        QStringList phones;
    } cases[] = {
        { "09121234567", { "09121234567" } },
        { "09121234567 - 09351234567", { "09121234567", "09351234567" } },
        { "0912_0935-0919", { "0912", "0935", "0919" } },
        { " - ", {} },
        { "-", {} },
        { "0912--", { "0912" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccountPageController::splitPhones(QString::fromLatin1(c.value)), c.phones) << c.value;
}

TEST(AccountPage, TheProfileCardShowsKnownValuesInOrder)
{
    ProfileData profile;
    profile.melicode = QStringLiteral("0012345678");
    profile.mobile = QStringLiteral("09121234567 - 09127654321");
    profile.roleLabel = QStringLiteral("  ");
    profile.schoolName = QStringLiteral("فرزانگان");
    // Three lines are expected: the first-labelled line, mobile and school, in that order. The
    // role label, made only of spaces, yields no line, so blank-after-trimming values are skipped.
    const QList<InfoLine> lines = AccountPageController::infoLinesFor(profile);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].label, QStringLiteral("نام کاربری"));
    EXPECT_EQ(lines[1].label, QStringLiteral("شماره موبایل"));
    // Two numbers in the mobile value make that line stacked, with one value per number.
    EXPECT_TRUE(lines[1].stacked());
    EXPECT_EQ(lines[1].values, (QStringList { "09121234567", "09127654321" }));
    EXPECT_EQ(lines[2].label, QStringLiteral("مدرسه"));

    // A single number on one line; separators alone show as they came.
    profile.mobile = QStringLiteral("09121234567");
    EXPECT_FALSE(AccountPageController::infoLinesFor(profile)[1].stacked());
    // When splitting leaves no number, the raw text is kept as the single value instead of
    // dropping the line, so index 1 is still the mobile line.
    profile.mobile = QStringLiteral("-");
    const InfoLine dash = AccountPageController::infoLinesFor(profile)[1];
    EXPECT_EQ(dash.values, QStringList { "-" });
}

TEST(AccountPage, MenuLinksLeaveTheSupportLinksToTheSupportRow)
{
    // The first three links count as support: one by the key "support", one by its title, and one
    // by the icon "support". menuLinksFor drops these and keeps the rest in their given order.
    const QList<MenuLink> menu = {
        link("support", "گفتگو", "chat"),
        link("x", "پشتیبانی فنی", "link"),
        link("y", "راهنما", "support"),
        link("guide", "راهنما", "guide"),
        link("office", "تماس با دفتر", "phone", "tel:021"),
    };
    const QList<MenuLink> shown = AccountPageController::menuLinksFor(menu);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].key, QStringLiteral("guide"));
    EXPECT_EQ(shown[1].key, QStringLiteral("office"));
    // When every link is a support link, the menu comes back empty.
    EXPECT_TRUE(AccountPageController::menuLinksFor({ menu[0], menu[1], menu[2] }).isEmpty());
}

TEST(AccountPage, WhatAMenuLinkDoes)
{
    // The cases show the decision order. Support links win before the url is looked at: by key, by
    // title, or by the phone icon with an empty url. A non-support link with an empty url does
    // nothing. "webview" opens in the app, and any other open value, including "tab", goes to the
    // browser.
    const struct {
        MenuLink link;
        MenuLinkAction action;
    } cases[] = {
        { link("support", "a", "link"), MenuLinkAction::SupportChat },
        { link("k", "a", "phone", ""), MenuLinkAction::SupportChat },
        { link("k", "پشتیبانی", "link"), MenuLinkAction::SupportChat },
        { link("k", "a", "link", ""), MenuLinkAction::Nothing },
        { link("k", "a", "link", "https://s.example", "webview"), MenuLinkAction::WebView },
        { link("k", "a", "link", "https://s.example", "browser"), MenuLinkAction::Browser },
        { link("k", "a", "link", "https://s.example", "tab"), MenuLinkAction::Browser },
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccountPageController::linkAction(c.link), c.action) << c.link.title.toStdString() << " " << c.link.open.toStdString();

    // Known icon names map to their shown names; unknown or empty names fall back to "link".
    const struct {
        const char *icon;
        const char *shown;
    } icons[] = { { "support", "support_agent" }, { "guide", "book" }, { "video", "play_circle" }, { "shop", "shopping_bag" }, { "phone", "call" },
        { "apps", "link" }, { "", "link" } };
    for (const auto &i : icons)
        EXPECT_EQ(AccountPageController::menuIcon(QString::fromLatin1(i.icon)), QString::fromLatin1(i.shown)) << i.icon;

    // menuLinkPage builds the arguments for the in-app page: the fixed path menuapp.php, the
    // link's url and title, the header shown and desktop mode off.
    const QVariantMap page = AccountPageController::menuLinkPage(link("g", "راهنما", "guide", "https://s.example/guide.php", "webview"));
    EXPECT_EQ(page.value("path").toString(), QStringLiteral("menuapp.php"));
    EXPECT_EQ(page.value("url").toString(), QStringLiteral("https://s.example/guide.php"));
    EXPECT_EQ(page.value("title").toString(), QStringLiteral("راهنما"));
    EXPECT_TRUE(page.value("showHeader").toBool());
    EXPECT_FALSE(page.value("desktopMode").toBool());
}
