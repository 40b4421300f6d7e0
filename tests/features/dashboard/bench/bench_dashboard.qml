import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Dashboard

// Benchmark, not a test (no ctest entry): the dashboard from the provider's
// result to the first frame that shows it filled, and the frame rate while
// its column scrolls. Run in a real window:
//   QT_QPA_PLATFORM=xcb [QT_QUICK_BACKEND=software] xvfb-run -a build/tests/qml/tst_qml -input tests/features/dashboard/bench/bench_dashboard.qml
TestCase {
    id: testCase
    name: "DashboardBench"
    width: 390
    height: 844
    when: windowShown
    visible: true

    // Keeps the provider and its result alive between the pages.
    DashboardController { id: held; state: AppState }
    Component { id: dashboard; DashboardPage { width: testCase.width; height: testCase.height } }

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("1001"))
        tryVerify(() => held.board.ready, 10000)
    }

    function test_resultToFirstFilledFrame() {
        const times = []
        for (let run = 0; run < 25; ++run) {
            let shown = -1
            const start = Date.now()
            // The result is there: the page builds its body as it is created.
            const page = dashboard.createObject(testCase)
            page.firstFilledFrame.connect(() => shown = Date.now())
            tryVerify(() => shown >= 0, 5000)
            times.push(shown - start)
            page.destroy()
            wait(50)
        }
        times.sort((a, b) => a - b)
        console.log("BENCH result-to-first-filled-frame ms: median", times[Math.floor(times.length / 2)],
                    "min", times[0], "max", times[times.length - 1], "runs", times.length)
    }

    function test_scrollFrameRate() {
        const page = dashboard.createObject(testCase)
        tryVerify(() => page.hasBody, 5000)
        wait(500)
        const flick = findChild(page, "dashboardPull").flickable
        let frames = 0
        const count = () => ++frames
        testCase.Window.window.frameSwapped.connect(count)
        const start = Date.now()
        const span = flick.contentHeight - flick.height
        // Down and up again at a steady speed for about three seconds.
        while (Date.now() - start < 3000) {
            const t = (Date.now() - start) / 1500
            flick.contentY = span * (t <= 1 ? t : 2 - t)
            wait(4)
        }
        const seconds = (Date.now() - start) / 1000
        testCase.Window.window.frameSwapped.disconnect(count)
        console.log("BENCH scrolling frames per second:", (frames / seconds).toFixed(1), "over", seconds.toFixed(1), "s, renderer",
                    GraphicsInfo.api === GraphicsInfo.Software ? "software" : "rhi")
        page.destroy()
    }
}
