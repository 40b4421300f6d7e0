import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Dashboard

// The kit's pull-to-refresh column over the demo school's dashboard reply:
// each gesture asks once, and the indicator stays until the reply is in.
TestCase {
    id: testCase
    name: "PullToRefresh"
    width: 390
    height: 700
    when: windowShown
    visible: true

    Component {
        id: column
        PullToRefresh {
            id: pull
            width: 390
            height: 600
            readonly property ScreenRead board: screen.board
            read: board
            DashboardController { id: screen; state: AppState }
            Rectangle { width: parent.width; height: 200; color: "#eef" }
        }
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("1001"))
    }

    function made() {
        const pull = createTemporaryObject(column, testCase)
        verify(pull)
        started.clear()
        finished.clear()
        started.target = pull.refreshState
        finished.target = pull.refreshState
        tryVerify(() => pull.board.ready, 5000)
        return pull
    }

    SignalSpy { id: started; signalName: "started" }
    SignalSpy { id: finished; signalName: "finished" }

    // The demo school answers at once: count the refreshes rather than
    // catch the indicator (the C++ test holds the reply back).
    function waitForRefresh(pull, requestsBefore, count) {
        tryCompare(finished, "count", count, 5000)
        compare(started.count, count)
        compare(pull.busy, false)
        compare(testBackend.requestCount("dashboard.php", "index"), requestsBefore + 1)
        tryVerify(() => !findChild(pull, "pullIndicator").visible, 3000)
    }

    function test_dragPastTheTop() {
        const pull = made()
        const before = testBackend.requestCount("dashboard.php", "index")
        // A short drag does not refresh.
        mouseDrag(pull, 195, 100, 0, 40, Qt.LeftButton, Qt.NoModifier, 20)
        compare(pull.busy, false)
        // A long one does, once, even though the content is shorter than the view:
        // the one request counted below is the long drag's, so the short one sent none.
        mousePress(pull, 195, 100)
        for (let y = 110; y <= 400; y += 10)
            mouseMove(pull, 195, y, 5)
        mouseRelease(pull, 195, 400)
        waitForRefresh(pull, before, 1)
    }

    function test_wheelPastTheTopAndKeys() {
        const pull = made()
        let before = testBackend.requestCount("dashboard.php", "index")
        mouseWheel(pull, 195, 300, 0, 120)
        compare(started.count, 0)
        mouseWheel(pull, 195, 300, 0, 120)
        waitForRefresh(pull, before, 1)

        before = testBackend.requestCount("dashboard.php", "index")
        keyClick(Qt.Key_F5)
        waitForRefresh(pull, before, 2)
        before = testBackend.requestCount("dashboard.php", "index")
        keyClick(Qt.Key_R, Qt.ControlModifier)
        // Asking again while one runs changes nothing.
        keyClick(Qt.Key_F5)
        waitForRefresh(pull, before, 3)
    }
}
