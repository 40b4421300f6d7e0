#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// A shortcut tile's look: its icon, the tile's background and the icon's colour.
struct ShortcutStyle {
    Q_GADGET
    QML_VALUE_TYPE(shortcutStyle)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
public:
    QString icon;
    QColor background;
    QColor foreground;
    bool operator==(const ShortcutStyle &) const = default;
};

/// The shortcuts' looks, shared by the dashboard's grid and the systems
/// tab: `ShortcutStyles.forIcon(item.icon, AppColors.primary)`.
class ShortcutStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The style of an item's `icon` key (not its `key`), compared exactly;
    /// an unknown key gets the apps icon in the brand's colours (the brand
    /// mixed 92 % towards white behind it).
    Q_INVOKABLE static velk::ShortcutStyle forIcon(const QString &iconKey, const QColor &brandPrimary);
};

} // namespace velk
