#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// An icon in its colour, drawn on a tint of that colour.
struct IconLook {
    Q_GADGET
    QML_VALUE_TYPE(iconLook)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
public:
    QString icon;
    QColor color;
    bool operator==(const IconLook &) const = default;
};

/// The texts and icons of the news rows and sheets (the latest-news card,
/// the all-news sheet, the detail sheet) and the time of a notification.
class NewsTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// A latest-news row's icon tile, by the row's index modulo 3.
    Q_INVOKABLE static velk::IconLook rowIcon(int index);
    /// The time under a title: `ago`, else `date`.
    Q_INVOKABLE static QString time(const QString &ago, const QString &date);
    /// The detail's text, or its placeholder when empty.
    Q_INVOKABLE static QString detail(const QString &text);
};

} // namespace velk
