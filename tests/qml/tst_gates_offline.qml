import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// A start without the network: the offline page, then its retry.
TestCase {
    id: testCase
    name: "GatesOffline"
    when: windowShown
    visible: true

    function test_offlineStartAndRetry() {
        verify(testBackend.prepare({ offline: true }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase, { title: "ولک", height: 1000 })
        window.show()
        tryVerify(() => H.find(window.contentItem, "offlinePage") !== null, 10000)
        compare(AppState.auth.state.status, AuthStatus.Initial)
        compare(testBackend.requestCount("auth.php", ""), 0)
        compare(testBackend.requestCount("settings.php", "app_update"), 0)

        // A retry while still offline keeps the page.
        const retry = H.find(window.contentItem, "retryButton")
        mouseClick(retry)
        tryVerify(() => H.find(window.contentItem, "buttonSpinner") !== null, 2000)
        tryVerify(() => !H.find(window.contentItem, "buttonSpinner"), 5000)
        verify(H.find(window.contentItem, "offlinePage"))
        compare(AppState.auth.state.status, AuthStatus.Initial)

        // The network is back: the retry recovers and the sign-in runs.
        testBackend.setOffline(false)
        mouseClick(H.find(window.contentItem, "retryButton"))
        tryVerify(() => H.find(window.contentItem, "loginPage") !== null, 10000)
        verify(!H.find(window.contentItem, "offlinePage"))
        compare(AppState.auth.state.status, AuthStatus.Unauthenticated)
        tryVerify(() => testBackend.requestCount("settings.php", "app_update") >= 1, 5000)
        window.close()
    }
}
