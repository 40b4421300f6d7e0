// Not a test: a measurement of the saved-list editor with the demo school's
// forty-grade list, run by hand (it is in no ctest entry):
//     QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1280x1024x24" \
//         env QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 \
//         build/tests/qml/tst_qml -input tests/features/grades/bench/tst_batch_typing.qml
// It opens the editor and prints the time from the push to the first frame
// shown with the form filled, then types into the value fields as fast as
// the window draws: each key is sent when the previous frame was swapped,
// moving to the next row every few keys. The gaps between swapped frames
// are the typing's frame interval (the window's own frameSwapped), and
// beforeSynchronizing to afterRendering is what each frame cost.
import QtQuick
import QtTest
import Velk.Core

TestCase {
    id: testCase
    name: "BatchTyping"
    width: 390
    height: 844
    when: windowShown
    visible: true

    property var holder: null
    property var swaps: []
    // Whether the key before each swapped frame moved to another row's field.
    property var moved: []
    property bool lastMoved: false
    property var work: []
    property real syncStart: 0
    property bool recording: false
    property int keysLeft: 0
    property int typed: 0
    property var rows: []
    property var waitingForm: null
    property real openedAt: 0
    property real firstFrameAt: 0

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
            if (testCase.waitingForm && testCase.waitingForm.formReady && testCase.firstFrameAt === 0)
                testCase.firstFrameAt = Date.now()
            if (!testCase.recording)
                return
            testCase.swaps.push(Date.now())
            testCase.moved.push(testCase.lastMoved)
            if (testCase.keysLeft > 0)
                Qt.callLater(testCase.typeNext)
        }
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
    function findAll(root, name, out) {
        out = out || []
        if (!root || root.visible === false)
            return out
        if (root.objectName === name)
            out.push(root)
        const kids = root.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], name, out)
        return out
    }

    // Four keys per row (two digits, a backspace, a digit), then the next row's field.
    function typeNext() {
        if (keysLeft <= 0)
            return
        const step = typed % 4
        lastMoved = step === 0
        if (step === 0) {
            const field = find(rows[Math.floor(typed / 4) % rows.length], "valueField")
            field.forceActiveFocus()
            field.selectAll()
        }
        keyClick(step === 2 ? Qt.Key_Backspace : String((typed * 7) % 10))
        ++typed
        --keysLeft
    }

    function percentile(sorted, p) {
        return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))]
    }

    function test_typeInTheFortyRowEditor() {
        ResponsiveContext.screenWidth = width
        ResponsiveContext.screenHeight = height
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("t100"))
        holder = hostComponent.createObject(testCase)
        wait(300)
        // The physics class's list of forty grades, opened from its card.
        Navigation.push(PageRegistry.page("gradeBatches"), { gdid: 3 })
        tryVerify(() => find(holder, "batchCard") !== null, 5000)
        wait(300)
        openedAt = Date.now()
        mouseClick(find(holder, "batchCard"))
        tryVerify(() => find(holder, "gradeBatchEditPage") !== null, 5000)
        waitingForm = find(holder, "gradeBatchEditPage").controller
        tryVerify(() => firstFrameAt > 0, 10000, "the form is drawn")
        console.log("opening the 40-row editor (" + GraphicsInfo.api + " api): first filled frame", firstFrameAt - openedAt, "ms after the click on its card")
        rows = findAll(holder, "batchGradeRow")
        compare(rows.length, 40)
        wait(500)

        swaps = []
        moved = []
        work = []
        typed = 0
        keysLeft = 400
        recording = true
        typeNext()
        tryVerify(() => keysLeft === 0, 60000)
        wait(100)
        recording = false

        const gaps = []
        const inField = []
        for (let i = 1; i < swaps.length; ++i) {
            gaps.push(swaps[i] - swaps[i - 1])
            if (!moved[i])
                inField.push(swaps[i] - swaps[i - 1])
        }
        gaps.sort((a, b) => a - b)
        inField.sort((a, b) => a - b)
        const sorted = work.slice().sort((a, b) => a - b)
        console.log("typing", typed, "keys over", swaps.length, "frames: frame interval median", percentile(gaps, 0.5), "ms, 99th percentile",
                    percentile(gaps, 0.99), "ms, longest", gaps[gaps.length - 1], "ms")
        console.log("of those, keys within one field:", inField.length, "frames, median", percentile(inField, 0.5), "ms, 99th percentile",
                    percentile(inField, 0.99), "ms (the others moved the focus to the next row, which scrolls the view)")
        console.log("per frame, synchronising and rendering: median", percentile(sorted, 0.5), "ms, 99th percentile", percentile(sorted, 0.99),
                    "ms, longest", sorted[sorted.length - 1], "ms")
    }
}
