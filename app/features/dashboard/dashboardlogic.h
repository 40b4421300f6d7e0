#pragma once

#include "models/dashboard.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

// ---- Pure decisions of the dashboard, its messages, news and notifications ----

/// Whether an item is the school's promotion of its Instagram page: the
/// three texts joined by single spaces, lower-cased, contain "اینستا",
/// "instagram" or "insta" (so "installation" counts too).
bool isInstagramPromo(const QString &title, const QString &link, const QString &text);
QList<NewsItem> withoutPromos(const QList<NewsItem> &items);
QList<SystemMessage> withoutPromos(const QList<SystemMessage> &messages);

/// One or two user-perceived characters of a name: the first of the first
/// part and the first of the last part; one part gives its first; no part
/// gives "و". Parts are split at runs of white space after trimming.
QString nameInitials(const QString &name);
/// The first grapheme cluster of `text`, "" when empty.
QString firstGrapheme(const QString &text);

/// The bell's badge: "" (no badge) at 0 and below, the count in ASCII digits
/// up to 99, "۹۹+" from 100 on.
QString badgeText(qint64 count);

/// The header's first line: the school's name, else the brand's display name.
QString headerTitle(const QString &schoolName, const QString &brandName);

/// The page the slider moves to on a tick: (current + 1) modulo the slides
/// on screen at that moment; 0 when there are none.
int nextSlide(int current, int count);
/// Whether the slider's timer runs: decided once when the slider is created.
bool sliderTimerRuns(int slidesAtCreation);
/// The slider's dots: only with more than one slide.
bool sliderShowsDots(int count);

/// A latest-news row's icon tile, by the row's index modulo 3.
struct NewsRowIcon {
    QString icon;
    QColor color;
};
NewsRowIcon newsRowIcon(int index);
/// The time under a news title: `ago`, else `date`.
QString newsTimeText(const QString &ago, const QString &date);

/// The colour key of a message tone, compared exactly: "warning" orange,
/// "danger" red, "success" green, anything else blue.
QString toneColorKey(const QString &tone);

/// How long a collapsed message body may be, in UTF-16 code units.
inline constexpr int messageCutLength = 220;
/// The body of a message card: `text` trimmed; collapsed and longer than
/// 220 code units, cut at the last grapheme-cluster boundary at or before
/// 220 (never inside a surrogate pair or a cluster), trailing white space
/// dropped, then "…".
QString messageBody(const QString &text, bool fullText);

/// What a message card shows under its text.
struct MessageParts {
    bool media = false; // image or video preview
    bool linkButton = false; // "مشاهده لینک", only without media
    bool moreButton = false;
};
MessageParts messageParts(const SystemMessage &message, bool moreFlag, bool hasCallback);

/// The header of the message image and video pages: the title, else the fallback.
QString mediaPageTitle(const QString &title, const QString &fallback);

/// A shortcut tile's icon and colours by the item's `icon` key.
struct ShortcutStyle {
    QString icon;
    QColor background;
    QColor foreground;
    bool operator==(const ShortcutStyle &) const = default;
};
ShortcutStyle shortcutStyleFor(const QString &iconKey, const QColor &brandPrimary);

/// A notification tile's icon and colour by its kind, compared exactly.
struct NotificationStyle {
    QString icon;
    QColor color;
};
NotificationStyle notificationStyleFor(const QString &kind, const QColor &brandPrimary);

/// The text under the Instagram banner's title: "@" and the last path
/// segment of the address, else the address itself.
QString instagramHandle(const QString &url);
/// The Eitaa address without a leading "http://" or "https://".
QString eitaaLabel(const QString &url);
/// The social banners show only for the default brand.
bool showSocialBanners(bool defaultBrand);

/// The news detail's text, or its placeholder when empty.
QString newsDetailText(const QString &text);

// ---- What QML reads ----

/// The dashboard laid out from one reply: the filtered lists and which
/// sections show.
struct DashboardView {
    Q_GADGET
    QML_VALUE_TYPE(dashboardView)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString greetingLine MEMBER greetingLine CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QList<velk::NewsItem> slides MEMBER slides CONSTANT)
    Q_PROPERTY(QList<velk::NewsItem> news MEMBER news CONSTANT)
    Q_PROPERTY(QList<velk::NewsItem> latestNews MEMBER latestNews CONSTANT)
    Q_PROPERTY(QList<velk::SystemMessage> messages MEMBER messages CONSTANT)
    Q_PROPERTY(QList<velk::ShortcutItem> shortcuts MEMBER shortcuts CONSTANT)
    Q_PROPERTY(QList<velk::StatItem> stats MEMBER stats CONSTANT)
    Q_PROPERTY(bool showSlider MEMBER showSlider CONSTANT)
    Q_PROPERTY(bool showMessages MEMBER showMessages CONSTANT)
    Q_PROPERTY(bool showNews MEMBER showNews CONSTANT)
    Q_PROPERTY(bool showStats MEMBER showStats CONSTANT)
    Q_PROPERTY(bool showSocial MEMBER showSocial CONSTANT)
public:
    QString title;
    QString greetingLine;
    QString initials;
    QString badge;
    QList<NewsItem> slides;
    QList<NewsItem> news;
    QList<NewsItem> latestNews; // the first three of `news`
    QList<SystemMessage> messages;
    QList<ShortcutItem> shortcuts;
    QList<StatItem> stats;
    bool showSlider = false;
    bool showMessages = false;
    bool showNews = false;
    bool showStats = false;
    bool showSocial = false;
};
DashboardView dashboardView(const DashboardData &data, const QString &brandName, bool defaultBrand);

struct ShortcutLook {
    Q_GADGET
    QML_VALUE_TYPE(shortcutLook)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
public:
    QString icon;
    QColor background;
    QColor foreground;
};

struct IconLook {
    Q_GADGET
    QML_VALUE_TYPE(iconLook)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
public:
    QString icon;
    QColor color;
};

struct MessageLook {
    Q_GADGET
    QML_VALUE_TYPE(messageLook)
    Q_PROPERTY(QString body MEMBER body CONSTANT)
    Q_PROPERTY(QColor tone MEMBER tone CONSTANT)
    Q_PROPERTY(bool media MEMBER media CONSTANT)
    Q_PROPERTY(bool linkButton MEMBER linkButton CONSTANT)
    Q_PROPERTY(bool moreButton MEMBER moreButton CONSTANT)
public:
    QString body;
    QColor tone;
    bool media = false;
    bool linkButton = false;
    bool moreButton = false;
};

/// The decisions above for QML, as the singleton `DashboardLogic`.
class DashboardLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString brandName READ brandName CONSTANT)
    Q_PROPERTY(bool defaultBrand READ defaultBrand CONSTANT)
    Q_PROPERTY(QString instagramUrl READ instagramUrl CONSTANT)
    Q_PROPERTY(QString eitaaUrl READ eitaaUrl CONSTANT)
    Q_PROPERTY(QString instagramTitle READ instagramTitle CONSTANT)
    Q_PROPERTY(QString eitaaTitle READ eitaaTitle CONSTANT)
    Q_PROPERTY(QString instagramHandle READ instagramHandleText CONSTANT)
    Q_PROPERTY(QString eitaaLabel READ eitaaLabelText CONSTANT)
public:
    using QObject::QObject;

    static QString brandName();
    static bool defaultBrand();
    static QString instagramUrl();
    static QString eitaaUrl();
    static QString instagramTitle();
    static QString eitaaTitle();
    static QString instagramHandleText() { return instagramHandle(instagramUrl()); }
    static QString eitaaLabelText() { return eitaaLabel(eitaaUrl()); }

    Q_INVOKABLE static velk::DashboardView view(const velk::DashboardData &data);
    Q_INVOKABLE static int nextSlide(int current, int count) { return velk::nextSlide(current, count); }
    Q_INVOKABLE static bool timerRuns(int slidesAtCreation) { return sliderTimerRuns(slidesAtCreation); }
    Q_INVOKABLE static bool showsDots(int count) { return sliderShowsDots(count); }
    Q_INVOKABLE static velk::IconLook newsRowIcon(int index);
    Q_INVOKABLE static QString newsTime(const QString &ago, const QString &date) { return newsTimeText(ago, date); }
    Q_INVOKABLE static velk::ShortcutLook shortcutStyle(const QString &iconKey);
    Q_INVOKABLE static velk::IconLook notificationStyle(const QString &kind);
    Q_INVOKABLE static QColor toneColor(const QString &tone);
    Q_INVOKABLE static velk::MessageLook message(const velk::SystemMessage &message, bool fullText, bool moreFlag, bool hasCallback);
    Q_INVOKABLE static QString mediaTitle(const QString &title, const QString &fallback) { return mediaPageTitle(title, fallback); }
    Q_INVOKABLE static QString newsDetail(const QString &text) { return newsDetailText(text); }
};

} // namespace velk
