#include "shelllogic.h"

#include <QVariantMap>

#include <algorithm>

namespace velk
{

int defaultShellTab(bool hasUser, bool isDeputy)
{
    return hasUser && isDeputy ? ShellTab::WebApp : ShellTab::Dashboard;
}

int defaultShellTab(std::optional<bool> isDeputy)
{
    return defaultShellTab(isDeputy.has_value(), isDeputy.value_or(false));
}

int clampShellTab(int tab)
{
    return std::clamp(tab, 0, ShellTab::Count - 1);
}

QString shellTabLabel(int index)
{
    switch (clampShellTab(index)) {
    case ShellTab::Account:
        return QStringLiteral("تنظیمات");
    case ShellTab::Systems:
        return QStringLiteral("سامانه‌ها");
    case ShellTab::Dashboard:
        return QStringLiteral("داشبورد");
    case ShellTab::Chat:
        return QStringLiteral("گفتگوها");
    default:
        return QStringLiteral("وب اپلیکیشن");
    }
}

QString webAppTabPath(bool isDeputy)
{
    return isDeputy ? QStringLiteral("admin_dashboard.php") : QStringLiteral("home.php");
}

QString chatTabPath()
{
    return QStringLiteral("chatroom.php");
}

ShellBackDecision decideShellBack(const ShellBackSituation &s)
{
    if (s.routesAbove > 0)
        return { ShellBackAction::LeaveToTopRoute };
    const int tab = clampShellTab(s.selectedTab);
    const bool webWentBack = s.hasWebView && s.webCanGoBack;
    switch (tab) {
    case ShellTab::Chat:
    case ShellTab::WebApp:
        return { webWentBack ? ShellBackAction::WebBack : ShellBackAction::AskExit };
    case ShellTab::Systems:
        // From the menu page back leaves the application even when the
        // view has history: the menu is the tab's home.
        if (!s.hasWebView || s.webOnMenuApp)
            return { ShellBackAction::AskExit };
        return { webWentBack ? ShellBackAction::WebBack : ShellBackAction::AskExit };
    default:
        if (tab != s.defaultTab)
            return { ShellBackAction::SelectTab, s.defaultTab };
        return { ShellBackAction::AskExit };
    }
}

bool exitConfirmed(bool hasResult, const QVariant &result)
{
    return hasResult && result.typeId() == QMetaType::Bool && result.toBool();
}

std::optional<int> ShellTabRules::firstBuild(int currentTab, int defaultTab)
{
    if (m_applied)
        return std::nullopt;
    m_applied = true;
    if (currentTab == defaultTab)
        return std::nullopt;
    return defaultTab;
}

std::optional<ShellTabRules::ScopeReset> ShellTabRules::scopeNotified(const QString &scope, int defaultTab)
{
    const std::optional<QString> previous = m_scope;
    m_scope = scope;
    if (!previous || *previous == scope)
        return std::nullopt;
    return ScopeReset { defaultTab, true };
}

static_assert(int(ShellBackAction::LeaveToTopRoute) == ShellLogic::LeaveToTopRoute && int(ShellBackAction::WebBack) == ShellLogic::WebBack
    && int(ShellBackAction::SelectTab) == ShellLogic::SelectTab && int(ShellBackAction::AskExit) == ShellLogic::AskExit);

ShellLogic::ShellLogic(QObject *parent)
    : QObject(parent)
{
}

QString ShellLogic::exitTitle()
{
    return QStringLiteral("خروج از برنامه");
}
QString ShellLogic::exitText()
{
    return QStringLiteral("می‌خواهید از برنامه خارج شوید؟");
}
QString ShellLogic::exitCancelLabel()
{
    return QStringLiteral("انصراف");
}
QString ShellLogic::exitConfirmLabel()
{
    return QStringLiteral("خروج");
}

QVariantMap ShellLogic::backAction(int selectedTab, int defaultTab, int routesAbove, bool hasWebView, bool webCanGoBack, bool webOnMenuApp)
{
    const ShellBackDecision d = decideShellBack({ selectedTab, defaultTab, routesAbove, hasWebView, webCanGoBack, webOnMenuApp });
    return { { QStringLiteral("action"), int(d.action) }, { QStringLiteral("tab"), d.tab } };
}

void ShellLogic::firstFrame(int currentTab, int defaultTab)
{
    if (const std::optional<int> tab = m_rules.firstBuild(currentTab, defaultTab))
        Q_EMIT tabRequested(*tab);
}

void ShellLogic::scopeNotified(const QString &scope, int defaultTab)
{
    if (const std::optional<ShellTabRules::ScopeReset> reset = m_rules.scopeNotified(scope, defaultTab)) {
        Q_EMIT tabRequested(reset->tab);
        if (reset->closeRoutes)
            Q_EMIT closeRoutesRequested();
    }
}

} // namespace velk
