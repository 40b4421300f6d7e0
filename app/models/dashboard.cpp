/*
 * Parses the home dashboard reply and its parts, filling the server's omissions with fallbacks: a
 * dash for stat values, "native" for shortcut types, "info" for message tone and a brand-based
 * name. A school message without a stated media kind gets one guessed from its link.
 */
#include "models/dashboard.h"

#include "core/brand/brandconfig.h"
#include "models/reader.h"

#include <QUrl>

namespace velk
{

StatItem StatItem::fromJson(const Json &json)
{
    const Reader r(json);
    return { .label = r.str("label"), .value = r.str("value", QStringLiteral("—")) };
}

ShortcutItem ShortcutItem::fromJson(const Json &json)
{
    const Reader r(json);
    return { .key = r.str("key"),
        .title = r.str("title"),
        .subtitle = r.str("subtitle"),
        .icon = r.str("icon"),
        .type = r.str("type", QStringLiteral("native")),
        .page = r.str("page"),
        .url = r.str("url") };
}

QString guessMediaFromLink(const QString &link)
{
    const QUrl url(link, QUrl::TolerantMode);
    // When the link cannot be parsed as a URL the whole text is searched, so a query can follow
    // the dot; it is cut at '?' below, e.g. "pic.PNG?s=2" gives "png".
    const QString path = url.isValid() ? url.path() : link;
    QString extension;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The last dot anywhere in the path counts: "/clip.MP4" gives "mp4", a video, but "/v1.2/page"
    // gives "2/page", which matches neither list; no dot leaves the extension empty.
    if (dot >= 0) {
        extension = path.mid(dot + 1).toLower();
        const qsizetype query = extension.indexOf(QLatin1Char('?'));
        if (query >= 0)
            extension.truncate(query);
    }
    static const QStringList videos { QStringLiteral("mp4"), QStringLiteral("webm"), QStringLiteral("ogg"), QStringLiteral("mov"), QStringLiteral("m4v") };
    static const QStringList images { QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("webp"),
        QStringLiteral("bmp") };
    if (videos.contains(extension))
        return QStringLiteral("video");
    if (images.contains(extension))
        return QStringLiteral("image");
    return link.startsWith(QLatin1String("http")) ? QStringLiteral("link") : QString();
}

SystemMessage SystemMessage::fromJson(const Json &json)
{
    const Reader r(json);
    SystemMessage message { .title = r.str("title"),
        .text = r.str("text"),
        .link = r.str("link"),
        .media = r.str("media"),
        .tone = r.str("tone", QStringLiteral("info")),
        .date = r.str("date") };
    // Only an empty server media is replaced; a stated kind is kept even when the link suggests
    // another.
    if (message.media.isEmpty() && !message.link.isEmpty())
        message.media = guessMediaFromLink(message.link);
    return message;
}

bool NewsItem::hasLink() const
{
    const QString trimmed = link.trimmed();
    return !trimmed.isEmpty() && trimmed.startsWith(QLatin1String("http"));
}

NewsItem NewsItem::fromJson(const Json &json)
{
    const Reader r(json);
    return { .title = r.str("title"), .text = r.str("text"), .image = r.str("image"), .link = r.str("link"), .date = r.str("date"), .ago = r.str("ago") };
}

NotificationItem NotificationItem::fromJson(const Json &json)
{
    const Reader r(json);
    return { .title = r.str("title"), .text = r.str("text"), .kind = r.str("kind"), .date = r.str("date"), .ago = r.str("ago") };
}

QString DashboardData::defaultFullname()
{
    return QStringLiteral("کاربر ") + BrandRegistry::active().displayName;
}

DashboardData DashboardData::fromJson(const Json &json)
{
    const Reader r(json);
    const Reader user = r.sub("user");
    // Arguments are evaluated before the call, so defaultFullname() and the active brand are
    // consulted on every parse, even when the user object carries a fullname.
    return { .greeting = r.str("greeting", QStringLiteral("سلام")),
        .fullname = user.str("fullname", defaultFullname()),
        .schoolName = user.str("school_name"),
        .slider = r.list<NewsItem>("slider"),
        .news = r.list<NewsItem>("news"),
        .messages = r.list<SystemMessage>("messages"),
        .shortcuts = r.list<ShortcutItem>("shortcuts"),
        .stats = r.list<StatItem>("stats"),
        .unreadNotifications = r.integer("unread_notifications") };
}

} // namespace velk
