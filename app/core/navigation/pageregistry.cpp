/*
 * Keeps a process-wide table of feature pages, filled at start-up, and gives each QML engine a
 * registry that starts as a copy of it. It also maps the server's shortcut records onto a page, a
 * tab or the web view.
 */
#include "core/navigation/pageregistry.h"

#include <QQmlEngine>

namespace velk
{

namespace
{

QHash<QString, QUrl> &builtIn()
{
    // Filled by static initialisers of the application library: a local
    // static is ready whatever order those run in.
    static QHash<QString, QUrl> pages;
    return pages;
}

} // namespace

QUrl shortcutWebPage()
{
    return QUrl(QStringLiteral("qrc:/Velk/Features/Shell/WebPageView.qml"));
}

ShortcutTarget resolveShortcut(const ShortcutRequest &item, const QHash<QString, QUrl> &pages)
{
    ShortcutTarget target;
    // Type and key are compared exactly. A key registered with an invalid address also leaves the
    // action None.
    if (item.type == QLatin1String("native")) {
        const auto it = pages.constFind(item.key);
        if (it != pages.constEnd() && it->isValid()) {
            target.action = ShortcutAction::Page;
            target.page = *it;
        }
        return target;
    }
    if (item.type == QLatin1String("tab")) {
        target.action = ShortcutAction::Tab;
        target.tab = shortcutChatTab;
        return target;
    }
    target.action = ShortcutAction::Web;
    target.page = shortcutWebPage();
    target.properties = {
        { QStringLiteral("path"), item.page },
        { QStringLiteral("showHeader"), true },
        { QStringLiteral("title"), item.title },
    };
    return target;
}

// The table is copied at construction. Pages added later with addFeaturePage reach only registries
// created afterwards, and add() changes this copy alone.
PageRegistry::PageRegistry(QObject *parent)
    : QObject(parent)
    , m_pages(featurePages())
{
}

// The engine is not consulted; each call makes a new registry without a parent.
PageRegistry *PageRegistry::create(QQmlEngine *engine, QJSEngine *)
{
    // One per engine, owned by it.
    Q_UNUSED(engine)
    return new PageRegistry();
}

void PageRegistry::addFeaturePage(const QString &key, const QUrl &page)
{
    builtIn().insert(key, page);
}

QHash<QString, QUrl> PageRegistry::featurePages()
{
    return builtIn();
}

void PageRegistry::add(const QString &key, const QUrl &page)
{
    m_pages.insert(key, page);
}

ShortcutTarget PageRegistry::resolveShortcut(const QString &type, const QString &key, const QString &page, const QString &title) const
{
    return velk::resolveShortcut({ .type = type, .key = key, .page = page, .title = title }, m_pages);
}

} // namespace velk
