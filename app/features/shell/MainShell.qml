pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard
import Velk.Features.Shell

// The signed-in user's home: five tabs, the bottom bar that switches them,
// and the back handling of the whole signed-in application. The dashboard
// is made with the shell; every other tab is made the first time it is
// shown and then stays alive, with its state and history, while the shell
// exists. The selected tab is AppState.shellTab, so
// other screens may switch it; the shell resets it (and closes every route
// above the root) when the signed-in account changes.
Item {
    id: shell
    objectName: "mainShell"

    // Leaves the application after "yes" in the exit dialog; tests replace it.
    property var quitAction: () => Qt.quit()

    readonly property int selectedTab: logic.clampTab(AppState.shellTab)
    readonly property appUser user: AppState.auth.state.session.user

    // Read afresh each time: on an account switch the scope notifies before
    // the bindings on the new user have been re-evaluated.
    function _defaultTab(): int {
        const state = AppState.auth.state
        return logic.defaultTab(state.hasSession, state.session.user.isDeputy)
    }

    function _webViewOf(tab: int): QtObject {
        // The web tabs have one once they were shown; the systems tab
        // answers for its view (the menu page while it has none).
        return tab === 1 ? systemsLoader.item : tab === 3 ? chatLoader.item : tab === 4 ? webAppLoader.item : null
    }

    function _back(): void {
        const tab = shell.selectedTab
        const step = logic.back(tab, shell._defaultTab(), shell._webViewOf(tab))
        if (step.action === ShellBackAction.SelectTab)
            AppState.shellTab = step.tab
        else if (step.action === ShellBackAction.AskExit)
            shell._askExit()
    }

    function _askExit(): void {
        logic.watchExitDialog(Navigation.showDialog(exitDialog, {}, { dismissible: true }))
    }

    ShellLogic {
        id: logic
        window: shell.Window.window
        selectedTab: shell.selectedTab
        onTabRequested: tab => AppState.shellTab = tab
        onCloseRoutesRequested: Navigation.closeAllAboveFirst()
        // A callback in a var property: qmllint cannot know that it is a function.
        onQuitRequested: shell.quitAction() // qmllint disable type
    }

    // The shell's route never pops: back runs the back table instead.
    BackHandler {
        onActivated: shell._back()
    }

    Connections {
        target: AppState.sessionScope
        function onScopeChanged() {
            logic.scopeNotified(AppState.sessionScope.scope, shell._defaultTab())
        }
    }

    // The default tab waits for the shell's first frame, the closing of the
    // previous account's routes for the reset's frame (ShellLogic).
    Component.onCompleted: logic.start(AppState.shellTab, shell._defaultTab(), AppState.sessionScope.scope)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StackLayout {
            id: tabs
            objectName: "shellTabs"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: shell.selectedTab

            // The tabs other than the dashboard load by address when first
            // shown (ShellLogic's opened tabs): their documents, and the
            // modules these import, are read only then.
            Loader {
                objectName: "accountTabLoader"
                active: logic.accountOpened
                source: "qrc:/Velk/Features/Account/AccountPage.qml"
            }

            WebTab {
                objectName: "systemsWebTab"
                title: logic.tabLabel(1)
                Loader {
                    id: systemsLoader
                    objectName: "systemsTabLoader"
                    anchors.fill: parent
                    active: logic.systemsOpened
                    source: "qrc:/Velk/Features/Systems/SystemsTab.qml"
                }
                // The tab is made selected; from then on it follows the bar.
                Binding {
                    target: systemsLoader.item
                    when: systemsLoader.item !== null
                    property: "selected"
                    value: shell.selectedTab === 1
                }
            }

            DashboardPage {}

            WebTab {
                objectName: "chatWebTab"
                title: logic.tabLabel(3)
                // Built when the tab is first shown, then kept with its
                // history. Loaded by address, so that the web view and the
                // engine's QML are read only then.
                Loader {
                    id: chatLoader
                    anchors.fill: parent
                    active: logic.chatOpened
                    source: "ChatTabView.qml"
                }
            }

            WebTab {
                objectName: "webAppWebTab"
                title: logic.tabLabel(4)
                Loader {
                    id: webAppLoader
                    anchors.fill: parent
                    active: logic.webAppOpened
                    source: "WebAppTabView.qml"
                }
            }
        }

        VelkBottomBar {
            objectName: "bottomBar"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            selectedIndex: shell.selectedTab
            onTapped: index => AppState.shellTab = index
        }
    }

    Component {
        id: exitDialog
        ConfirmDialog {
            objectName: "exitDialog"
            title: logic.exitTitle
            text: logic.exitText
            cancelLabel: logic.exitCancelLabel
            confirmLabel: logic.exitConfirmLabel
        }
    }
}
