#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace velk
{

namespace ShortcutActionNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(ShortcutAction)
/// What a tap on a shortcut does: nothing, push a page (a registered
/// feature page or the web view), or switch the shell's tab.
enum Value { None, Page, Tab, Web };
Q_ENUM_NS(Value)
} // namespace ShortcutActionNs
using ShortcutAction = ShortcutActionNs::Value;

/// The outcome of `resolveShortcut`: for Page and Web, `page` is the QML
/// file to push with `properties`; for Tab, `tab` is the shell tab.
struct ShortcutTarget {
    Q_GADGET
    QML_VALUE_TYPE(shortcutTarget)
    Q_PROPERTY(int action MEMBER action CONSTANT)
    Q_PROPERTY(QUrl page MEMBER page CONSTANT)
    Q_PROPERTY(QVariantMap properties MEMBER properties CONSTANT)
    Q_PROPERTY(int tab MEMBER tab CONSTANT)
public:
    int action = ShortcutAction::None;
    QUrl page;
    QVariantMap properties;
    int tab = -1;

    bool operator==(const ShortcutTarget &) const = default;
};

/// The shell tab a "tab" shortcut switches to (the chat tab).
inline constexpr int shortcutChatTab = 3;
/// The page a web shortcut pushes: the embedded web view as a page.
QUrl shortcutWebPage();

/// What a shortcut names, as the server sends it (the dashboard's shortcut
/// records carry these among their texts).
struct ShortcutRequest {
    QString type;
    QString key;
    QString page;
    QString title;
};

/// What a tap on `item` does, comparing exact strings:
/// - type "native": the page registered under `key` in `pages`; an unknown
///   key (a feature whose page has not landed) does nothing;
/// - type "tab": the chat tab, whatever `key` and `page` say;
/// - any other type: the web view with `path` = item.page, `showHeader`
///   on and `title` = item.title (an empty page too: the view handles it).
ShortcutTarget resolveShortcut(const ShortcutRequest &item, const QHash<QString, QUrl> &pages);

/// Pages that features open by key ("grades" → the grades page), so that a
/// screen can open another feature's page without importing its module.
///
/// A feature module adds its pages in its CMakeLists:
///     velk_feature(Grades QML_FILES GradesPage.qml ... PAGES grades GradesPage.qml)
/// The build collects them into the application library, which adds them
/// here with `addFeaturePage` before any engine exists. Every QML engine's
/// `PageRegistry` singleton starts from those and may add more (tests).
///
/// QML: `PageRegistry.has(key)`, `PageRegistry.page(key)`,
/// `PageRegistry.add(key, url)`,
/// `PageRegistry.resolveShortcut(type, key, page, title)`.
class PageRegistry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PageRegistry(QObject *parent = nullptr);

    static PageRegistry *create(QQmlEngine *engine, QJSEngine *);

    /// The pages every registry starts with; called by the application library's start-up code.
    static void addFeaturePage(const QString &key, const QUrl &page);
    static QHash<QString, QUrl> featurePages();

    Q_INVOKABLE bool has(const QString &key) const { return m_pages.contains(key); }
    /// The page of `key`, an empty address when none is registered.
    Q_INVOKABLE QUrl page(const QString &key) const { return m_pages.value(key); }
    /// Adds or replaces the page of `key` in this registry.
    Q_INVOKABLE void add(const QString &key, const QUrl &page);
    Q_INVOKABLE velk::ShortcutTarget resolveShortcut(const QString &type, const QString &key, const QString &page, const QString &title) const;

    const QHash<QString, QUrl> &pages() const { return m_pages; }

private:
    QHash<QString, QUrl> m_pages;
};

} // namespace velk
