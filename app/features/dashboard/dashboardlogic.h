#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

// ---- The media pages' decisions ----

/// The header of the message image and video pages: the title, else the fallback.
QString mediaPageTitle(const QString &title, const QString &fallback);

// ---- What QML reads ----

/// The decisions above for QML, as the singleton `DashboardLogic`.
class DashboardLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString mediaTitle(const QString &title, const QString &fallback) { return mediaPageTitle(title, fallback); }
};

} // namespace velk
