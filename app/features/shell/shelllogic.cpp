#include "shelllogic.h"

#include "core/brand/brandconfig.h"
#include "core/config/appconfig.h"
#include "core/navigation/routestack.h"
#include "providers/authstate.h"

#include <QLoggingCategory>
#include <QMetaMethod>

#include <algorithm>

Q_LOGGING_CATEGORY(lcShell, "velk.shell")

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

QString shellTabIcon(int index)
{
    switch (clampShellTab(index)) {
    case ShellTab::Account:
        return QStringLiteral("settings");
    case ShellTab::Systems:
        return QStringLiteral("apps");
    case ShellTab::Dashboard:
        return QStringLiteral("home");
    case ShellTab::Chat:
        return QStringLiteral("chat_bubbles");
    default:
        return QStringLiteral("globe");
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

ShellBackDecision runShellBack(int selectedTab, int defaultTab, ShellWebView *view)
{
    const int tab = clampShellTab(selectedTab);
    const bool hasView = view != nullptr;
    // Only the systems tab cares about the menu page; the other views are
    // not asked, so a view's answer cannot change their row.
    const bool onMenu = tab == ShellTab::Systems && hasView ? view->isOnMenuApp() : true;
    // The view only tells whether it could go back by trying, so the table
    // is first asked whether to try at all.
    ShellBackSituation situation { tab, defaultTab, 0, hasView, true, onMenu };
    ShellBackDecision decision = decideShellBack(situation);
    if (decision.action == ShellBackAction::WebBack && !view->handleBack()) {
        situation.webCanGoBack = false;
        decision = decideShellBack(situation);
    }
    return decision;
}

// Calls a method without arguments that answers a boolean: a C++ `bool`,
// or the variant of an untyped QML function.
static std::optional<bool> callBoolMethod(QObject *target, const char *name)
{
    if (!target)
        return std::nullopt;
    const QMetaObject *meta = target->metaObject();
    // From the most derived class up: a QML element's own function wins.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || method.parameterCount() != 0)
            continue;
        if (method.returnMetaType() == QMetaType::fromType<bool>()) {
            bool answer = false;
            if (method.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(bool, answer)))
                return answer;
        } else if (method.returnMetaType() == QMetaType::fromType<QVariant>()) {
            QVariant answer;
            if (method.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(QVariant, answer)))
                return answer.toBool();
        }
        break;
    }
    qCWarning(lcShell) << "the web view does not answer" << name;
    return std::nullopt;
}

bool ObjectShellWebView::isOnMenuApp()
{
    return callBoolMethod(m_view, "isOnMenuApp").value_or(true);
}

bool ObjectShellWebView::handleBack()
{
    return callBoolMethod(m_view, "handleBack").value_or(false);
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
    // A shell exists only for a signed-in user. A guest scope seen first is
    // one that had not caught up with the new session yet when the shell
    // was built: the session that follows is the shell's own, not a switch.
    if (!previous || *previous == scope || *previous == sessionScopeOf(nullptr))
        return std::nullopt;
    return ScopeReset { defaultTab, true };
}

bool ShellOpenedTabs::select(int tab)
{
    const unsigned bit = 1u << clampShellTab(tab);
    if (m_opened & bit)
        return false;
    m_opened |= bit;
    return true;
}

bool ShellOpenedTabs::isOpened(int tab) const
{
    return m_opened & (1u << clampShellTab(tab));
}

void ShellFrameWork::selectAfterFrame(int tab)
{
    m_tab = tab;
}

void ShellFrameWork::closeRoutesAfterFrame()
{
    // The frame must show the reset tab, so one prepared before does not count.
    m_prepared = false;
    m_closeRoutes = true;
}

void ShellFrameWork::framePrepared()
{
    if (isWaiting())
        m_prepared = true;
}

std::optional<ShellFrameWork::Due> ShellFrameWork::frameShown()
{
    if (!m_prepared || !isWaiting())
        return std::nullopt;
    m_prepared = false;
    Due due { m_tab, m_closeRoutes };
    m_tab.reset();
    m_closeRoutes = false;
    return due;
}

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

void ShellLogic::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        // afterAnimating comes on this thread; frameSwapped may come from the
        // render thread and is then queued here, after its frame.
        connect(m_window, &QQuickWindow::afterAnimating, this, &ShellLogic::framePrepared);
        connect(m_window, &QQuickWindow::frameSwapped, this, &ShellLogic::frameShown);
        requestFrame();
    }
    Q_EMIT windowChanged();
}

void ShellLogic::setSelectedTab(int tab)
{
    if (m_selectedTab == tab)
        return;
    m_selectedTab = tab;
    Q_EMIT selectedTabChanged();
    if (m_opened.select(tab))
        Q_EMIT openedTabsChanged();
}

ShellBackStep ShellLogic::back(int selectedTab, int defaultTab, QObject *webView)
{
    std::optional<ObjectShellWebView> view;
    if (webView)
        view.emplace(webView);
    const ShellBackDecision d = runShellBack(selectedTab, defaultTab, view ? &*view : nullptr);
    return { int(d.action), d.tab };
}

void ShellLogic::start(int currentTab, int defaultTab, const QString &scope)
{
    if (m_started)
        return;
    m_started = true;
    if (const std::optional<int> tab = m_rules.firstBuild(currentTab, defaultTab))
        m_frames.selectAfterFrame(*tab);
    // The first notification only records the scope.
    m_rules.scopeNotified(scope, defaultTab);
    requestFrame();
}

void ShellLogic::scopeNotified(const QString &scope, int defaultTab)
{
    if (const std::optional<ShellTabRules::ScopeReset> reset = m_rules.scopeNotified(scope, defaultTab)) {
        Q_EMIT tabRequested(reset->tab);
        if (reset->closeRoutes) {
            m_frames.closeRoutesAfterFrame();
            requestFrame();
        }
    }
}

void ShellLogic::watchExitDialog(QObject *route)
{
    auto *exitRoute = qobject_cast<Route *>(route);
    if (!exitRoute)
        return;
    // Connected with the shell's logic as context: a dialog answered after
    // the shell went away leaves nothing.
    connect(exitRoute, &Route::finished, this, [this](bool hasResult, const QVariant &result) {
        if (exitConfirmed(hasResult, result))
            Q_EMIT quitRequested();
    });
}

void ShellLogic::framePrepared()
{
    m_frames.framePrepared();
}

void ShellLogic::frameShown()
{
    const std::optional<ShellFrameWork::Due> due = m_frames.frameShown();
    if (!due)
        return;
    if (due->tab)
        Q_EMIT tabRequested(*due->tab);
    if (due->closeRoutes)
        Q_EMIT closeRoutesRequested();
}

void ShellLogic::requestFrame()
{
    if (m_window && m_frames.isWaiting())
        m_window->update();
}

QString ShellDisplay::brandIcon()
{
    return QStringLiteral("qrc:/") + BrandRegistry::active().appIcon();
}

QString ShellDisplay::brandName()
{
    return AppConfig::appName();
}

} // namespace velk
