import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Attendance
import "../../../qml/GateHelpers.js" as H

// Benchmark, not a test (no ctest entry): the session editor of a 40-student
// physics lesson of the demo school. Opening it to its first frame drawn
// with its rows (with the session already read, and read on the way), and
// the window's own frames while a teacher marks students and writes notes.
// Run in a real window:
//   QT_QPA_PLATFORM=xcb [QT_QUICK_BACKEND=software] xvfb-run -a build/tests/qml/tst_qml -input tests/features/attendance/bench/bench_sessionedit.qml
TestCase {
    id: testCase
    name: "SessionEditBench"
    width: 390
    height: 844
    when: windowShown
    visible: true

    // The physics group's recorded lessons: every one lists its forty students.
    Watch {
        id: lessons
        provider: "attendanceSessionsProvider"
        key: 3
    }
    // Keeps one lesson's read alive between the pages, as an open roll call would not:
    // the "held" figures leave the network out.
    SessionEditController {
        id: held
        state: AppState
    }
    Component {
        id: editorPage
        SessionEditPage { width: testCase.width; height: testCase.height; gdid: 3 }
    }

    property int atdId: 0

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("t100"))
        tryVerify(() => lessons.hasValue && lessons.value.length > 0, 10000)
        atdId = lessons.value[0].atdId
        held.gdid = 3
        held.atdId = atdId
        tryVerify(() => held.detail.ready, 10000)
        compare(held.model.rowCount(), 40)
    }

    function percentile(values, p) {
        const sorted = values.slice().sort((a, b) => a - b)
        return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))]
    }
    function summary(values) {
        return "median " + percentile(values, 0.5) + " p99 " + percentile(values, 0.99) + " max " + percentile(values, 1) + " n " + values.length
    }

    // From creating the page to the first frame that shows its forty rows.
    function openRuns(key, runs) {
        const times = []
        const win = testCase.Window.window
        for (let run = 0; run < runs; ++run) {
            let shown = -1
            let page = null
            const start = Date.now()
            const onSwap = () => {
                if (shown < 0 && page && page.controller.detail.ready && H.findAll(page, "statusRow").length === 40)
                    shown = Date.now()
            }
            win.frameSwapped.connect(onSwap)
            page = editorPage.createObject(testCase, { atdId: key })
            tryVerify(() => shown >= 0, 10000)
            win.frameSwapped.disconnect(onSwap)
            times.push(shown - start)
            page.destroy()
            wait(50)
        }
        return times
    }

    function test_openToFirstFilledFrame() {
        console.log("BENCH session editor (40 rows) open to first filled frame, session held, ms:", summary(openRuns(atdId, 20)))
        // Another lesson each run: its read goes to the server and back.
        const keys = lessons.value.map(s => s.atdId).filter(k => k !== atdId)
        const times = []
        for (let i = 0; i < keys.length; ++i)
            times.push(openRuns(keys[i], 1)[0])
        console.log("BENCH session editor (40 rows) open to first filled frame, read on the way, ms:", summary(times))
    }

    // Chips tapped one after another down the list, and a note now and then,
    // as fast as a teacher marks; every frame the window swaps is timed.
    function test_markingFrameIntervals() {
        const page = editorPage.createObject(testCase, { atdId: atdId })
        tryVerify(() => H.findAll(page, "statusRow").length === 40, 5000)
        wait(300)
        const win = testCase.Window.window
        const flick = H.find(page, "screenFlick")
        const rows = H.findAll(page, "statusRow")
        const intervals = []
        const latencies = []
        let last = -1
        let tappedAt = -1
        const onSwap = () => {
            const now = Date.now()
            if (last >= 0)
                intervals.push(now - last)
            last = now
            if (tappedAt >= 0) {
                latencies.push(now - tappedAt)
                tappedAt = -1
            }
        }
        win.frameSwapped.connect(onSwap)
        const start = Date.now()
        for (let i = 0; Date.now() - start < 4000; ++i) {
            const row = rows[i % rows.length]
            if (i % rows.length === 0 || i % 8 === 0) {
                // Scrolled by hand to the next rows: not timed as a tap.
                H.reveal(flick, row)
                wait(20)
                last = -1
            }
            const chips = H.findAll(row, "statusChip")
            const chip = chips[(i % 3) + 1 < chips.length ? (i % 3) + 1 : 0]
            tappedAt = Date.now()
            if (i % 5 === 4)
                page.controller.model.setNote(i % rows.length, "توضیح " + i)
            else
                mouseClick(chip)
            wait(40)
        }
        win.frameSwapped.disconnect(onSwap)
        console.log("BENCH session editor marking: frame interval ms", summary(intervals), "; tap to next frame ms", summary(latencies),
                    "; renderer", GraphicsInfo.api === GraphicsInfo.Software ? "software" : "rhi")
        page.destroy()
    }
}
