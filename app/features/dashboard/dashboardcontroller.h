#pragma once

#include "core/state/screenread.h"
#include "models/dashboard.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The dashboard laid out from one reply: the header's texts, the lists
/// without the school's Instagram promotions, and which sections show.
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

/// One of the brand's social pages under the dashboard: its title, the
/// address as shown (isolated left to right) and the address it opens.
struct SocialBanner {
    Q_GADGET
    QML_VALUE_TYPE(socialBanner)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString address MEMBER address CONSTANT)
public:
    QString title;
    QString subtitle;
    QString address;
    bool operator==(const SocialBanner &) const = default;
};

/// The dashboard tab's screen: the read of the dashboard reply and the
/// page laid out from it. One per page; the page binds to `board` for
/// its skeleton, error and body, and to `view` for the sections.
///
///     DashboardController { id: controller; state: AppState }
class DashboardController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// The dashboard reply: loading, failed with its text, or ready.
    Q_PROPERTY(velk::ScreenRead *board READ board CONSTANT)
    /// The sections of the reply on screen (empty while there is none).
    Q_PROPERTY(velk::DashboardView view READ view NOTIFY viewChanged)
    Q_PROPERTY(velk::SocialBanner instagram READ instagram CONSTANT)
    Q_PROPERTY(velk::SocialBanner eitaa READ eitaa CONSTANT)

public:
    using BoardRead = TypedRead<DataProviders::Family<NoKey>, DashboardData>;

    explicit DashboardController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    ScreenRead *board() { return &m_board; }
    const BoardRead &boardRead() const { return m_board; }
    const DashboardView &view() const { return m_view; }
    static SocialBanner instagram();
    static SocialBanner eitaa();

    /// Whether an item is the school's promotion of its Instagram page: the
    /// three texts joined by single spaces, lower-cased, contain "اینستا",
    /// "instagram" or "insta" (so "installation" counts too).
    static bool isInstagramPromo(const QString &title, const QString &link, const QString &text);
    static QList<NewsItem> withoutPromos(const QList<NewsItem> &items);
    static QList<SystemMessage> withoutPromos(const QList<SystemMessage> &messages);
    /// The page of one reply for the brand of that name; the social
    /// banners show only for the default brand.
    static DashboardView layout(const DashboardData &data, const QString &brandName, bool defaultBrand);

    /// The banners' texts: "اینستاگرام <brand> را دنبال کنید" over "@" and
    /// the address's last path segment (the address itself without one);
    /// "ایتا <brand> را دنبال کنید" over the address without its
    /// "http://" or "https://".
    static SocialBanner instagramBanner(const QString &brandName, const QString &address);
    static SocialBanner eitaaBanner(const QString &brandName, const QString &address);
    static QString instagramHandle(const QString &url);
    static QString eitaaLabel(const QString &url);

Q_SIGNALS:
    void stateChanged();
    void viewChanged();

private:
    QPointer<StateContainer> m_state;
    BoardRead m_board;
    DashboardView m_view;
};

} // namespace velk
