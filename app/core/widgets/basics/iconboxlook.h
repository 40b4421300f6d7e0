#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// How an icon in its box looks: the icon and the two colours of its
/// box (the dashboard's shortcut tiles, the systems tab's items, the
/// classroom's content kinds).
struct IconBoxLook {
    Q_GADGET
    QML_VALUE_TYPE(iconBoxLook)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
public:
    QString icon;
    QColor background;
    QColor foreground;
    bool operator==(const IconBoxLook &) const = default;
};

} // namespace velk
