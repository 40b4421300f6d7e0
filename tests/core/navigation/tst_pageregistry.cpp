/*
 * Checks how a shortcut item becomes a navigation target and how PageRegistry holds native pages.
 * resolveShortcut takes the item's type, key and page together with a key-to-page map, and picks a
 * native page, the chat tab, the web view or nothing. PageRegistry makes the same decision over
 * pages taken from a process-wide list of feature pages plus pages added to that one instance.
 */
#include "core/navigation/pageregistry.h"

#include <gtest/gtest.h>

using namespace velk;

namespace
{

// Builds a request with designated initializers; page and title default to empty text.
ShortcutRequest shortcut(const QString &type, const QString &key, const QString &page = {}, const QString &title = {})
{
    return { .type = type, .key = key, .page = page, .title = title };
}

const QUrl gradesPage(QStringLiteral("qrc:/Velk/Features/Grades/GradesPage.qml"));

} // namespace

TEST(PageRegistry, ResolveShortcutTable)
{
    const QHash<QString, QUrl> pages { { QStringLiteral("grades"), gradesPage } };
    struct Row {
        const char *name;
        ShortcutRequest item;
        int action;
        QUrl page;
        int tab;
    };
    // Types are compared exactly: only "native" consults the map, and a miss there does nothing
    // even when a web page is given; only "tab" selects tab 3, whatever the key. Any other type,
    // including empty and other spellings, opens the web view page.
    const Row rows[] = {
        { "a registered native key opens its page", shortcut("native", "grades"), ShortcutAction::Page, gradesPage, -1 },
        { "keys are compared exactly", shortcut("native", "Grades"), ShortcutAction::None, {}, -1 },
        { "a feature whose page has not landed does nothing", shortcut("native", "attendance"), ShortcutAction::None, {}, -1 },
        { "an unknown key does nothing", shortcut("native", "quiz"), ShortcutAction::None, {}, -1 },
        { "an empty key does nothing", shortcut("native", ""), ShortcutAction::None, {}, -1 },
        { "a native item never goes to the web", shortcut("native", "x", "page.php"), ShortcutAction::None, {}, -1 },
        { "tab goes to the chat tab whatever the key", shortcut("tab", "grades", "page.php"), ShortcutAction::Tab, {}, 3 },
        { "a tab of another spelling is a web page", shortcut("Tab", "", "page.php"), ShortcutAction::Web, shortcutWebPage(), -1 },
        { "web opens the view", shortcut("web", "grades", "lib.php"), ShortcutAction::Web, shortcutWebPage(), -1 },
        { "an empty type opens the view too", shortcut("", "", ""), ShortcutAction::Web, shortcutWebPage(), -1 },
    };
    for (const Row &row : rows) {
        const ShortcutTarget target = resolveShortcut(row.item, pages);
        EXPECT_EQ(target.action, row.action) << row.name;
        EXPECT_EQ(target.page, row.page) << row.name;
        EXPECT_EQ(target.tab, row.tab) << row.name;
    }
}

TEST(PageRegistry, WebTargetCarriesPathHeaderAndTitle)
{
    // "link" is none of the special types, so it falls through to the web view, and the key is not
    // used.
    const ShortcutTarget target = resolveShortcut(shortcut("link", "ignored", "library.php?id=3", "کتابخانه"), {});
    ASSERT_EQ(target.action, ShortcutAction::Web);
    EXPECT_EQ(target.properties.value("path").toString(), "library.php?id=3");
    EXPECT_EQ(target.properties.value("showHeader").toBool(), true);
    EXPECT_EQ(target.properties.value("title").toString(), "کتابخانه");
    // No direct address and the mobile pages: the view's defaults.
    EXPECT_FALSE(target.properties.contains("url"));
    EXPECT_FALSE(target.properties.contains("desktopMode"));

    // An empty page still opens the view, which handles an empty path.
    const ShortcutTarget empty = resolveShortcut(shortcut("web", "", "", ""), {});
    // An empty page still yields a path property holding empty text.
    EXPECT_EQ(empty.properties.value("path").toString(), "");
}

TEST(PageRegistry, RegistryStartsFromFeaturePagesAndTakesMore)
{
    // addFeaturePage is static and is called before the registry is built, which then sees the
    // page; the entry stays for later tests in the same process.
    PageRegistry::addFeaturePage(QStringLiteral("grades"), gradesPage);
    PageRegistry registry;
    EXPECT_TRUE(registry.has("grades"));
    EXPECT_EQ(registry.page("grades"), gradesPage);
    EXPECT_FALSE(registry.has("attendance"));
    EXPECT_EQ(registry.page("attendance"), QUrl());
    EXPECT_EQ(registry.resolveShortcut("native", "attendance", "", "").action, ShortcutAction::None);

    const QUrl attendance(QStringLiteral("qrc:/Velk/Features/Attendance/AttendancePage.qml"));
    // add changes only this instance, as the second registry below shows.
    registry.add("attendance", attendance);
    EXPECT_EQ(registry.resolveShortcut("native", "attendance", "", "").page, attendance);
    // Another registry does not see what this one added.
    PageRegistry other;
    EXPECT_FALSE(other.has("attendance"));
}
