import QtQuick
import QtTest
import Velk.Core

// The roll call against the demo school: a group, absences and lateness
// with a note, the counts, the save and its session, the deletion after the
// question; the student side's page.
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
    function all(root, name, out) {
        if (!root || root.visible === false)
            return out
        if (root.objectName === name)
            out.push(root)
        const kids = root.children || []
        for (let i = 0; i < kids.length; ++i)
            all(kids[i], name, out)
        return out
    }
    function item(name) { return find(host, name) }
    function rows() { return all(host, "statusRow", []) }
    function page() { return item("teacherAttendancePage") }
    // Scrolls the page so that `target` is in view, then returns it.
    function reveal(target) {
        const flick = item("attendanceFlick")
        const at = target.mapToItem(flick.contentItem, 0, 0)
        flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, at.y - flick.height / 3))
        wait(50)
        return target
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("t100"))
        host = hostComponent.createObject(testCase)
        tryVerify(() => item("selectedGroupCard") !== null, 10000, "the groups are shown")
    }

    function chip(row, label) {
        const chips = all(row, "statusChip", [])
        for (let i = 0; i < chips.length; ++i)
            if (chips[i].modelData.label === label)
                return chips[i]
        return null
    }

    // Taps the first session's delete control until its question shows.
    function askDelete() {
        for (let attempt = 0; attempt < 3 && item("confirmButton") === null; ++attempt) {
            const target = reveal(find(all(host, "sessionRow", [])[0], "deleteSession"))
            wait(100)
            mouseClick(target)
            for (let i = 0; i < 20 && item("confirmButton") === null; ++i)
                wait(100)
        }
        verify(item("confirmButton"), "the question is shown")
        wait(300) // its entrance
    }

    function test_1_freshPageAsksForALesson() {
        verify(item("chooseGroupState"))
        compare(item("rollCallForm"), null)
        compare(item("saveRollCall"), null)
    }

    function test_2_marksCountsNoteSaveAndDelete() {
        mouseClick(item("selectedGroupCard"))
        tryVerify(() => all(host, "groupRow", []).length > 0)
        wait(300)
        mouseClick(all(host, "groupRow", [])[0])
        tryVerify(() => rows().length > 0, 5000, "the roll call is drawn")
        verify(item("autoDisciplinaryInfo"))
        compare(item("countsRow"), null)
        compare(find(rows()[0], "rollNoteButton"), null)
        mouseClick(reveal(chip(rows()[0], "غایب")))
        mouseClick(reveal(chip(rows()[1], "غایب")))
        mouseClick(reveal(chip(rows()[2], "تاخیر")))
        verify(item("absentPill"))
        compare(page().controller.absentText, "غایب: \u20682\u2069")
        compare(page().controller.lateText, "تاخیر: \u20681\u2069")
        // A note for the first absent student.
        mouseClick(reveal(find(rows()[0], "rollNoteButton")))
        tryVerify(() => item("noteField") !== null)
        wait(200)
        item("noteField").text = "بیمار"
        mouseClick(item("noteConfirm"))
        tryVerify(() => item("noteDialog") === null)
        compare(find(rows()[0], "rollNoteIcon").name, "note")
        const before = testBackend.requestCount("attendance.php", "teacher_save")
        mouseClick(reveal(item("saveRollCall")))
        tryCompare(page().controller, "saving", false, 5000)
        compare(testBackend.requestCount("attendance.php", "teacher_save"), before + 1)
        tryCompare(Snack, "message", "حضور و غیاب ثبت شد • غایب: 2 • تاخیر: 1")
        // The form is kept; the session is listed.
        verify(item("absentPill"))
        tryVerify(() => all(host, "sessionRow", []).length === 1, 5000, "the session is listed")
        // Deleting asks first; a tap outside deletes nothing.
        askDelete()
        mouseClick(host, 10, 10)
        tryVerify(() => item("confirmButton") === null)
        compare(testBackend.requestCount("attendance.php", "session_delete"), 0)
        askDelete()
        mouseClick(item("confirmButton"))
        tryCompare(Snack, "message", "جلسه حضور و غیاب حذف شد", 5000)
        tryVerify(() => all(host, "sessionRow", []).length === 0, 5000, "the session is gone")
        // "همه حاضر" hides the counts and the note controls.
        mouseClick(reveal(item("allPresent")))
        compare(item("countsRow"), null)
        compare(find(rows()[0], "rollNoteButton"), null)
    }

    function test_3_timeOfTheLessonFromThePicker() {
        mouseClick(reveal(item("rollTime")))
        tryVerify(() => item("hourWheel") !== null)
        wait(300)
        item("timePickerSheet").timeState.hour = 9
        item("timePickerSheet").timeState.minute = 5
        mouseClick(item("submitButton"))
        tryCompare(page().controller, "timeText", "09:05")
    }

    function test_4_theStudentSideSeesItsPage() {
        host.destroy()
        verify(testBackend.signIn("1001"))
        host = hostComponent.createObject(testCase)
        tryVerify(() => item("studentAttendancePending") !== null, 5000)
        compare(item("teacherAttendancePage"), null)
    }
}
