import QtQuick
import QtTest
import Velk.Core

// The real root window: loads it as the application does.
TestCase {
    id: testCase
    name: "Frame"
    when: windowShown
    visible: true

    function test_rootWindow() {
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase, { title: "ولک" })
        verify(window)
        window.show()
        tryVerify(() => window.width > 0)
        compare(window.title, "ولک")
        compare(window.color, Qt.color("white"))
        compare(window.font.family, "Vazirmatn")
        compare(window.locale.name, "fa_IR")
        verify(window.LayoutMirroring.enabled)
        // The window's size drives the metrics.
        compare(ResponsiveContext.screenWidth, window.width)
        compare(ResponsiveContext.screenHeight, window.height)
        // The placeholder root page is the first route.
        compare(Navigation.count, 1)
        window.close()
    }
}
