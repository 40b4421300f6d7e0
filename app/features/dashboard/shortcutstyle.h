#pragma once

#include "core/widgets/basics/iconboxlook.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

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
    Q_INVOKABLE static velk::IconBoxLook forIcon(const QString &iconKey, const QColor &brandPrimary);
};

} // namespace velk
