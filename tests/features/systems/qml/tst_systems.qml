import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The systems tab in the real root: the panel of the four features over the
// menu page, folding when a system is opened and unfolding on the menu.
TestCase {
    id: testCase
    name: "SystemsTab"
    when: windowShown
    visible: true

    property var window: null

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "t100" }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 760, height: 800 })
        window.show()
        tryVerify(() => item("mainShell") !== null, 10000, "the shell is shown")
    }

    function cleanupTestCase() {
        window.close()
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function tab() {
        return item("systemsTab")
    }

    function view() {
        return tab().webView
    }

    function onPage(page) {
        return view() && view().webView && view().webView.url.toString().indexOf(page) >= 0 && !view().webView.loading
    }

    function test_1_thePanelFollowsTheMenuPage() {
        verify(!tab() || !tab().webView, "no web view before the tab is shown")
        AppState.shellTab = 1
        tryVerify(() => tab() !== null && view() !== null, 5000, "the view is made when the tab is first shown")
        const panel = tab().panel
        // The four features, in their order, in one row of tiles 64 high at this width.
        const tiles = H.findAll(tab(), "systemsTile")
        compare(tiles.length, 4)
        compare(tiles[0].height, 64)
        compare(tiles[1].y, tiles[0].y)
        tryVerify(() => onPage("menuapp.php"), 15000, "the menu page is shown")
        verify(panel.open)
        verify(panel.onMenu)

        // On the menu the header does not fold the panel.
        mouseClick(item("systemsPanelHeader"))
        verify(panel.open)

        // Into a system: the panel folds.
        view().webView.url = testBackend.webBase + "chatroom.php"
        tryVerify(() => onPage("chatroom.php"), 10000)
        tryVerify(() => !panel.open, 5000, "the panel folds inside a system")
        tryVerify(() => item("systemsPanelBody") === null || item("systemsPanelBody").height === 0, 2000)

        // Unfolded by hand, it stays open while the user moves on inside the system.
        mouseClick(item("systemsPanelHeader"))
        verify(panel.open)
        view().webView.url = testBackend.webBase + "home.php"
        tryVerify(() => onPage("home.php"), 10000)
        wait(300)
        verify(panel.open)
        mouseClick(item("systemsPanelHeader"))
        tryVerify(() => !panel.open)

        // Another tab and back: the tab re-reads the page, still off the menu.
        AppState.shellTab = 2
        AppState.shellTab = 1
        verify(!panel.open)
        verify(!panel.onMenu)

        // Back to the menu: it opens by itself.
        view().webView.url = testBackend.webBase + "menuapp.php"
        tryVerify(() => panel.open && panel.onMenu, 10000)
    }
}
