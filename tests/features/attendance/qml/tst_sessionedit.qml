import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The session editor against the demo school, opened as the teacher does:
// the roll call's first group, a recorded session's edit button. What the
// rows show is what the save sends; a failing save keeps the page and the
// changes; a change during a slow save stays; a double click sends once;
// a session without students offers no save.
TestCase {
    id: testCase
    name: "SessionEdit"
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
    function editor() { return item("sessionEditPage") }
    function rows() { return H.findAll(editor(), "statusRow") }
    function sessions() { return H.findAll(item("teacherAttendancePage"), "sessionRow") }
    function reveal(target) {
        waitForRendering(host)
        const pageOf = editor() || item("teacherAttendancePage")
        H.reveal(H.find(pageOf, "screenFlick"), target)
        waitForRendering(host)
        return target
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
    }

    function cleanup() {
        testBackend.clearFaults()
        Navigation.closeAllAboveFirst()
    }

    // The roll call of the first group, then the editor of its newest session
    // (`filled`: wait for its rows).
    function openEditor(filled = true) {
        Snack.hide()
        verify(testBackend.signIn("t100"))
        host = createTemporaryObject(hostComponent, testCase)
        tryVerify(() => item("selectedGroupCard") !== null, 10000, "the groups are shown")
        mouseClick(item("selectedGroupCard"))
        tryVerify(() => H.findAll(host, "groupRow").length > 0)
        waitForRendering(host)
        mouseClick(H.findAll(host, "groupRow")[0])
        tryVerify(() => item("groupPickerSheet") === null)
        tryVerify(() => sessions().length > 0, 5000, "the recorded sessions are listed")
        const session = sessions()[0].modelData
        mouseClick(reveal(H.find(sessions()[0], "editSession")))
        tryVerify(() => editor() !== null && editor().controller.detail.status !== ReadStatus.Loading, 5000, "the editor has its session")
        if (filled)
            tryVerify(() => rows().length > 0, 5000, "the editor is filled")
        waitForRendering(host)
        return session
    }
    // A status of `row` other than the one it shows.
    function otherThanShown(row, first, second) {
        return selectedLabel(row) === first ? second : first
    }

    function chip(row, label) {
        return H.findAll(row, "statusChip").find(c => c.modelData.label === label) || null
    }
    function selectedLabel(row) {
        const picked = H.findAll(row, "statusChip").filter(c => c.selected)
        return picked.length === 1 ? picked[0].modelData.label : ""
    }
    function valueOf(label) {
        return editor().controller.model.statuses.find(s => s.label === label).value
    }

    function test_whatTheRowsShowIsWhatTheSaveSends() {
        const session = openEditor()
        compare(H.find(editor(), "sessionCourse").text, "\u200f\u2068ریاضی\u2069 • \u2068هفتم الف\u2069")
        verify(H.find(editor(), "sessionWhen").text.indexOf(session.date) >= 0)
        compare(item("sessionStudentsHeader").title, "دانش\u200cآموزان (\u20683\u2069 نفر)")
        verify(testBackend.readsRightToLeft(H.find(editor(), "sessionCourse"), ["ریاضی", "•", "هفتم الف"]))

        mouseClick(reveal(chip(rows()[0], "غایب")))
        mouseClick(reveal(chip(rows()[2], "تاخیر")))
        mouseClick(reveal(H.find(rows()[0], "rollNoteButton")))
        tryVerify(() => item("noteField") !== null)
        waitForRendering(host)
        compare(item("dialogTitle").text, "توضیح برای \u2068زهرا محمدی\u2069")
        item("noteField").text = "بیماری"
        mouseClick(item("noteConfirm"))
        tryVerify(() => item("noteDialog") === null)

        const shown = rows().map(row => ({ status: valueOf(selectedLabel(row)) }))
        const lists = testBackend.requestCount("attendance.php", "teacher_sessions")
        const before = testBackend.requestCount("attendance.php", "session_update")
        mouseClick(reveal(item("saveSession")))
        tryVerify(() => editor() === null, 5000, "the page closes")
        compare(testBackend.requestCount("attendance.php", "session_update"), before + 1)
        const sent = testBackend.lastBody("attendance.php", "session_update")
        compare(sent.atd_id, session.atdId)
        compare(sent.entries.length, 3)
        for (let i = 0; i < 3; ++i)
            compare(sent.entries[i].status, shown[i].status, "row " + (i + 1))
        compare(sent.entries[0].description, "بیماری")
        compare(sent.entries[0].student_id, 11)
        tryVerify(() => Snack.message.indexOf("جلسه ویرایش شد") === 0, 3000)
        verify(Snack.message.indexOf("تاخیر: ") > 0)
        tryVerify(() => testBackend.requestCount("attendance.php", "teacher_sessions") > lists, 5000, "the roll call lists its sessions again")

        // Opened again, the editor shows what the server now holds.
        // Once the list has read again (its rows are made anew then).
        const sessionsRead = item("teacherAttendancePage").controller.sessions
        tryVerify(() => sessionsRead.ready && !sessionsRead.refreshing, 5000, "the sessions are read again")
        waitForRendering(host)
        const listed = () => sessions().find(r => r.modelData.atdId === session.atdId)
        tryVerify(() => listed() !== undefined && H.find(listed(), "editSession") !== null, 5000, "the session is listed again")
        mouseClick(reveal(H.find(listed(), "editSession")))
        tryVerify(() => editor() !== null && rows().length === 3, 5000)
        tryVerify(() => selectedLabel(rows()[0]) === "غایب", 5000, "the saved mark is read back")
        compare(H.find(rows()[0], "noteIcon").name, "note")
    }

    function test_aFailingSaveKeepsThePageAndTheChanges() {
        openEditor()
        const picked = otherThanShown(rows()[1], "غایب", "موجه")
        mouseClick(reveal(chip(rows()[1], picked)))
        verify(testBackend.setFault("attendance.php", "session_update", "http_500_json"))
        mouseClick(reveal(item("saveSession")))
        tryCompare(editor().controller, "saving", false, 5000)
        tryVerify(() => Snack.error, 3000)
        verify(editor() !== null, "the page stays")
        compare(selectedLabel(rows()[1]), picked)
        // Back asks before the changes are lost; "انصراف" keeps them.
        keyClick(Qt.Key_Escape)
        tryVerify(() => item("confirmButton") !== null, 3000, "back asks first")
        mouseClick(item("cancelButton"))
        tryVerify(() => item("confirmButton") === null)
        verify(editor() !== null)
        compare(selectedLabel(rows()[1]), picked)
    }

    // A chip tapped while the save is on its way goes into the next save:
    // the page stays open with it, and one click sends one request.
    function test_aChangeDuringASlowSaveStaysAndADoubleClickSendsOnce() {
        openEditor()
        verify(testBackend.delayAnswers("attendance.php", "session_update", 600))
        const before = testBackend.requestCount("attendance.php", "session_update")
        const save = reveal(item("saveSession"))
        mouseDoubleClickSequence(save)
        tryVerify(() => editor().controller.saving, 2000)
        const picked = otherThanShown(rows()[2], "غایب", "موجه")
        const pickedValue = valueOf(picked)
        mouseClick(reveal(chip(rows()[2], picked)))
        compare(selectedLabel(rows()[2]), picked)
        tryCompare(editor().controller, "saving", false, 5000)
        compare(testBackend.requestCount("attendance.php", "session_update"), before + 1)
        verify(testBackend.lastBody("attendance.php", "session_update").entries[2].status !== pickedValue, "the change was not in the first save")
        verify(editor() !== null, "the page stays with the change")
        compare(selectedLabel(rows()[2]), picked)
        testBackend.clearFaults()
        mouseClick(reveal(item("saveSession")))
        tryVerify(() => editor() === null, 5000)
        compare(testBackend.requestCount("attendance.php", "session_update"), before + 2)
        compare(testBackend.lastBody("attendance.php", "session_update").entries[2].status, pickedValue)
    }

    function test_aSessionWithoutStudentsOffersNoSave() {
        testBackend.answerWith("attendance.php", "session_detail",
                               { session: { date: "1405/09/18", time: "", dars_name: "ریاضی", class_name: "هفتم الف" }, items: [], statuses: [] })
        openEditor(false)
        verify(item("noSessionStudents"), "the empty state shows")
        compare(item("saveSession"), null)
        compare(item("sessionForm"), null)
    }
}
