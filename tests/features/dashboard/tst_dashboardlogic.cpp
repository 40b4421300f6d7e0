/*
 * Unit checks of the dashboard's pure text and layout rules, each feeding fixed inputs to a static
 * helper or a small state object and comparing the result with a table of expected values. The two
 * helpers in the anonymous namespace build news items and system messages from just the fields a
 * row needs and leave every other field at its default. Table rows stream their inputs on failure,
 * so a mismatch names the row that broke. The last test runs the whole layout step over hand-built
 * dashboard data, so the promo filter, initials, badge, list sizes and section flags are checked
 * together.
 */
#include "core/brand/brandconfig.h"
#include "dashboardcontroller.h"
#include "dashboardheader.h"
#include "dashboardlogic.h"
#include "newsslider.h"
#include "newstexts.h"
#include "notificationscontroller.h"
#include "shortcutstyle.h"
#include "systemmessagelook.h"

#include <gtest/gtest.h>

using namespace velk;

namespace
{

// Link and text default to empty strings, so a row that only tests the title passes one argument.
NewsItem news(const QString &title, const QString &link = {}, const QString &text = {})
{
    NewsItem item;
    item.title = title;
    item.link = link;
    item.text = text;
    return item;
}

// Tone and any other field keep their defaults, which is why the warning case further down sets
// the tone by hand after building the message.
SystemMessage message(const QString &media, const QString &link, const QString &text = {})
{
    SystemMessage m;
    m.media = media;
    m.link = link;
    m.text = text;
    return m;
}

} // namespace

TEST(DashboardController, InstagramPromoFilter)
{
    // One row per input triple, with the expected verdict for the three fields taken together.
    struct Row {
        const char *title;
        const char *link;
        const char *text;
        bool promo;
    };
    // The expected verdicts show that the match ignores case, looks in the title, the link and the
    // text, accepts a Persian spelling, and also fires on a word that merely begins with the same
    // letters, as the installation guide row shows.
    const Row rows[] = {
        { "Follow us on INSTAGRAM", "", "", true },
        { "صفحه ما", "https://www.instagram.com/school", "", true },
        { "خبر", "", "ما را در اینستاگرام دنبال کنید", true },
        { "Installation guide", "", "", true },
        { "اردوی علمی", "https://school.example/news/1", "ثبت‌نام تا پایان هفته", false },
        // Joined with spaces: "ins" + "ta" across two texts does not count.
        { "ins", "ta", "", false },
        { "", "", "", false },
    };
    // Every field is streamed on failure because a row may be decided by any one of the three.
    for (const Row &row : rows)
        EXPECT_EQ(DashboardController::isInstagramPromo(row.title, row.link, row.text), row.promo) << row.title << " " << row.link << " " << row.text;

    // Four items go in and two promotions come out, one by its title and one by "insta" in its
    // text; the survivors keep their order, a before c.
    const QList<NewsItem> kept = DashboardController::withoutPromos(QList<NewsItem> { news("a"), news("Instagram"), news("b", "", "insta"), news("c") });
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].title, "a");
    EXPECT_EQ(kept[1].title, "c");
    // withoutPromos also has an overload for system messages, and it applies the same test to a
    // message's text, so a lone promo message leaves an empty list.
    SystemMessage promo;
    promo.text = QStringLiteral("صفحه اینستاگرام مدرسه");
    EXPECT_TRUE(DashboardController::withoutPromos(QList<SystemMessage> { promo }).isEmpty());
}

TEST(DashboardHeader, InitialsByGraphemeCluster)
{
    struct Row {
        QString name;
        QString initials;
    };
    // Empty and all-blank names give one fixed fallback letter instead of an empty string.
    // Otherwise the expected values take the first cluster of the first word and of the last word:
    // "a   b \t c" gives "ac", skipping the middle word and any run of spaces or tabs, and a
    // single word gives a single letter.
    const Row rows[] = {
        { "", "و" },
        { "   ", "و" },
        { "Ali", "A" },
        { "علی رضایی", "عر" },
        { "a   b \t c", "ac" },
        { "  زهرا  ", "ز" },
        // A letter with its combining mark stays whole.
        { QStringLiteral("e\u0301mile zola"), QStringLiteral("e\u0301z") },
        // A character beyond the basic plane (a surrogate pair) stays whole.
        { QStringLiteral("\U0001D4D0lex \U0001F600x"), QStringLiteral("\U0001D4D0\U0001F600") },
        // A family emoji joined by zero-width joiners is one cluster.
        { QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") },
    };
    for (const Row &row : rows)
        EXPECT_EQ(DashboardHeaderTexts::initials(row.name), row.initials) << row.name.toStdString();
}

TEST(DashboardHeader, BadgeAndTitle)
{
    // Zero and negative counts give no badge, 1 to 99 are shown in ASCII digits, and from 100 up
    // the badge is capped at a Persian-digit 99 followed by a plus sign.
    const std::pair<qint64, QString> badges[] = { { -3, "" }, { 0, "" }, { 1, "1" }, { 7, "7" }, { 99, "99" }, { 100, "۹۹+" }, { 250, "۹۹+" } };
    for (const auto &[count, text] : badges)
        EXPECT_EQ(DashboardHeaderTexts::badge(count), text) << count;

    // The title is the school name when one is given and otherwise the second argument; the
    // greeting joins its two parts with one space.
    EXPECT_EQ(DashboardHeaderTexts::title("دبیرستان فرزانگان", "ولک"), "دبیرستان فرزانگان");
    EXPECT_EQ(DashboardHeaderTexts::title("", "ولک"), "ولک");
    EXPECT_EQ(DashboardHeaderTexts::greeting("روز بخیر", "زهرا محمدی"), "روز بخیر زهرا محمدی");
}

TEST(NewsSlider, TicksWrapAndTheTimerIsDecidedOnce)
{
    // Three slides run 1, 2, 3, 1 ...; a user on slide 3 sees slide 1 next.
    EXPECT_EQ(NewsSliderState::nextSlide(0, 3), 1);
    EXPECT_EQ(NewsSliderState::nextSlide(1, 3), 2);
    EXPECT_EQ(NewsSliderState::nextSlide(2, 3), 0);
    // The count is the one at the tick: fewer slides after a refresh wrap early.
    EXPECT_EQ(NewsSliderState::nextSlide(4, 2), 1);
    // A single slide wraps to itself, and a count of zero gives 0 instead of dividing by zero.
    EXPECT_EQ(NewsSliderState::nextSlide(0, 1), 0);
    EXPECT_EQ(NewsSliderState::nextSlide(3, 0), 0);
    // The timer needs at least two slides; the dots are hidden for one slide and shown for three.
    EXPECT_FALSE(NewsSliderState::runsTimer(0));
    EXPECT_FALSE(NewsSliderState::runsTimer(1));
    EXPECT_TRUE(NewsSliderState::runsTimer(2));
    EXPECT_FALSE(NewsSliderState::showsDots(1));
    EXPECT_TRUE(NewsSliderState::showsDots(3));

    // A slider made with three slides runs its timer for its whole life,
    // whatever a refresh leaves on screen; each tick counts the slides then.
    NewsSliderState three;
    // classBegin and componentComplete follow the QML object lifecycle. The count set between them
    // is the one the timer is decided from, and later setCount calls change the dots and next()
    // but not timerRuns().
    three.classBegin();
    three.setCount(3);
    three.componentComplete();
    EXPECT_TRUE(three.timerRuns());
    EXPECT_TRUE(three.dotsShown());
    EXPECT_EQ(three.next(2), 0);
    // After a refresh down to one slide the timer keeps ticking, but next(0) wraps to 0, so the
    // view stays on that slide.
    three.setCount(1);
    EXPECT_TRUE(three.timerRuns());
    EXPECT_FALSE(three.dotsShown());
    EXPECT_EQ(three.next(0), 0);
    // One made with a single slide never starts, even when more arrive.
    NewsSliderState one;
    one.classBegin();
    one.setCount(1);
    one.componentComplete();
    // Four slides arriving after completion do not start the timer. next(3) is still 0, because
    // with four slides 3 + 1 wraps to 0.
    one.setCount(4);
    EXPECT_FALSE(one.timerRuns());
    EXPECT_EQ(one.next(3), 0);
}

TEST(NewsTexts, RowsTimesAndTones)
{
    // Icons cycle every three rows by index, so row 3 repeats row 0, and neighbouring rows also
    // differ in colour.
    EXPECT_EQ(NewsTexts::rowIcon(0).icon, "groups");
    EXPECT_EQ(NewsTexts::rowIcon(1).icon, "event_available");
    EXPECT_EQ(NewsTexts::rowIcon(2).icon, "insights");
    EXPECT_EQ(NewsTexts::rowIcon(3).icon, "groups");
    EXPECT_NE(NewsTexts::rowIcon(0).color, NewsTexts::rowIcon(1).color);
    EXPECT_NE(NewsTexts::rowIcon(1).color, NewsTexts::rowIcon(2).color);
    // The relative time is preferred and the date is the fallback; when both are empty the result
    // is empty.
    EXPECT_EQ(NewsTexts::time("دیروز", "1403/08/01"), "دیروز");
    EXPECT_EQ(NewsTexts::time("", "1403/08/01"), "1403/08/01");
    EXPECT_EQ(NewsTexts::time("", ""), "");

    // Tone names match exactly and with case: "Warning" and the empty tone both fall back to blue.
    const std::pair<const char *, const char *> tones[]
        = { { "warning", "orange" }, { "danger", "red" }, { "success", "green" }, { "info", "blue" }, { "Warning", "blue" }, { "", "blue" } };
    for (const auto &[tone, key] : tones)
        EXPECT_EQ(SystemMessageLook::toneKey(tone), key) << tone;

    // An empty body is replaced by a fixed Persian placeholder sentence, and any other body is
    // passed through as it is.
    EXPECT_EQ(NewsTexts::detail(""), "متنی برای این خبر ثبت نشده است.");
    EXPECT_EQ(NewsTexts::detail("متن"), "متن");
}

TEST(SystemMessageLook, CutAt220Units)
{
    // The limit is 220 UTF-16 units: exactly 220 passes untouched, and 221 is cut to 220 plus a
    // one-unit ellipsis.
    const QString exact(220, QLatin1Char('a'));
    EXPECT_EQ(SystemMessageLook::cutBody(exact, false), exact);
    const QString longer = exact + QLatin1Char('b');
    EXPECT_EQ(SystemMessageLook::cutBody(longer, false), exact + QStringLiteral("…"));
    // The messages page shows it whole; the text is trimmed either way.
    EXPECT_EQ(SystemMessageLook::cutBody("  " + longer + "\n", true), longer);
    // Trimming comes before the length check, so 2 + 220 + 2 units trim to 220 and are not cut.
    EXPECT_EQ(SystemMessageLook::cutBody("  " + exact + "  ", false), exact);

    // White space before the cut goes before the ellipsis.
    const QString spaced = QString(215, QLatin1Char('a')) + QStringLiteral("     ") + QStringLiteral("tail of the text");
    // The cut at unit 220 falls inside the five spaces at units 215 to 219, and the trailing
    // blanks are dropped, leaving 215 letters and the ellipsis.
    EXPECT_EQ(SystemMessageLook::cutBody(spaced, false), QString(215, QLatin1Char('a')) + QStringLiteral("…"));

    // A surrogate pair across the cut goes whole.
    const QString emoji = QString(219, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QStringLiteral("rest");
    // The emoji's surrogate pair sits at units 219 and 220, so a cut at 220 would split it; the
    // expected result backs up to 219 units instead.
    const QString cutEmoji = SystemMessageLook::cutBody(emoji, false);
    EXPECT_EQ(cutEmoji, QString(219, QLatin1Char('a')) + QStringLiteral("…"));
    // The unit just before the ellipsis is checked directly, so a lone high surrogate cannot pass
    // unnoticed.
    EXPECT_FALSE(cutEmoji.at(cutEmoji.size() - 2).isHighSurrogate());

    // So does a letter with its combining mark, and a joined emoji family.
    const QString marked = QString(219, QLatin1Char('a')) + QStringLiteral("e\u0301") + QStringLiteral("xyz");
    // The letter and its combining acute take units 219 and 220, so the whole cluster goes and 219
    // letters remain.
    EXPECT_EQ(SystemMessageLook::cutBody(marked, false), QString(219, QLatin1Char('a')) + QStringLiteral("…"));
    // The family is three surrogate pairs and two joiners, eight units at 215 to 222; the limit
    // falls inside it, so the whole cluster is dropped back to 215.
    const QString family = QString(215, QLatin1Char('a')) + QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") + QStringLiteral("xyz");
    EXPECT_EQ(SystemMessageLook::cutBody(family, false), QString(215, QLatin1Char('a')) + QStringLiteral("…"));
    // The zero-width non-joiner belongs to the letter before it: the cut
    // does not leave that letter without it.
    const QString persian = QString(110, QChar(0x0645)) + QString(110, QChar(0x06CC)) + QStringLiteral("\u200Cها");
    // The 220 letters fill the limit exactly and the non-joiner is unit 220, so the expected
    // result also drops the 220th letter and keeps 219.
    EXPECT_EQ(SystemMessageLook::cutBody(persian, false), persian.left(219) + QStringLiteral("…"));
}

TEST(SystemMessageLook, MediaLinkAndMore)
{
    struct Parts {
        bool media;
        bool linkButton;
        bool moreButton;
    };
    struct Row {
        const char *name;
        SystemMessage message;
        bool moreFlag;
        bool callback;
        Parts expected;
    };
    // Going by the rows, media needs an image or video kind and a non-empty link, the link button
    // needs the link kind and an address, and the more button needs both the flag and a callback.
    const Row rows[] = {
        { "an image", message("image", "https://s/a.jpg"), false, false, { true, false, false } },
        { "an image without a link shows nothing", message("image", ""), false, false, { false, false, false } },
        { "a video", message("video", "https://s/a.mp4"), true, true, { true, false, true } },
        { "a link", message("link", "https://s/page"), true, false, { false, true, false } },
        { "a link without an address", message("link", ""), false, false, { false, false, false } },
        { "more needs its callback", message("", ""), true, false, { false, false, false } },
        { "more with its callback", message("", ""), true, true, { false, false, true } },
    };
    for (const Row &row : rows) {
        // Each row gets a fresh look, so no flag set for an earlier row carries into this one.
        SystemMessageLook look;
        look.setMessage(row.message);
        look.setMore(row.moreFlag);
        look.setHasMoreAction(row.callback);
        EXPECT_EQ(look.media(), row.expected.media) << row.name;
        EXPECT_EQ(look.linkButton(), row.expected.linkButton) << row.name;
        EXPECT_EQ(look.moreButton(), row.expected.moreButton) << row.name;
    }
    // The card's body and tone follow its message and flags.
    SystemMessageLook look;
    // 220 kept units plus the one-unit ellipsis also add up to 221, so the size alone does not
    // prove the cut; the endsWith check does.
    look.setMessage(message("", "", QString(221, QLatin1Char('a'))));
    EXPECT_EQ(look.body().size(), 221);
    EXPECT_TRUE(look.body().endsWith(QStringLiteral("…")));
    // Turning full text on shows the same message uncut, without setting the message again.
    look.setFullText(true);
    EXPECT_EQ(look.body(), QString(221, QLatin1Char('a')));
    SystemMessage warning = message("", "");
    warning.tone = QStringLiteral("warning");
    look.setMessage(warning);
    // The warning tone resolves to a fixed ARGB value with full alpha.
    EXPECT_EQ(look.tone(), QColor::fromRgba(0xFFF59E0B));
}

TEST(DashboardLogic, MediaPageTitle)
{
    // The message's own title is used when present, and otherwise the kind label passed in.
    EXPECT_EQ(mediaPageTitle("", "تصویر"), "تصویر");
    EXPECT_EQ(mediaPageTitle("", "ویدیو"), "ویدیو");
    EXPECT_EQ(mediaPageTitle("برنامه", "ویدیو"), "برنامه");
}

TEST(ShortcutStyles, Table)
{
    const QColor primary(0x3D5AFE);
    // soft mixes the test primary with white by a factor of 0.92; it is the fallback background,
    // and with the active brand it must equal the brand's own primarySoft.
    const QColor soft = mixColor(primary, Qt::white, 0.92);
    struct Row {
        const char *key;
        const char *icon;
        QColor background;
        QColor foreground;
    };
    // Keys match exactly and with case: "Grades", an unknown key and the empty key all fall back
    // to the generic icon on soft and primary, and virtual_class and chat share one look.
    const Row rows[] = {
        { "grades", "menu_book", QColor(0xE7F7EC), QColor(0x16A34A) },
        { "attendance", "how_to_reg", soft, primary },
        { "disciplinary", "gpp_maybe", QColor(0xFFE9EF), QColor(0xF43F6E) },
        { "online_class", "videocam", QColor(0xF3EDFF), QColor(0x8B5CF6) },
        { "quiz", "assignment", QColor(0xFFF1E6), QColor(0xFF7A18) },
        { "virtual_class", "cast_for_education", QColor(0xE2FAF6), QColor(0x00C2A8) },
        { "chat", "forum", QColor(0xE2FAF6), QColor(0x00C2A8) },
        { "Grades", "apps", soft, primary },
        { "library", "apps", soft, primary },
        { "", "apps", soft, primary },
    };
    for (const Row &row : rows) {
        const IconBoxLook style = ShortcutStyles::forIcon(row.key, primary);
        EXPECT_EQ(style.icon, row.icon) << row.key;
        EXPECT_EQ(style.background, row.background) << row.key;
        EXPECT_EQ(style.foreground, row.foreground) << row.key;
    }
    // The soft brand colour is the brand's own primarySoft.
    EXPECT_EQ(ShortcutStyles::forIcon("x", BrandRegistry::active().primary()).background, BrandRegistry::active().primarySoft());
}

TEST(NotificationsController, TileStyles)
{
    const QColor primary(0x3D5AFE);
    // This table differs from the shortcut table: "grade" in the singular gets the grade icon,
    // "grades" and the empty kind get the default notifications look, and attendance takes the
    // caller's primary colour.
    const std::tuple<const char *, const char *, QColor> rows[] = {
        { "grade", "menu_book", QColor(0x16A34A) },
        { "grades", "notifications", QColor(0x0EA5E9) },
        { "attendance", "how_to_reg", primary },
        { "disciplinary", "gpp_maybe", QColor(0xF43F6E) },
        { "news", "newspaper", QColor(0xFF7A18) },
        { "", "notifications", QColor(0x0EA5E9) },
    };
    for (const auto &[kind, icon, color] : rows) {
        EXPECT_EQ(NotificationsController::tileStyle(kind, primary).icon, icon) << kind;
        EXPECT_EQ(NotificationsController::tileStyle(kind, primary).color, color) << kind;
    }
}

TEST(DashboardController, SocialBanners)
{
    // The handle is the last path segment, with a trailing slash ignored and an @ added in front;
    // a URL without a path comes back unchanged.
    EXPECT_EQ(DashboardController::instagramHandle("https://instagram.com/velk_app"), "@velk_app");
    EXPECT_EQ(DashboardController::instagramHandle("https://instagram.com/velk_app/"), "@velk_app");
    EXPECT_EQ(DashboardController::instagramHandle("https://instagram.com"), "https://instagram.com");
    // http and https prefixes are both stripped, and an address without a scheme is kept as it is.
    EXPECT_EQ(DashboardController::eitaaLabel("https://eitaa.com/velk"), "eitaa.com/velk");
    EXPECT_EQ(DashboardController::eitaaLabel("http://eitaa.com/velk"), "eitaa.com/velk");
    EXPECT_EQ(DashboardController::eitaaLabel("eitaa.com/velk"), "eitaa.com/velk");

    // The addresses read left to right inside the Persian cards.
    const SocialBanner instagram = DashboardController::instagramBanner(QStringLiteral("ولک"), QStringLiteral("https://instagram.com/velk_app"));
    // The subtitle wraps the address in U+2066 and U+2069 isolates, while the Persian brand name
    // goes into the title without them.
    EXPECT_EQ(instagram.title, QStringLiteral("اینستاگرام ولک را دنبال کنید"));
    EXPECT_EQ(instagram.subtitle, QStringLiteral("\u2066@velk_app\u2069"));
    EXPECT_EQ(instagram.address, QStringLiteral("https://instagram.com/velk_app"));
    const SocialBanner eitaa = DashboardController::eitaaBanner(QStringLiteral("ولک"), QStringLiteral("https://eitaa.com/velk"));
    EXPECT_EQ(eitaa.title, QStringLiteral("ایتا ولک را دنبال کنید"));
    EXPECT_EQ(eitaa.subtitle, QStringLiteral("\u2066eitaa.com/velk\u2069"));
    EXPECT_EQ(eitaa.address, QStringLiteral("https://eitaa.com/velk"));
    // A Latin brand name is isolated the same way inside the Persian title, and an empty address
    // still yields a title.
    EXPECT_EQ(DashboardController::eitaaBanner(QStringLiteral("Velk"), {}).title, QStringLiteral("ایتا \u2066Velk\u2069 را دنبال کنید"));
}

TEST(DashboardController, ViewFiltersAndFlags)
{
    DashboardData data;
    data.fullname = QStringLiteral("زهرا محمدی");
    data.greeting = QStringLiteral("روز بخیر");
    data.unreadNotifications = 120;
    // Two slides, one of them a promo, must leave one slide.
    data.slider = { news("اسلاید"), news("insta") };
    for (int i = 0; i < 5; ++i)
        data.news.append(news(QStringLiteral("خبر %1").arg(i)));
    // Inserting the promo at index 1 makes six news items, and filtering must bring them back to
    // five in their original order.
    data.news.insert(1, news("Instagram"));
    // The only message is a promo, so the messages section has nothing left and must be hidden.
    data.messages = { message("", "", "اینستاگرام مدرسه") };
    const DashboardView view = DashboardController::layout(data, "ولک", true);
    EXPECT_EQ(view.title, "ولک");
    EXPECT_EQ(view.greetingLine, "روز بخیر زهرا محمدی");
    EXPECT_EQ(view.initials, "زم");
    EXPECT_EQ(view.badge, "۹۹+");
    // 120 unread gives the capped badge. latestNews holds the first three of the filtered news, so
    // its index 1 is the item numbered 1. No stats and no shortcuts in the data keep stats hidden
    // and shortcuts empty, and the third argument turns the social section on.
    EXPECT_EQ(view.slides.size(), 1);
    EXPECT_EQ(view.news.size(), 5);
    ASSERT_EQ(view.latestNews.size(), 3);
    EXPECT_EQ(view.latestNews[1].title, "خبر 1");
    EXPECT_TRUE(view.showSlider);
    EXPECT_FALSE(view.showMessages);
    EXPECT_TRUE(view.showNews);
    EXPECT_FALSE(view.showStats);
    EXPECT_TRUE(view.showSocial);
    EXPECT_TRUE(view.shortcuts.isEmpty());

    // Empty data with the social switch off turns every section off, and an unread count of zero
    // gives no badge.
    const DashboardView other = DashboardController::layout(DashboardData {}, "توارا", false);
    EXPECT_FALSE(other.showSlider || other.showMessages || other.showNews || other.showStats || other.showSocial);
    EXPECT_TRUE(other.badge.isEmpty());
}
