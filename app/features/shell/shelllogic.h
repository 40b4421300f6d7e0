#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// The shell's tabs by index.
namespace ShellTab
{
constexpr int Account = 0;
constexpr int Systems = 1;
constexpr int Dashboard = 2;
constexpr int Chat = 3;
constexpr int WebApp = 4;
constexpr int Count = 5;
} // namespace ShellTab

/// The tab a user starts on: the web application for a deputy, otherwise
/// (and without a user) the dashboard. `isDeputy` is the user's deputy
/// flag, nothing when no one is signed in.
int defaultShellTab(std::optional<bool> isDeputy);
int defaultShellTab(bool hasUser, bool isDeputy);

/// The selected tab as the stack and the bar show it: clamped to 0..4.
int clampShellTab(int tab);

/// The label of tab `index` (clamped).
QString shellTabLabel(int index);
/// The name of the line icon (IconPaths) of tab `index` (clamped).
QString shellTabIcon(int index);

/// The server page of the web-application tab.
QString webAppTabPath(bool isDeputy);
QString chatTabPath();

/// What the shell knows when a back request reaches it.
struct ShellBackSituation {
    /// The selected tab at the last build (clamped before use).
    int selectedTab = ShellTab::Dashboard;
    /// The user's default tab.
    int defaultTab = ShellTab::Dashboard;
    /// Routes open above the shell (pages, sheets, dialogs).
    int routesAbove = 0;
    /// The selected tab's web view exists.
    bool hasWebView = false;
    /// That web view can go back in its history.
    bool webCanGoBack = false;
    /// The systems tab's web view shows the menu page (true without a view).
    bool webOnMenuApp = true;
};

/// What a back request does; QML reads it as `ShellBackAction`.
namespace ShellBackActionNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(ShellBackAction)
enum class Value {
    /// A route above the shell takes the request.
    LeaveToTopRoute,
    /// The selected tab's web view goes back in its history.
    WebBack,
    /// Select `ShellBackDecision::tab`.
    SelectTab,
    /// Show the exit dialog.
    AskExit,
};
Q_ENUM_NS(Value)
} // namespace ShellBackActionNs
using ShellBackAction = ShellBackActionNs::Value;

struct ShellBackDecision {
    ShellBackAction action = ShellBackAction::AskExit;
    int tab = -1;
    bool operator==(const ShellBackDecision &) const = default;
};

/// The back table of the shell: chat and web application go back in their
/// page history or ask to exit; the systems tab asks to exit from its menu
/// page; the account and dashboard tabs return to the default tab first.
ShellBackDecision decideShellBack(const ShellBackSituation &situation);

/// The two questions the back table asks the selected tab's web view.
class ShellWebView
{
public:
    virtual ~ShellWebView() = default;
    /// Whether the view shows the systems menu page.
    virtual bool isOnMenuApp() = 0;
    /// Goes back in the view's page history; false when it has none.
    virtual bool handleBack() = 0;
};

/// Runs the back table against the selected tab's web view (null when the
/// tab has none): the menu page is asked about only on the systems tab, and
/// a view told to go back that could not asks to exit. The answer is never
/// `WebBack` unless the view actually went back.
ShellBackDecision runShellBack(int selectedTab, int defaultTab, ShellWebView *view);

/// A web view element (any QObject with the invokable methods
/// `isOnMenuApp()` and `handleBack()` answering a boolean, typed or not) seen
/// as a ShellWebView. A missing or failing method answers true for the menu
/// page and false for going back, so back never stays stuck on a tab.
class ObjectShellWebView : public ShellWebView
{
public:
    explicit ObjectShellWebView(QObject *view)
        : m_view(view)
    {
    }
    bool isOnMenuApp() override;
    bool handleBack() override;

private:
    QObject *m_view;
};

/// Only a "yes" from the exit dialog leaves the application; a dismissal
/// (no result) or "no" keeps everything.
bool exitConfirmed(bool hasResult, const QVariant &result);

/// The once-per-shell default tab and the reset on a change of the session
/// scope. One instance per shell: a new shell applies its default again.
class ShellTabRules
{
public:
    /// The first build of the shell: the tab to select, when it differs from
    /// the current one. Later calls answer nothing.
    std::optional<int> firstBuild(int currentTab, int defaultTab);

    struct ScopeReset {
        int tab = ShellTab::Dashboard;
        bool closeRoutes = true;
        bool operator==(const ScopeReset &) const = default;
    };
    /// A notification of the session scope. The first one only records the
    /// scope; a later one with a different text resets the tab to
    /// `defaultTab` and closes every route above the shell. The step from
    /// "guest" to a session only records it too: the shell was built in the
    /// moment before the scope caught up with its session.
    std::optional<ScopeReset> scopeNotified(const QString &scope, int defaultTab);

    bool isDefaultApplied() const { return m_applied; }

private:
    bool m_applied = false;
    std::optional<QString> m_scope;
};

/// The tabs the shell has shown so far. A tab other than the dashboard is
/// made (a web tab with its page and the web engine behind it) only once it
/// is first shown, and kept from then on, so its state and history stay
/// while the shell lives.
class ShellOpenedTabs
{
public:
    /// `tab` is shown (clamped first); true when it had not been before.
    bool select(int tab);
    bool isOpened(int tab) const;

private:
    unsigned m_opened = 0;
};

/// Work that waits for a frame holding the shell's current state: the
/// default tab after the shell's first frame, the closing of the previous
/// account's routes after the reset's frame. A frame counts once it has been
/// prepared (after the animations ran) and then shown: a swap reported late
/// for a frame prepared before the work was due does not count.
class ShellFrameWork
{
public:
    /// The default tab to select once the next frame has been shown.
    void selectAfterFrame(int tab);
    /// Close the routes above the shell once the next frame has been shown;
    /// a frame prepared before this does not count.
    void closeRoutesAfterFrame();
    bool isWaiting() const { return m_tab.has_value() || m_closeRoutes; }

    /// A frame has been prepared.
    void framePrepared();
    struct Due {
        std::optional<int> tab;
        bool closeRoutes = false;
        bool operator==(const Due &) const = default;
    };
    /// A frame has been shown: the work now due, if a prepared frame was.
    std::optional<Due> frameShown();

private:
    std::optional<int> m_tab;
    bool m_closeRoutes = false;
    bool m_prepared = false;
};

/// One step of the back table for QML: `action` is a ShellBackAction.
struct ShellBackStep {
    Q_GADGET
    QML_VALUE_TYPE(shellBackStep)
    Q_PROPERTY(int action MEMBER action)
    Q_PROPERTY(int tab MEMBER tab)
public:
    int action = 0;
    int tab = -1;
};

/// The shell's decisions for its QML: one per shell instance, owned by the
/// shell, so nothing it started outlives the shell.
class ShellLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString exitTitle READ exitTitle CONSTANT)
    Q_PROPERTY(QString exitText READ exitText CONSTANT)
    Q_PROPERTY(QString exitCancelLabel READ exitCancelLabel CONSTANT)
    Q_PROPERTY(QString exitConfirmLabel READ exitConfirmLabel CONSTANT)
    Q_PROPERTY(QString chatPath READ chatPath CONSTANT)
    /// The shell's window, whose frames the waiting work counts.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    /// The tab on screen; each one shown is remembered as opened.
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    /// The account, systems, chat and web-application tabs have been shown:
    /// they (and their views) exist from then on.
    Q_PROPERTY(bool accountOpened READ accountOpened NOTIFY openedTabsChanged)
    Q_PROPERTY(bool systemsOpened READ systemsOpened NOTIFY openedTabsChanged)
    Q_PROPERTY(bool chatOpened READ chatOpened NOTIFY openedTabsChanged)
    Q_PROPERTY(bool webAppOpened READ webAppOpened NOTIFY openedTabsChanged)

public:
    explicit ShellLogic(QObject *parent = nullptr);

    static QString exitTitle();
    static QString exitText();
    static QString exitCancelLabel();
    static QString exitConfirmLabel();
    static QString chatPath() { return chatTabPath(); }

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    bool accountOpened() const { return m_opened.isOpened(ShellTab::Account); }
    bool systemsOpened() const { return m_opened.isOpened(ShellTab::Systems); }
    bool chatOpened() const { return m_opened.isOpened(ShellTab::Chat); }
    bool webAppOpened() const { return m_opened.isOpened(ShellTab::WebApp); }

    Q_INVOKABLE static int defaultTab(bool hasUser, bool isDeputy) { return defaultShellTab(hasUser, isDeputy); }
    Q_INVOKABLE static int clampTab(int tab) { return clampShellTab(tab); }
    Q_INVOKABLE static QString tabLabel(int index) { return shellTabLabel(index); }
    Q_INVOKABLE static QString webAppPath(bool isDeputy) { return webAppTabPath(isDeputy); }
    Q_INVOKABLE static bool isExitConfirmed(bool hasResult, const QVariant &result) { return exitConfirmed(hasResult, result); }

    /// The back table run against `webView`, the selected tab's web view
    /// (null when it has none): WebBack (it went back), SelectTab with
    /// `tab`, or AskExit.
    Q_INVOKABLE static velk::ShellBackStep back(int selectedTab, int defaultTab, QObject *webView);

    /// The shell's first build: records the session scope and, when the
    /// current tab is not the default, emits `tabRequested` with it after the
    /// shell's first frame. Later calls do nothing.
    Q_INVOKABLE void start(int currentTab, int defaultTab, const QString &scope);
    /// Each notification of the session scope: on a change, emits
    /// `tabRequested` with the default tab at once and
    /// `closeRoutesRequested` after the next frame.
    Q_INVOKABLE void scopeNotified(const QString &scope, int defaultTab);
    /// The exit dialog's route: a "yes" emits `quitRequested`, unless the
    /// shell is gone by then.
    Q_INVOKABLE void watchExitDialog(QObject *route);

    /// The window's frames; public for tests without a window.
    void framePrepared();
    void frameShown();
    bool isWaitingForFrame() const { return m_frames.isWaiting(); }

Q_SIGNALS:
    void tabRequested(int tab);
    void closeRoutesRequested();
    void quitRequested();
    void windowChanged();
    void selectedTabChanged();
    void openedTabsChanged();

private:
    void requestFrame();

    ShellTabRules m_rules;
    ShellFrameWork m_frames;
    ShellOpenedTabs m_opened;
    int m_selectedTab = -1;
    bool m_started = false;
    QPointer<QQuickWindow> m_window;
};

/// What the bottom bar and the tabs' title bars show: the tabs' labels and
/// icons, and the brand's icon and display name; the web tabs' pages.
class ShellDisplay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(QString brandIcon READ brandIcon CONSTANT)
    Q_PROPERTY(QString brandName READ brandName CONSTANT)
    Q_PROPERTY(QString chatPath READ chatPath CONSTANT)

public:
    using QObject::QObject;

    static QString chatPath() { return chatTabPath(); }
    Q_INVOKABLE static QString webAppPath(bool isDeputy) { return webAppTabPath(isDeputy); }

    static int count() { return ShellTab::Count; }
    /// The brand's application icon as a resource address.
    static QString brandIcon();
    static QString brandName();

    Q_INVOKABLE static QString label(int index) { return shellTabLabel(index); }
    Q_INVOKABLE static QString icon(int index) { return shellTabIcon(index); }
    Q_INVOKABLE static int clamp(int tab) { return clampShellTab(tab); }
};

} // namespace velk
