pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Systems

// The systems tab: the panel of the four main features above the school's
// systems menu page. The shell makes the tab, and with it the page, when
// the tab is first shown, and keeps it with its history; the panel follows
// the page, and re-reads its address each time the tab is selected.
Item {
    id: tab
    objectName: "systemsTab"

    // Set by the shell; the tab is made when it is shown.
    property bool selected: true
    // The web view; null until it exists.
    readonly property QtObject webView: viewLoader.item

    // What the shell's back handling asks of a web view, answered for the
    // tab: without a view it stands on the menu page and has no history.
    function isOnMenuApp(): bool {
        return viewLoader.item ? (viewLoader.item as SystemsWebView).isOnMenuApp() : true
    }
    function handleBack(): bool {
        return viewLoader.item ? (viewLoader.item as SystemsWebView).handleBack() : false
    }

    readonly property real _s: ResponsiveContext.scale

    onSelectedChanged: {
        if (tab.selected)
            tab.panel.sync(viewLoader.item ? (viewLoader.item as SystemsWebView).isOnMenuApp() : true)
    }

    readonly property SystemsPanel panel: SystemsPanel {
        state: AppState
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    ContentWidth {
        anchors.fill: parent

        Item {
            width: parent.width
            height: parent.height

            SystemsPanelCard {
                id: panelCard
                anchors.top: parent.top
                anchors.topMargin: 10 * tab._s
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: ResponsiveContext.pagePadding
                anchors.rightMargin: ResponsiveContext.pagePadding
                panel: tab.panel
            }

            Loader {
                id: viewLoader
                objectName: "systemsViewLoader"
                anchors.top: panelCard.bottom
                anchors.topMargin: 10 * tab._s
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                // By address, so that the web view's module and the engine
                // load only with the tab.
                source: "SystemsWebView.qml"
                onLoaded: (viewLoader.item as SystemsWebView).panel = tab.panel
            }
        }
    }
}
