#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

// ---- The media pages' decisions ----

/// The header of the message image and video pages: the title, else the fallback.
QString mediaPageTitle(const QString &title, const QString &fallback);

/// The media player's time: m:ss as mm:ss, from one hour on h:mm:ss.
QString playerTimeText(qint64 ms);
/// The position slider: the position clamped to [0, duration].
qint64 clampPosition(qint64 positionMs, qint64 durationMs);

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
    Q_INVOKABLE static QString playerTime(qint64 ms) { return playerTimeText(ms); }
    Q_INVOKABLE static qint64 sliderPosition(qint64 positionMs, qint64 durationMs) { return clampPosition(positionMs, durationMs); }
};

} // namespace velk
