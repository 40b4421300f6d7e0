// Not a test: a measurement of scrolling the student's report with the demo
// school's data, run by hand (it is in no ctest entry):
//     QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1280x1024x24" \
//         env QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 \
//         build/tests/qml/tst_qml -input tests/features/grades/bench
// It scrolls the report down and up over 6 s and prints the frame rate from
// the window's swapped frames, and how long each frame's synchronisation
// and rendering took (what the renderer itself costs, apart from the
// machine's scheduling).
import QtQuick
import QtTest
import Velk.Core

TestCase {
    id: testCase
    name: "ScrollFps"
    width: 390
    height: 844
    when: windowShown
    visible: true

    property var holder: null
    property var swaps: []
    property var work: []
    property real syncStart: 0
    property bool recording: false

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            NavigationHost {
                anchors.fill: parent
                initialPage: Component {
                    Rectangle {
                        color: "white"
                    }
                }
            }
        }
    }

    Connections {
        target: testCase.Window.window
        function onBeforeSynchronizing() {
            testCase.syncStart = Date.now()
        }
        function onAfterRendering() {
            if (testCase.recording)
                testCase.work.push(Date.now() - testCase.syncStart)
        }
        function onFrameSwapped() {
            if (testCase.recording)
                testCase.swaps.push(Date.now())
        }
    }

    NumberAnimation {
        id: scroller
        property: "contentY"
        duration: 3000
        loops: 2
        easing.type: Easing.InOutSine
    }

    function find(root, name) {
        if (!root)
            return null
        if (root.objectName === name && root.visible !== false)
            return root
        const kids = root.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }

    function test_scrollTheReport() {
        ResponsiveContext.screenWidth = width
        ResponsiveContext.screenHeight = height
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("1001"))
        holder = hostComponent.createObject(testCase)
        Navigation.push(PageRegistry.page("grades"))
        tryVerify(() => find(holder, "reportBody") !== null, 5000)
        wait(500)
        const flick = find(holder, "studentGradesPage").flickable
        scroller.target = flick
        scroller.from = 0
        scroller.to = flick.contentHeight - flick.height
        swaps = []
        work = []
        recording = true
        scroller.start()
        tryVerify(() => !scroller.running, 10000)
        recording = false

        const n = swaps.length
        const total = swaps[n - 1] - swaps[0]
        let worst = 0
        let late = 0
        for (let i = 1; i < n; ++i) {
            const gap = swaps[i] - swaps[i - 1]
            worst = Math.max(worst, gap)
            if (gap > 25)
                ++late
        }
        const sorted = work.slice().sort((a, b) => a - b)
        console.log("scrolling the report (" + GraphicsInfo.api + " api):", n, "frames in", total, "ms,",
                    (1000 * (n - 1) / total).toFixed(1), "fps; longest gap", worst, "ms;", late, "gaps over 25 ms")
        console.log("per frame, synchronising and rendering: median", sorted[Math.floor(sorted.length / 2)],
                    "ms, 95th percentile", sorted[Math.floor(sorted.length * 0.95)], "ms, longest", sorted[sorted.length - 1], "ms")
    }
}
