/*
 * Checks the systems panel's three rules: which four items it shows, how it lays them out in a
 * grid, and when it stands open. resolveItems merges the server's shortcuts into four fixed
 * features. grid picks the columns and tile sizes from a width, an item count and a scale. A
 * SystemsPanel object tracks isOpen and onMenu as urlChanged, sync and toggle events arrive. The
 * first two tests feed tables to static functions, so every case stands alone. The third replays a
 * list of events on a fresh panel, so each step's expected state depends on the steps before it.
 */
#include "systemspanel.h"

#include <gtest/gtest.h>

using namespace velk;

// The systems panel's rules: its items, its grid and when it stands open.
namespace
{

// Builds a shortcut whose icon equals its key. The type defaults to native, so a web or tab item
// must be asked for by name. The key and type are read as Latin-1 and the title as UTF-8, since
// the titles are not ASCII.
ShortcutItem shortcut(const char *key, const char *title, const char *type = "native")
{
    ShortcutItem s;
    s.key = QString::fromLatin1(key);
    s.title = QString::fromUtf8(title);
    s.icon = s.key;
    s.type = QString::fromLatin1(type);
    return s;
}

// Keeps the titles in their order, so one list comparison checks both which item fills each slot
// and the order of the slots.
QStringList titles(const QList<ShortcutItem> &items)
{
    QStringList out;
    for (const ShortcutItem &i : items)
        out.append(i.title);
    return out;
}

} // namespace

TEST(SystemsPanel, TheFourFeaturesTakeTheServersNativeShortcutsOfTheirKey)
{
    // The four fixed titles in slot order. A case expects one of these in every slot that no
    // native server shortcut of the same key replaces.
    const QStringList fixed { "نمرات", "حضور و غیاب", "انضباط", "کلاس مجازی" };
    const struct {
        const char *name;
        QList<ShortcutItem> server;
        QStringList titles;
    } cases[] = {
        { "nothing loaded", {}, fixed },
        { "only grades", { shortcut("grades", "کارنامه") }, { "کارنامه", "حضور و غیاب", "انضباط", "کلاس مجازی" } },
        { "a web shortcut is not taken", { shortcut("grades", "وب", "web") }, fixed },
        { "other keys are not taken", { shortcut("news", "اخبار"), shortcut("chat", "گفتگو", "tab") }, fixed },
        { "the later of one key wins", { shortcut("attendance", "اول"), shortcut("attendance", "دوم") }, { "نمرات", "دوم", "انضباط", "کلاس مجازی" } },
        { "the fixed order, not the server's", { shortcut("virtual_class", "کلاس"), shortcut("disciplinary", "انضباط مدرسه"), shortcut("grades", "نمره") },
            { "نمره", "حضور و غیاب", "انضباط مدرسه", "کلاس" } },
    };
    // resolveItems is static, so the cases share nothing, and the case name is printed on failure.
    // In "the later of one key wins", two native attendance items arrive; the second replaces slot
    // 1, and the other three slots keep their fixed titles.
    for (const auto &c : cases)
        EXPECT_EQ(titles(SystemsPanel::resolveItems(c.server)), c.titles) << c.name;

    // fixedItems gives the defaults with no server input. The test pins slot 3's key, icon and
    // subtitle, and requires slot 0 to be native with an empty page and url.
    const QList<ShortcutItem> items = SystemsPanel::fixedItems();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[3].key, QStringLiteral("virtual_class"));
    EXPECT_EQ(items[3].icon, QStringLiteral("virtual_class"));
    EXPECT_EQ(items[3].subtitle, QStringLiteral("محتوای آموزشی"));
    EXPECT_EQ(items[0].type, QStringLiteral("native"));
    EXPECT_TRUE(items[0].page.isEmpty() && items[0].url.isEmpty());
}

TEST(SystemsPanel, TheGridIsWideFrom640)
{
    // Each row gives the width, item count and scale, then the expected columns, tileWidth,
    // tileHeight, spacing and wide flag. In these rows spacing is 8 at scale 1 and 12 at scale
    // 1.5. From 640 up, tile width is (width − (columns−1)·spacing)/columns: at 700 with four
    // columns that is (700−24)/4 = 169, and the height stays 64. Below 640 there are two columns
    // and height is width/2.45: at 500 that is (500−8)/2 = 246 and 246/2.45 ≈ 100.4. A count of
    // zero still expects one column at the full width.
    const struct {
        double width;
        int count;
        double scale;
        SystemsGrid grid;
    } cases[] = {
        // 700: four columns of tiles 64 high in one row.
        { 700, 4, 1, { 4, (700 - 3 * 8) / 4.0, 64, 8, true } },
        // 500: two columns, each tile 2.45 times as wide as high.
        { 500, 4, 1, { 2, 246, 246 / 2.45, 8, false } },
        { 640, 4, 1, { 4, (640 - 24) / 4.0, 64, 8, true } },
        { 639, 4, 1, { 2, (639 - 8) / 2.0, (639 - 8) / 2.0 / 2.45, 8, false } },
        // Fewer items on a wide grid: as many columns as items; the height is not scaled.
        { 700, 3, 1.5, { 3, (700 - 2 * 12) / 3.0, 64, 12, true } },
        { 700, 0, 1, { 1, 700, 64, 8, true } },
    };
    for (const auto &c : cases) {
        const SystemsGrid g = SystemsPanel::grid(c.width, c.count, c.scale);
        EXPECT_EQ(g.columns, c.grid.columns) << c.width << " " << c.count;
        // EXPECT_DOUBLE_EQ allows a few units of rounding, so divisions such as 246/2.45 can
        // match.
        EXPECT_DOUBLE_EQ(g.tileWidth, c.grid.tileWidth) << c.width << " " << c.count;
        EXPECT_DOUBLE_EQ(g.tileHeight, c.grid.tileHeight) << c.width << " " << c.count;
        EXPECT_DOUBLE_EQ(g.spacing, c.grid.spacing) << c.width;
        EXPECT_EQ(g.wide, c.grid.wide) << c.width;
    }
}

TEST(SystemsPanel, ThePanelFollowsThePageAndTheHand)
{
    // Each step: an event and where the panel then stands.
    enum Kind { Url, Sync, Toggle };
    // One event and the state expected after it. kind picks the method to call; menu feeds
    // urlChanged and sync; value feeds toggle; open and onMenu are the expected isOpen() and
    // onMenu().
    struct Step {
        Kind kind;
        bool menu; // Url, Sync: the page is the menu
        double value; // Toggle: the animation's value
        bool open;
        bool onMenu;
    };
    // Traced case: after leaving the menu the panel is folded. A toggle at value 0.3 opens it, and
    // one at 0.7 closes it, so toggle decides by the animation's value, not by isOpen. In the sync
    // case, sync(false) folds a panel opened by hand, whereas urlChanged(false) left it open.
    const struct {
        const char *name;
        QList<Step> steps;
    } cases[] = {
        { "the menu page cannot be folded", { { Toggle, false, 1, true, true }, { Url, true, 0, true, true }, { Toggle, false, 1, true, true } } },
        { "going into a system folds it", { { Url, false, 0, false, false } } },
        { "opened by hand, it stays open inside the system",
            { { Url, false, 0, false, false }, { Toggle, false, 0, true, false }, { Url, false, 0, true, false }, { Url, false, 0, true, false } } },
        { "back on the menu it opens and stays open", { { Url, false, 0, false, false }, { Url, true, 0, true, true }, { Url, true, 1, true, true } } },
        { "a tap while it runs open goes by its value",
            { { Url, false, 0, false, false }, { Toggle, false, 0.3, true, false }, { Toggle, false, 0.7, false, false } } },
        { "selecting the tab re-reads the page",
            { { Url, false, 0, false, false }, { Toggle, false, 0, true, false }, { Sync, false, 0, false, false }, { Sync, true, 0, true, true } } },
        // A ticket address counts as the menu (the view's rule): the flag follows what it is told.
        { "a ticket address keeps it open", { { Url, true, 0, true, true }, { Url, true, 0, true, true } } },
    };
    for (const auto &c : cases) {
        // Each case starts with a new panel, which begins open, so no state carries over from one
        // case to the next.
        SystemsPanel panel;
        EXPECT_TRUE(panel.isOpen());
        int i = 0;
        for (const Step &s : c.steps) {
            if (s.kind == Url)
                panel.urlChanged(s.menu);
            else if (s.kind == Sync)
                panel.sync(s.menu);
            else
                panel.toggle(s.value);
            // The step index is printed on failure, because a wrong state may come from any
            // earlier step.
            EXPECT_EQ(panel.isOpen(), s.open) << c.name << " step " << i;
            EXPECT_EQ(panel.onMenu(), s.onMenu) << c.name << " step " << i;
            ++i;
        }
    }
}
