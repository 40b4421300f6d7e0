/*
 * Turns the dashboard provider's reply into a DashboardView. setState follows the provider with no
 * key. Each change of the read rebuilds the whole view with layout, or resets it to an empty view
 * when there is no value, then signals viewChanged. layout, the promo filters and the banner
 * builders are static and take the brand's name and address as arguments, so they run without an
 * instance. instagram and eitaa feed them the active brand and the configured addresses.
 */
#include "dashboardcontroller.h"

#include "core/brand/brandconfig.h"
#include "core/config/appconfig.h"
#include "core/utils/displaytext.h"
#include "dashboardheader.h"
#include "statecontainer.h"

#include <QUrl>

namespace velk
{

namespace
{

// Shared by both withoutPromos overloads; Item needs title, link and text members.
template <typename Item> QList<Item> kept(const QList<Item> &items)
{
    QList<Item> out;
    for (const Item &item : items) {
        if (!DashboardController::isInstagramPromo(item.title, item.link, item.text))
            out.append(item);
    }
    return out;
}

} // namespace

DashboardController::DashboardController(QObject *parent)
    : QObject(parent)
{
    connect(&m_board, &ScreenRead::changed, this, [this] {
        // The active brand is read here, so its name in the title changes only on the next change
        // of the read.
        DashboardView next = m_board.value() ? layout(*m_board.value(), BrandRegistry::active().displayName, ActiveBrand::isDefault()) : DashboardView {};
        m_view = std::move(next);
        Q_EMIT viewChanged();
    });
}

void DashboardController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_board.follow(m_state ? &m_state->dataProviders().dashboardProvider() : nullptr, NoKey {});
    Q_EMIT stateChanged();
}

bool DashboardController::isInstagramPromo(const QString &title, const QString &link, const QString &text)
{
    const QString joined = (title + QLatin1Char(' ') + link + QLatin1Char(' ') + text).toLower();
    // "insta" covers "instagram"; both are kept as the rule names them.
    return joined.contains(QStringLiteral("اینستا")) || joined.contains(QLatin1String("instagram")) || joined.contains(QLatin1String("insta"));
}

QList<NewsItem> DashboardController::withoutPromos(const QList<NewsItem> &items)
{
    return kept(items);
}

QList<SystemMessage> DashboardController::withoutPromos(const QList<SystemMessage> &messages)
{
    return kept(messages);
}

DashboardView DashboardController::layout(const DashboardData &data, const QString &brandName, bool defaultBrand)
{
    DashboardView view;
    view.title = DashboardHeaderTexts::title(data.schoolName, brandName);
    view.greetingLine = DashboardHeaderTexts::greeting(data.greeting, data.fullname);
    view.initials = DashboardHeaderTexts::initials(data.fullname);
    view.badge = DashboardHeaderTexts::badge(data.unreadNotifications);
    view.slides = withoutPromos(data.slider);
    view.news = withoutPromos(data.news);
    // The first three are taken after promos are removed. With two news items, latestNews holds
    // both.
    view.latestNews = view.news.mid(0, 3);
    view.messages = withoutPromos(data.messages);
    view.shortcuts = data.shortcuts;
    view.stats = data.stats;
    view.showSlider = !view.slides.isEmpty();
    view.showMessages = !view.messages.isEmpty();
    view.showNews = !view.news.isEmpty();
    view.showStats = !view.stats.isEmpty();
    view.showSocial = defaultBrand;
    return view;
}

SocialBanner DashboardController::instagram()
{
    return instagramBanner(BrandRegistry::active().displayName, AppConfig::instagramUrl());
}

SocialBanner DashboardController::eitaa()
{
    return eitaaBanner(BrandRegistry::active().displayName, AppConfig::eitaaUrl());
}

SocialBanner DashboardController::instagramBanner(const QString &brandName, const QString &address)
{
    // An address reads left to right inside the Persian card, and so would a
    // brand named in Latin letters inside the title.
    return { DisplayText::isolateLtrRuns(QStringLiteral("اینستاگرام ") + brandName + QStringLiteral(" را دنبال کنید")),
        DisplayText::isolatedLtr(instagramHandle(address)), address };
}

SocialBanner DashboardController::eitaaBanner(const QString &brandName, const QString &address)
{
    return { DisplayText::isolateLtrRuns(QStringLiteral("ایتا ") + brandName + QStringLiteral(" را دنبال کنید")), DisplayText::isolatedLtr(eitaaLabel(address)),
        address };
}

QString DashboardController::instagramHandle(const QString &url)
{
    const QUrl parsed(url);
    const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!parsed.isValid() || segments.isEmpty())
        return url;
    return QLatin1Char('@') + segments.last();
}

QString DashboardController::eitaaLabel(const QString &url)
{
    // StrictMode makes a malformed address fail isValid, and such an address is shown unchanged.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return url;
    for (const QLatin1String prefix : { QLatin1String("https://"), QLatin1String("http://") }) {
        if (url.startsWith(prefix))
            return url.mid(prefix.size());
    }
    return url;
}

} // namespace velk
