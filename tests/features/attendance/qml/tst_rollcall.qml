import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The roll call against the demo school: a group, absences and lateness
// with a note, the counts, the save and its session, the deletion after the
// question; the time from the picker; the student side's page. Every test
// opens the page afresh.
TestCase {
    id: testCase
    name: "RollCall"
    width: 390
    height: 844
    when: windowShown
    visible: true

    property var host: null

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            NavigationHost {
                anchors.fill: parent
                initialPage: Qt.createComponent("qrc:/Velk/Features/Attendance/AttendancePage.qml")
            }
            SnackOverlay {
                anchors.fill: parent
                z: 10
            }
        }
    }

    function item(name) { return H.find(host, name) }
    function rows() { return H.findAll(host, "statusRow") }
    function sessions() { return H.findAll(host, "sessionRow") }
    function page() { return item("teacherAttendancePage") }
    // Scrolls the page so that `target` is in view, then returns it.
    // Lays out what changed first, so the target's place is its real one.
    function reveal(target) {
        waitForRendering(host)
        H.reveal(item("screenFlick"), target)
        waitForRendering(host)
        return target
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
    }

    function open(user) {
        Snack.hide()
        verify(testBackend.signIn(user))
        host = createTemporaryObject(hostComponent, testCase)
    }

    function openTeacher() {
        open("t100")
        tryVerify(() => item("selectedGroupCard") !== null, 10000, "the groups are shown")
    }

    function cleanup() {
        Navigation.closeAllAboveFirst()
    }

    function chooseFirstGroup() {
        mouseClick(item("selectedGroupCard"))
        tryVerify(() => H.findAll(host, "groupRow").length > 0)
        waitForRendering(host)
        mouseClick(H.findAll(host, "groupRow")[0])
        tryVerify(() => item("groupPickerSheet") === null)
        tryVerify(() => rows().length > 0, 5000, "the roll call is drawn")
    }

    function chip(row, label) {
        const chips = H.findAll(row, "statusChip")
        for (let i = 0; i < chips.length; ++i)
            if (chips[i].modelData.label === label)
                return chips[i]
        return null
    }

    // Taps the first session's delete control and waits for its question.
    function askDelete() {
        mouseClick(reveal(H.find(sessions()[0], "deleteSession")))
        tryVerify(() => item("confirmButton") !== null, 10000, "the question is shown")
        waitForRendering(host)
    }

    function test_freshPageAsksForALesson() {
        openTeacher()
        verify(item("chooseGroupState"))
        compare(item("rollCallForm"), null)
        compare(item("saveRollCall"), null)
    }

    function test_marksCountsNoteSaveAndDelete() {
        openTeacher()
        chooseFirstGroup()
        verify(item("autoDisciplinaryInfo"))
        compare(item("rollStudentsHeader").title, "دانش\u200cآموزان (\u20683\u2069 نفر)")
        compare(item("countsRow"), null)
        compare(H.find(rows()[0], "rollNoteButton"), null)
        mouseClick(reveal(chip(rows()[0], "غایب")))
        mouseClick(reveal(chip(rows()[1], "غایب")))
        mouseClick(reveal(chip(rows()[2], "تاخیر")))
        verify(item("absentPill"))
        compare(item("absentPill").text, "غایب: \u20682\u2069")
        compare(item("latePill").text, "تاخیر: \u20681\u2069")
        // A note for the first absent student.
        mouseClick(reveal(H.find(rows()[0], "rollNoteButton")))
        tryVerify(() => item("noteField") !== null)
        waitForRendering(host)
        compare(item("dialogTitle").text, "توضیح برای \u2068زهرا محمدی\u2069")
        item("noteField").text = "بیمار"
        mouseClick(item("noteConfirm"))
        tryVerify(() => item("noteDialog") === null)
        compare(H.find(rows()[0], "noteIcon").name, "note")
        const before = testBackend.requestCount("attendance.php", "teacher_save")
        const listed = sessions().length
        mouseClick(reveal(item("saveRollCall")))
        tryCompare(page().controller, "saving", false, 5000)
        compare(testBackend.requestCount("attendance.php", "teacher_save"), before + 1)
        tryCompare(Snack, "message", "حضور و غیاب ثبت شد • غایب: 2 • تاخیر: 1")
        // The form is kept; the session is listed.
        verify(item("absentPill"))
        tryVerify(() => sessions().length === listed + 1, 5000, "the session is listed")
        // Deleting asks first; a tap outside deletes nothing.
        const deletes = testBackend.requestCount("attendance.php", "session_delete")
        const session = sessions()[0].modelData
        askDelete()
        mouseClick(host, 10, 10)
        tryVerify(() => item("confirmButton") === null)
        compare(page().controller.deleting(session.atdId), false, "no deletion was started")
        compare(testBackend.requestCount("attendance.php", "session_delete"), deletes)
        askDelete()
        mouseClick(item("confirmButton"))
        tryCompare(Snack, "message", "جلسه حضور و غیاب حذف شد", 5000)
        tryVerify(() => sessions().length === listed, 5000, "the session is gone")
        compare(testBackend.requestCount("attendance.php", "session_delete"), deletes + 1)
        // "همه حاضر" hides the counts and the note controls.
        mouseClick(reveal(item("allPresent")))
        compare(item("countsRow"), null)
        compare(H.find(rows()[0], "rollNoteButton"), null)
    }

    function test_timeOfTheLessonFromThePicker() {
        openTeacher()
        chooseFirstGroup()
        mouseClick(reveal(item("rollTime")))
        tryVerify(() => item("hourWheel") !== null)
        waitForRendering(host)
        item("timePickerSheet").timeState.hour = 9
        item("timePickerSheet").timeState.minute = 5
        mouseClick(item("submitButton"))
        tryCompare(page().controller, "timeText", "09:05")
        compare(H.find(item("rollTime"), "timeText").text, "\u206609:05\u2069")
    }

    function test_theStudentSideSeesItsPage() {
        open("1001")
        tryVerify(() => item("studentAttendancePage") !== null, 5000)
        compare(item("teacherAttendancePage"), null)
    }

    // How far right `target` ends inside `box`.
    function rightIn(target, box) { return target.mapToItem(box, target.width, 0).x }

    // A row marked absent keeps its height and moves no row; the counts and
    // a session's pills start at the right; the delete control's tooltip
    // goes when its question opens and stays away under it.
    function test_rowsKeepTheirHeightPillsStartAtTheRightAndTheTooltipCloses() {
        openTeacher()
        chooseFirstGroup()
        waitForRendering(host)
        const first = rows()[0]
        const height = first.height
        const below = rows()[1].y
        mouseClick(reveal(chip(first, "غایب")))
        verify(H.find(first, "rollNoteButton"), "the note control shows")
        waitForRendering(host)
        compare(first.height, height)
        compare(rows()[1].y, below)
        const form = item("rollCallForm")
        tryVerify(() => Math.abs(rightIn(item("absentPill"), form) - form.width) < 1, 3000, "the counts start at the right")
        mouseClick(reveal(item("saveRollCall")))
        tryCompare(page().controller, "saving", false, 5000)
        tryVerify(() => sessions().some(row => row.modelData.absent > 0), 5000, "a session with an absence is listed")
        const pills = H.find(sessions().find(row => row.modelData.absent > 0), "sessionPills")
        tryVerify(() => Math.abs(rightIn(pills.children[0], pills.parent) - pills.parent.width) < 1, 3000, "the pills start at the right")

        const del = reveal(H.find(sessions()[0], "deleteSession"))
        mouseMove(del, del.width / 2, del.height / 2)
        tryVerify(() => del.ToolTip.visible, 3000, "the tooltip shows on hover")
        mouseClick(del)
        tryVerify(() => item("confirmButton") !== null, 3000, "the question is shown")
        tryVerify(() => !del.ToolTip.toolTip.visible, 3000, "the tooltip is gone")
        mouseMove(del, 2, 2)
        mouseMove(del, del.width / 2, del.height / 2)
        wait(100)
        verify(!del.ToolTip.toolTip.visible, "no tooltip through the dialog's backdrop")
        mouseClick(host, 10, 10)
        tryVerify(() => item("confirmButton") === null)
    }
}
