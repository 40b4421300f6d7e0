import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The teacher's grade entry against the demo school: a group by search,
// values with a note, the save with its toast, the recent list; the note
// dialog's limit; the class sheet tool shown disabled and the lists tools
// opening the saved lists; the drop-downs opened
// and chosen from as a user does, checked against the body the server
// received; typing on while a slow save returns; values the server refuses.
// Every test opens the page afresh.
TestCase {
    id: testCase
    name: "TeacherGrades"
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
                initialPage: Qt.createComponent("qrc:/Velk/Features/Grades/TeacherGradesPage.qml")
            }
            SnackOverlay {
                anchors.fill: parent
                z: 10
            }
        }
    }

    function item(name) { return H.find(host, name) }
    function rows() { return H.findAll(host, "gradeRow") }
    function page() { return item("teacherGradesPage") }
    // Scrolls the page so that `target` is in view, then returns it.
    function reveal(target) {
        // Rows just made are laid out at the next polish: the place to scroll to is known then.
        const flick = item("screenFlick")
        tryVerify(() => target.mapToItem(flick.contentItem, 0, 0).y + target.height <= flick.contentHeight, 5000, "the form is laid out")
        H.reveal(flick, target)
        waitForRendering(host)
        return target
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("t100"))
    }

    function init() {
        Snack.hide()
        host = createTemporaryObject(hostComponent, testCase)
        tryVerify(() => item("selectedGroupCard") !== null, 10000, "the groups are shown")
    }

    function cleanup() {
        Navigation.closeAllAboveFirst()
        testBackend.clearFaults()
    }

    // Opens the picker from the group card, finds the one group the search
    // lets through and taps it; waits for the form.
    function chooseGroup(search) {
        mouseClick(item("selectedGroupCard"))
        tryVerify(() => item("groupSearch") !== null)
        waitForRendering(host)
        item("groupSearch").text = search
        const found = H.findAll(host, "groupRow")
        compare(found.length, 1, "the search finds one group")
        mouseClick(found[0])
        tryVerify(() => item("groupPickerSheet") === null)
        tryVerify(() => rows().length > 0, 5000, "the form is drawn")
    }

    // Opens the first line's note dialog and waits for its field.
    function openNote() {
        const button = reveal(H.find(rows()[0], "noteButton"))
        mouseClick(button)
        tryVerify(() => item("noteField") !== null)
        waitForRendering(host)
        return button
    }

    // Opens a drop-down with a click on its box and returns its rows, top to bottom.
    function openDropDown(field) {
        mouseClick(reveal(H.find(field, "dropDownBox")))
        tryVerify(() => field.popup.opened, 3000, "the list opens")
        tryVerify(() => H.findAll(field.popup.contentItem, "dropDownEntry").length > 0)
        waitForRendering(host)
        return H.findAll(field.popup.contentItem, "dropDownEntry").sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y)
    }
    function rowTexts(entries) {
        return entries.map(e => H.find(e, "dropDownEntryText").text)
    }
    function shownText(field) {
        return H.find(field, "dropDownText").text
    }
    // Clicks into a row's value field and types the keys.
    function typeInto(row, keys) {
        const field = reveal(H.find(row, "valueField"))
        mouseClick(field)
        for (const key of keys)
            keyClick(key)
        return field
    }
    function saveAndWait() {
        mouseClick(reveal(item("saveGrades")))
        tryCompare(page().controller, "saving", false, 5000)
    }

    function test_theCategoryShownIsTheOneSentAlsoAfterAnotherGroup() {
        // The demo school's categories and their ids.
        const ids = { "کلاسی": 1, "میان\u200cترم": 2, "پایانی": 3 }
        chooseGroup("ریاضی")
        let field = item("categoryField")
        compare(shownText(field), "کلاسی")
        const entries = openDropDown(field)
        compare(rowTexts(entries), ["کلاسی", "میان\u200cترم", "پایانی"])
        mouseClick(entries[1])
        tryVerify(() => !field.popup.visible)
        compare(shownText(field), "میان\u200cترم")

        chooseGroup("علوم")
        tryVerify(() => page().controller.classSheetTitle.indexOf("علوم") >= 0, 5000, "the second group's record is in")
        waitForRendering(host)
        field = item("categoryField")
        const shown = shownText(field)
        compare(shown, "میان\u200cترم", "the kept category is shown")
        typeInto(rows()[0], ["1", "9"])
        saveAndWait()
        const body = testBackend.lastBody("grades.php", "teacher_save")
        compare(body.gdid, 2)
        compare(body.catgrade, ids[shown])
    }

    function test_descriptiveValuesShowTheirLabelsAndTheChoiceIsSent() {
        chooseGroup("هنر")
        compare(H.find(rows()[0], "valueField"), null)
        const choice = H.find(rows()[0], "choiceField")
        compare(shownText(choice), "انتخاب")
        const entries = openDropDown(choice)
        compare(rowTexts(entries), ["خیلی خوب", "خوب", "قابل قبول", "نیاز به تلاش"])
        mouseClick(entries[1])
        tryVerify(() => !choice.popup.visible)
        compare(shownText(choice), "خوب")
        saveAndWait()
        const body = testBackend.lastBody("grades.php", "teacher_save")
        compare(body.entries.length, 1)
        compare(body.entries[0].values[0].value, "3")
        tryCompare(Snack, "message", "1 نمره با موفقیت ثبت شد")
        compare(shownText(H.find(rows()[0], "choiceField")), "انتخاب")
    }

    function test_typingGoesOnWhileASlowSaveReturns() {
        chooseGroup("ریاضی")
        verify(testBackend.delayAnswers("grades.php", "teacher_save", 1200))
        typeInto(rows()[0], ["1", "8"])
        mouseClick(reveal(item("saveGrades")))
        verify(page().controller.saving)
        const second = typeInto(rows()[1], ["1"])
        verify(page().controller.saving, "the key went in while the save ran")
        tryCompare(page().controller, "saving", false, 5000)
        compare(Snack.message, "1 نمره با موفقیت ثبت شد")
        keyClick("7")
        // The same field, still focused, took both keys; only the saved line was cleared.
        compare(H.find(rows()[1], "valueField"), second)
        verify(second.activeFocus)
        compare(second.text, "17")
        compare(second.cursorPosition, 2)
        compare(H.find(rows()[0], "valueField").text, "")
    }

    function test_aRefusedValueStaysMarkedUntilChanged() {
        chooseGroup("ریاضی")
        const refused = typeInto(rows()[0], ["2", "5"])
        typeInto(rows()[1], ["1", "8"])
        saveAndWait()
        tryCompare(Snack, "message", "1 نمره ثبت شد (1 مورد نامعتبر رد شد)")
        compare(refused.text, "25")
        verify(H.find(rows()[0], "rejectedMark") !== null, "the refused line says it was not saved")
        compare(H.find(rows()[0], "rejectedMark").text, "ثبت نشد")
        compare(H.find(rows()[1], "valueField").text, "")
        compare(H.find(rows()[1], "rejectedMark"), null)
        // Changed, the mark goes; saved again, the line is cleared.
        mouseClick(refused)
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Backspace)
        keyClick("0")
        compare(refused.text, "20")
        compare(H.find(rows()[0], "rejectedMark"), null)
        saveAndWait()
        tryCompare(Snack, "message", "1 نمره با موفقیت ثبت شد")
        compare(refused.text, "")
    }

    function test_freshPageAsksForAGroup() {
        verify(item("chooseGroupState"))
        compare(item("gradeForm"), null)
        compare(item("saveGrades"), null)
    }

    function test_entersGradesWithANoteAndSaves() {
        chooseGroup("ریاضی")
        compare(item("classSheetTool").active, true)
        compare(item("studentsHeader").title, "دانش\u200cآموزان (\u20684\u2069 نفر)")
        const count = rows().length
        // A second value for the first student.
        mouseClick(reveal(H.find(rows()[0], "addLine")))
        compare(rows().length, count + 1)
        compare(H.find(rows()[1], "removeLine") !== null, true)
        const first = reveal(H.find(rows()[0], "valueField"))
        mouseClick(first)
        keyClick("1")
        keyClick("8")
        keyClick("a") // not a grade character: dropped
        compare(first.text, "18")
        const second = H.find(rows()[1], "valueField")
        second.forceActiveFocus()
        second.insert(0, "x۱۷.۵y")
        second.textEdited()
        compare(second.text, "۱۷.۵")
        // A note for the first line.
        openNote()
        compare(item("dialogTitle").text, "نظر برای \u2068زهرا محمدی\u2069")
        item("noteField").text = "  خوب بود  "
        mouseClick(item("noteConfirm"))
        tryVerify(() => item("noteDialog") === null)
        compare(H.find(rows()[0], "noteIcon").name, "note")
        const before = testBackend.requestCount("grades.php", "teacher_save")
        mouseClick(reveal(item("saveGrades")))
        tryCompare(page().controller, "saving", false, 5000)
        compare(testBackend.requestCount("grades.php", "teacher_save"), before + 1)
        tryCompare(Snack, "message", "2 نمره با موفقیت ثبت شد")
        // The form starts again; the recent card shows the new grades.
        tryCompare(rows(), "length", count)
        compare(H.find(rows()[0], "valueField").text, "")
        tryVerify(() => item("recentCard") !== null, 5000, "the recent grades are shown")
        verify(H.findAll(host, "recentRow").length >= 2)
        verify(H.findAll(host, "recentRow").length <= 10)
    }

    function test_noteDialogHoldsTwoHundredFiftyCharactersAndCancelKeepsTheNote() {
        chooseGroup("ریاضی")
        const button = openNote()
        const field = item("noteField")
        field.text = "a".repeat(249)
        field.cursorPosition = 249
        field.insert(249, "bcd") // a paste past the limit keeps what fits
        compare(field.length, 250)
        compare(field.text.slice(-1), "b")
        compare(item("noteCounter").text, "\u2066250/250\u2069")
        mouseClick(item("noteCancel"))
        tryVerify(() => item("noteDialog") === null)
        compare(button.note, "")
        compare(H.find(rows()[0], "noteIcon").name, "note_add")
    }

    // The lists tool opens the chosen group's saved lists; the header's action too.
    function test_theListsToolsOpenTheSavedLists() {
        chooseGroup("ریاضی")
        const tool = reveal(item("editGradesTool"))
        verify(tool.active)
        mouseClick(tool)
        tryVerify(() => item("gradeBatchesPage") !== null, 5000, "the lists page opens")
        compare(item("gradeBatchesPage").gdid, 1)
        tryVerify(() => H.findAll(host, "batchCard").length > 0, 5000)
        compare(testBackend.lastBody("grades.php", "batches").gdid, 1)
        Navigation.pop()
        tryVerify(() => item("gradeBatchesPage") === null)
        mouseClick(item("batchesAction"))
        tryVerify(() => item("gradeBatchesPage") !== null, 5000, "the header's action opens the lists too")
        compare(item("gradeBatchesPage").gdid, 1)
    }

    function test_saveWithoutValuesIsRefused() {
        chooseGroup("ریاضی")
        const before = testBackend.requestCount("grades.php", "teacher_save")
        mouseClick(reveal(item("saveGrades")))
        compare(Snack.message, "حداقل یک نمره وارد کنید")
        compare(Snack.error, true)
        compare(page().controller.saving, false)
        compare(testBackend.requestCount("grades.php", "teacher_save"), before)
    }

    // At 390 px the student's link ("مشاهده نمرات" with its eye) and the
    // father's name stay inside their column, clear of the row number.
    function test_studentLinkStaysClearOfTheRowNumber() {
        chooseGroup("ریاضی")
        for (const row of rows().filter(r => r.first)) {
            const link = H.find(row, "studentGradesLink")
            const column = link.parent.parent
            verify(link.mapToItem(column, link.width, 0).x <= column.width + 0.5, "the eye stays in the column of " + row.fullname)
            const father = link.parent.children[1]
            if (father.visible)
                verify(father.mapToItem(column, 0, 0).x >= -0.5, "the father's name stays in the column of " + row.fullname)
        }
    }
}
