/*
 * Runs the systems tab's shortcut panel: four fixed native items that the dashboard's server
 * shortcuts may replace, grid metrics derived from the width, and whether the panel stands open.
 * setState points m_board at the state container's dashboard provider, and the constructor's
 * handler re-resolves the items on each board change. urlChanged, sync and toggle all end in
 * expand or collapse, which change m_open only through setOpen. m_onMenu, kept by sync, makes
 * collapse do nothing on the menu page, and because onMenu shares openChanged, sync emits it when
 * only m_onMenu moves.
 */
#include "systemspanel.h"

#include "statecontainer.h"

#include <algorithm>

namespace velk
{

SystemsPanel::SystemsPanel(QObject *parent)
    : QObject(parent)
    , m_items(fixedItems())
{
    // A null board value resolves to the fixed four, so the panel falls back to the defaults
    // rather than keeping older server items.
    connect(&m_board, &ScreenRead::changed, this, [this] {
        QList<ShortcutItem> next = resolveItems(m_board.value() ? m_board.value()->shortcuts : QList<ShortcutItem> {});
        // Comparing with the current list keeps a refresh that changed nothing from emitting
        // itemsChanged.
        if (next == m_items)
            return;
        m_items = std::move(next);
        Q_EMIT itemsChanged();
    });
}

QList<ShortcutItem> SystemsPanel::fixedItems()
{
    // Each fixed item uses its key as its icon and is typed native, the only type resolveItems
    // takes from the server.
    auto item = [](const char *key, const QString &title, const QString &subtitle) {
        ShortcutItem out;
        out.key = QString::fromLatin1(key);
        out.title = title;
        out.subtitle = subtitle;
        out.icon = out.key;
        out.type = QStringLiteral("native");
        return out;
    };
    return {
        item("grades", QStringLiteral("نمرات"), QStringLiteral("ثبت و مشاهده")),
        item("attendance", QStringLiteral("حضور و غیاب"), QStringLiteral("ثبت جلسه")),
        item("disciplinary", QStringLiteral("انضباط"), QStringLiteral("موارد انضباطی")),
        item("virtual_class", QStringLiteral("کلاس مجازی"), QStringLiteral("محتوای آموزشی")),
    };
}

// Keys outside the fixed four are dropped, and a replacement keeps its key, so the result always
// holds exactly the four fixed keys in their fixed order.
QList<ShortcutItem> SystemsPanel::resolveItems(const QList<ShortcutItem> &server)
{
    QList<ShortcutItem> items = fixedItems();
    for (const ShortcutItem &shortcut : server) {
        if (shortcut.type != QLatin1String("native"))
            continue;
        // Later ones overwrite earlier ones of the same key.
        const auto it = std::find_if(items.begin(), items.end(), [&](const ShortcutItem &i) { return i.key == shortcut.key; });
        if (it != items.end())
            *it = shortcut;
    }
    return items;
}

SystemsGrid SystemsPanel::grid(double width, int count, double scale)
{
    SystemsGrid out;
    out.wide = width >= wideFrom;
    out.columns = out.wide ? std::clamp(std::min(count, 4), 1, 4) : 2;
    out.spacing = spacingUnits * scale;
    out.tileWidth = std::max(0.0, (width - (out.columns - 1) * out.spacing) / out.columns);
    out.tileHeight = out.wide ? wideTileHeight : out.tileWidth / narrowRatio;
    return out;
}

void SystemsPanel::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_board.follow(m_state ? &m_state->dataProviders().dashboardProvider() : nullptr, NoKey {});
    Q_EMIT stateChanged();
}

// An unchanged value returns before the signal, so repeated expand or collapse calls emit nothing.
void SystemsPanel::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    Q_EMIT openChanged();
}

void SystemsPanel::expand()
{
    setOpen(true);
}

void SystemsPanel::collapse()
{
    // The menu page always shows its shortcuts.
    if (m_onMenu)
        return;
    setOpen(false);
}

void SystemsPanel::urlChanged(bool isMenu)
{
    // Still off the menu: a panel the user opened by hand stays open.
    if (!isMenu && !m_onMenu)
        return;
    sync(isMenu);
}

void SystemsPanel::sync(bool isMenu)
{
    // onMenu has no signal of its own, so its change is announced through openChanged even when
    // open stays the same.
    if (isMenu != m_onMenu) {
        m_onMenu = isMenu;
        Q_EMIT openChanged();
    }
    if (isMenu)
        expand();
    else
        collapse();
}

// Example: value 0.7 off the menu folds the panel; value 0.3 opens it although it is already
// partly open.
void SystemsPanel::toggle(double value)
{
    // On the menu it only opens; elsewhere past half way it folds.
    if (!m_onMenu && value > 0.5)
        collapse();
    else
        expand();
}

} // namespace velk
