#include "dashboardlogic.h"

#include "core/brand/brandconfig.h"
#include "core/config/appconfig.h"
#include "core/theme/appcolors.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace velk
{

namespace
{

QColor primary()
{
    return BrandRegistry::active().primary();
}

} // namespace

bool isInstagramPromo(const QString &title, const QString &link, const QString &text)
{
    const QString joined = (title + QLatin1Char(' ') + link + QLatin1Char(' ') + text).toLower();
    // "insta" covers "instagram"; both are kept as the rule names them.
    return joined.contains(QStringLiteral("اینستا")) || joined.contains(QLatin1String("instagram")) || joined.contains(QLatin1String("insta"));
}

QList<NewsItem> withoutPromos(const QList<NewsItem> &items)
{
    QList<NewsItem> kept;
    for (const NewsItem &item : items) {
        if (!isInstagramPromo(item.title, item.link, item.text))
            kept.append(item);
    }
    return kept;
}

QList<SystemMessage> withoutPromos(const QList<SystemMessage> &messages)
{
    QList<SystemMessage> kept;
    for (const SystemMessage &message : messages) {
        if (!isInstagramPromo(message.title, message.link, message.text))
            kept.append(message);
    }
    return kept;
}

QString firstGrapheme(const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(0);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

QString nameInitials(const QString &name)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().isEmpty())
        return QStringLiteral("و");
    if (parts.size() == 1)
        return firstGrapheme(parts.first());
    return firstGrapheme(parts.first()) + firstGrapheme(parts.last());
}

QString badgeText(qint64 count)
{
    if (count <= 0)
        return {};
    if (count <= 99)
        return QString::number(count);
    return QStringLiteral("۹۹+");
}

QString headerTitle(const QString &schoolName, const QString &brandName)
{
    return schoolName.isEmpty() ? brandName : schoolName;
}

int nextSlide(int current, int count)
{
    if (count <= 0)
        return 0;
    return ((current + 1) % count + count) % count;
}

bool sliderTimerRuns(int slidesAtCreation)
{
    return slidesAtCreation > 1;
}

bool sliderShowsDots(int count)
{
    return count > 1;
}

NewsRowIcon newsRowIcon(int index)
{
    switch (((index % 3) + 3) % 3) {
    case 0:
        return { QStringLiteral("groups"), QColor(0x6366F1) };
    case 1:
        return { QStringLiteral("event_available"), QColor(0x16A34A) };
    default:
        return { QStringLiteral("insights"), QColor(0xFF7A18) };
    }
}

QString newsTimeText(const QString &ago, const QString &date)
{
    return ago.isEmpty() ? date : ago;
}

QString toneColorKey(const QString &tone)
{
    if (tone == QLatin1String("warning"))
        return QStringLiteral("orange");
    if (tone == QLatin1String("danger"))
        return QStringLiteral("red");
    if (tone == QLatin1String("success"))
        return QStringLiteral("green");
    return QStringLiteral("blue");
}

QString messageBody(const QString &text, bool fullText)
{
    QString body = text.trimmed();
    if (fullText || body.size() <= messageCutLength)
        return body;
    // The last cluster boundary at or before the cut: a character made of a
    // surrogate pair, or a letter with its marks, stays whole or goes whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, body);
    finder.setPosition(messageCutLength);
    qsizetype cut = messageCutLength;
    if (!finder.isAtBoundary()) {
        cut = finder.toPreviousBoundary();
        if (cut < 0)
            cut = 0;
    }
    QString head = body.left(cut);
    qsizetype end = head.size();
    while (end > 0 && head.at(end - 1).isSpace())
        --end;
    head.truncate(end);
    return head + QStringLiteral("…");
}

MessageParts messageParts(const SystemMessage &message, bool moreFlag, bool hasCallback)
{
    MessageParts parts;
    parts.media = message.hasMedia();
    parts.linkButton = !parts.media && message.isExternalLink();
    parts.moreButton = moreFlag && hasCallback;
    return parts;
}

QString mediaPageTitle(const QString &title, const QString &fallback)
{
    return title.isEmpty() ? fallback : title;
}

ShortcutStyle shortcutStyleFor(const QString &iconKey, const QColor &brandPrimary)
{
    const QColor soft = mixColor(brandPrimary, QColor(Qt::white), 0.92);
    struct Row {
        const char *key;
        const char *icon;
        QRgb background;
        QRgb foreground;
    };
    static const Row rows[] = {
        { "grades", "menu_book", 0xE7F7EC, 0x16A34A },
        { "attendance", "how_to_reg", 0, 0 },
        { "disciplinary", "gpp_maybe", 0xFFE9EF, 0xF43F6E },
        { "online_class", "videocam", 0xF3EDFF, 0x8B5CF6 },
        { "quiz", "assignment", 0xFFF1E6, 0xFF7A18 },
        { "virtual_class", "cast_for_education", 0xE2FAF6, 0x00C2A8 },
        { "chat", "forum", 0xE2FAF6, 0x00C2A8 },
    };
    for (const Row &row : rows) {
        if (iconKey != QLatin1String(row.key))
            continue;
        if (row.background == 0)
            return { QString::fromLatin1(row.icon), soft, brandPrimary };
        return { QString::fromLatin1(row.icon), QColor(row.background), QColor(row.foreground) };
    }
    return { QStringLiteral("apps"), soft, brandPrimary };
}

NotificationStyle notificationStyleFor(const QString &kind, const QColor &brandPrimary)
{
    if (kind == QLatin1String("grade"))
        return { QStringLiteral("menu_book"), QColor(0x16A34A) };
    if (kind == QLatin1String("attendance"))
        return { QStringLiteral("how_to_reg"), brandPrimary };
    if (kind == QLatin1String("disciplinary"))
        return { QStringLiteral("gpp_maybe"), QColor(0xF43F6E) };
    if (kind == QLatin1String("news"))
        return { QStringLiteral("newspaper"), QColor(0xFF7A18) };
    return { QStringLiteral("notifications"), QColor(0x0EA5E9) };
}

QString instagramHandle(const QString &url)
{
    const QUrl parsed(url);
    const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parsed.isValid() || segments.isEmpty())
        return url;
    return QLatin1Char('@') + segments.last();
}

QString eitaaLabel(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return url;
    for (const QLatin1String prefix : { QLatin1String("https://"), QLatin1String("http://") }) {
        if (url.startsWith(prefix))
            return url.mid(prefix.size());
    }
    return url;
}

bool showSocialBanners(bool defaultBrand)
{
    return defaultBrand;
}

QString newsDetailText(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("متنی برای این خبر ثبت نشده است.") : text;
}

DashboardView dashboardView(const DashboardData &data, const QString &brandName, bool defaultBrand)
{
    DashboardView view;
    view.title = headerTitle(data.schoolName, brandName);
    view.greetingLine = data.greeting + QLatin1Char(' ') + data.fullname;
    view.initials = nameInitials(data.fullname);
    view.badge = badgeText(data.unreadNotifications);
    view.slides = withoutPromos(data.slider);
    view.news = withoutPromos(data.news);
    view.latestNews = view.news.mid(0, 3);
    view.messages = withoutPromos(data.messages);
    view.shortcuts = data.shortcuts;
    view.stats = data.stats;
    view.showSlider = !view.slides.isEmpty();
    view.showMessages = !view.messages.isEmpty();
    view.showNews = !view.news.isEmpty();
    view.showStats = !view.stats.isEmpty();
    view.showSocial = showSocialBanners(defaultBrand);
    return view;
}

QString DashboardLogic::brandName()
{
    return BrandRegistry::active().displayName;
}

bool DashboardLogic::defaultBrand()
{
    return ActiveBrand::isDefault();
}

QString DashboardLogic::instagramUrl()
{
    return AppConfig::instagramUrl();
}

QString DashboardLogic::eitaaUrl()
{
    return AppConfig::eitaaUrl();
}

QString DashboardLogic::instagramTitle()
{
    return QStringLiteral("اینستاگرام ") + brandName() + QStringLiteral(" را دنبال کنید");
}

QString DashboardLogic::eitaaTitle()
{
    return QStringLiteral("ایتا ") + brandName() + QStringLiteral(" را دنبال کنید");
}

DashboardView DashboardLogic::view(const DashboardData &data)
{
    return dashboardView(data, brandName(), defaultBrand());
}

IconLook DashboardLogic::newsRowIcon(int index)
{
    const NewsRowIcon look = velk::newsRowIcon(index);
    return { look.icon, look.color };
}

ShortcutLook DashboardLogic::shortcutStyle(const QString &iconKey)
{
    const ShortcutStyle style = shortcutStyleFor(iconKey, primary());
    return { style.icon, style.background, style.foreground };
}

IconLook DashboardLogic::notificationStyle(const QString &kind)
{
    const NotificationStyle style = notificationStyleFor(kind, primary());
    return { style.icon, style.color };
}

QColor DashboardLogic::toneColor(const QString &tone)
{
    return AppColors::colorForKey(toneColorKey(tone), primary());
}

MessageLook DashboardLogic::message(const SystemMessage &message, bool fullText, bool moreFlag, bool hasCallback)
{
    const MessageParts parts = messageParts(message, moreFlag, hasCallback);
    MessageLook look;
    look.body = messageBody(message.text, fullText);
    look.tone = toneColor(message.tone);
    look.media = parts.media;
    look.linkButton = parts.linkButton;
    look.moreButton = parts.moreButton;
    return look;
}

} // namespace velk
