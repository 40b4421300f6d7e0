#pragma once

#include "core/network/json.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// A statistic of the dashboard; a missing value shows as "—".
struct StatItem {
    Q_GADGET
    QML_VALUE_TYPE(statItem)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString label;
    QString value = QStringLiteral("—");

    static StatItem fromJson(const Json &json);
    bool operator==(const StatItem &) const = default;
};

/// A dashboard shortcut; `type` tells the opener how to open it, `key` names a native feature.
struct ShortcutItem {
    Q_GADGET
    QML_VALUE_TYPE(shortcutItem)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString page MEMBER page CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
public:
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    QString type = QStringLiteral("native");
    QString page;
    QString url;

    static ShortcutItem fromJson(const Json &json);
    bool operator==(const ShortcutItem &) const = default;
};

/// A school message. When the server names no media but gives a link, the
/// media kind ("image", "video", "link" or none) is guessed from the link.
struct SystemMessage {
    Q_GADGET
    QML_VALUE_TYPE(systemMessage)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString link MEMBER link CONSTANT)
    Q_PROPERTY(QString media MEMBER media CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool isImage READ isImage CONSTANT)
    Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
    Q_PROPERTY(bool hasMedia READ hasMedia CONSTANT)
    Q_PROPERTY(bool isExternalLink READ isExternalLink CONSTANT)
public:
    QString title;
    QString text;
    QString link;
    QString media;
    QString tone = QStringLiteral("info");
    QString date;

    // Exact comparisons: "Video" is neither image nor video.
    bool isImage() const { return media == QLatin1String("image") && !link.isEmpty(); }
    bool isVideo() const { return media == QLatin1String("video") && !link.isEmpty(); }
    bool hasMedia() const { return isImage() || isVideo(); }
    bool isExternalLink() const { return media == QLatin1String("link") && !link.isEmpty(); }

    static SystemMessage fromJson(const Json &json);
    bool operator==(const SystemMessage &) const = default;
};

/// The media kind a link points at: "video" or "image" by its file extension,
/// else "link" for a web address, else "".
QString guessMediaFromLink(const QString &link);

/// A news entry or slide.
struct NewsItem {
    Q_GADGET
    QML_VALUE_TYPE(newsItem)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString image MEMBER image CONSTANT)
    Q_PROPERTY(QString link MEMBER link CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString ago MEMBER ago CONSTANT)
    Q_PROPERTY(bool hasLink READ hasLink CONSTANT)
public:
    QString title;
    QString text;
    QString image;
    QString link;
    QString date;
    QString ago;

    bool hasLink() const;

    static NewsItem fromJson(const Json &json);
    bool operator==(const NewsItem &) const = default;
};

struct NotificationItem {
    Q_GADGET
    QML_VALUE_TYPE(notificationItem)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString ago MEMBER ago CONSTANT)
public:
    QString title;
    QString text;
    QString kind;
    QString date;
    QString ago;

    static NotificationItem fromJson(const Json &json);
    bool operator==(const NotificationItem &) const = default;
};

/// The home dashboard. `fullname` and `schoolName` come from `user`.
struct DashboardData {
    Q_GADGET
    QML_VALUE_TYPE(dashboardData)
    Q_PROPERTY(QString greeting MEMBER greeting CONSTANT)
    Q_PROPERTY(QString fullname MEMBER fullname CONSTANT)
    Q_PROPERTY(QString schoolName MEMBER schoolName CONSTANT)
    Q_PROPERTY(QList<velk::NewsItem> slider MEMBER slider CONSTANT)
    Q_PROPERTY(QList<velk::NewsItem> news MEMBER news CONSTANT)
    Q_PROPERTY(QList<velk::SystemMessage> messages MEMBER messages CONSTANT)
    Q_PROPERTY(QList<velk::ShortcutItem> shortcuts MEMBER shortcuts CONSTANT)
    Q_PROPERTY(QList<velk::StatItem> stats MEMBER stats CONSTANT)
    Q_PROPERTY(qint64 unreadNotifications MEMBER unreadNotifications CONSTANT)
public:
    QString greeting = QStringLiteral("سلام");
    QString fullname; // fromJson defaults it to "کاربر " and the brand's name
    QString schoolName;
    QList<NewsItem> slider;
    QList<NewsItem> news;
    QList<SystemMessage> messages;
    QList<ShortcutItem> shortcuts;
    QList<StatItem> stats;
    qint64 unreadNotifications = 0;

    /// The name shown when the server sends none: "کاربر " and the active brand's display name.
    static QString defaultFullname();
    static DashboardData fromJson(const Json &json);
    bool operator==(const DashboardData &) const = default;
};

} // namespace velk
