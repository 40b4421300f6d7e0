import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The class sheet and one student's grade editor through the real pages,
// opened from the grade entry as the demo teacher: the sheet's rows, pills
// and chips with the note dialog; the editor's cards; the edit sheet's
// drop-downs and date against the body the server received (an unreadable
// stored date goes back as it came); the delete question; the refresh of
// the sheet on the way back; a slow save while typing; a failing write.
TestCase {
    id: testCase
    name: "ClassSheet"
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
    function sheetRows() { return H.findAll(host, "sheetRow") }
    function cards() { return H.findAll(host, "gradeCard") }
    // Scrolls the page holding `target` (its pull-to-refresh column) so that it is in view, then returns it.
    function reveal(target, pageName) {
        const flick = H.find(item(pageName), "pullFlickable")
        tryVerify(() => target.mapToItem(flick.contentItem, 0, 0).y + target.height <= flick.contentHeight, 5000, "laid out")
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

    function chooseGroup(search) {
        mouseClick(item("selectedGroupCard"))
        tryVerify(() => item("groupSearch") !== null)
        waitForRendering(host)
        item("groupSearch").text = search
        const found = H.findAll(host, "groupRow")
        compare(found.length, 1, "the search finds one group")
        mouseClick(found[0])
        tryVerify(() => item("groupPickerSheet") === null)
        tryVerify(() => H.findAll(host, "gradeRow").length > 0, 5000, "the form is drawn")
    }

    // From the grade entry of the group to its class sheet, loaded.
    function openSheet(search) {
        chooseGroup(search)
        const tool = item("classSheetTool")
        compare(tool.active, true)
        const flick = item("screenFlick")
        H.reveal(flick, tool)
        waitForRendering(host)
        mouseClick(tool)
        tryVerify(() => item("classSheetPage") !== null && sheetRows().length > 0, 5000, "the sheet is shown")
        waitForRendering(host)
        return item("classSheetPage")
    }

    function openDropDown(field) {
        const box = H.find(field, "dropDownBox")
        mouseClick(box)
        tryVerify(() => field.popup.opened, 3000, "the list opens")
        tryVerify(() => H.findAll(field.popup.contentItem, "dropDownEntry").length > 0)
        waitForRendering(host)
        return H.findAll(field.popup.contentItem, "dropDownEntry").sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y)
    }
    function entryTexts(entries) {
        return entries.map(e => H.find(e, "dropDownEntryText").text)
    }

    // The editor of the sheet's row `index`, its grades shown.
    function openStudent(index) {
        const row = sheetRows()[index]
        const name = H.find(row, "sheetName").text
        reveal(row, "classSheetPage")
        mouseClick(row, 20, 20)
        tryVerify(() => item("studentGradesEditorPage") !== null && cards().length > 0, 5000, "the student's grades are shown")
        waitForRendering(host)
        compare(item("studentGradesEditorPage").controller.title, name)
        return item("studentGradesEditorPage")
    }
    function cardByDate(date) {
        return cards().find(c => H.find(c, "gradeDate").text === date)
    }
    function openEdit(card) {
        reveal(card, "studentGradesEditorPage")
        mouseClick(H.find(card, "editGrade"))
        tryVerify(() => item("gradeEditSheet") !== null, 3000, "the sheet opens")
        waitForRendering(host)
        return item("gradeEditSheet")
    }

    function test_sheetRowsPillsChipsAndTheNote() {
        const page = openSheet("علوم")
        compare(H.find(page, "sheetCount").text, "\u200f\u20664\u2069 نفر")
        const rows = sheetRows()
        compare(rows.length, 4)
        // The server sends six chips of eight grades or more: the link names the total.
        const first = rows[0]
        compare(H.findAll(first, "gradeChip").length, 6)
        verify(/^مشاهده و ویرایش همه نمرات \(\u2066\d+\u2069 مورد\)$/.test(H.find(first, "gradesLink").text), H.find(first, "gradesLink").text)
        const pill = H.find(first, "averagePill")
        verify(pill.text.startsWith("معدل \u2066"))
        verify(/\u2066\d+\.\d+\u2069$/.test(pill.text), pill.text)
        // A chip without a note does nothing; one with a note shows it.
        const chips = H.findAll(host, "gradeChip")
        const plain = chips.find(c => !c.opensNote)
        const noted = chips.find(c => c.opensNote)
        verify(plain && noted)
        // A chip without a note leaves the tap to its card, which opens the student.
        reveal(plain, "classSheetPage")
        mouseClick(plain)
        tryVerify(() => item("studentGradesEditorPage") !== null)
        compare(item("messageDialog"), null)
        Navigation.back()
        tryVerify(() => item("studentGradesEditorPage") === null && item("classSheetPage") !== null)
        reveal(noted, "classSheetPage")
        mouseClick(noted)
        tryVerify(() => item("messageDialog") !== null)
        compare(item("dialogTitle").text, "نظر دبیر")
        compare(item("dialogText").text, noted.grade.note)
        mouseClick(item("messageClose"))
        tryVerify(() => item("messageDialog") === null)
        compare(item("studentGradesEditorPage"), null, "the chip's tap does not open the student")
    }

    function test_aStudentWithoutGradesHasNoPill() {
        openSheet("علوم")
        // The last student of group 2 has no grade yet.
        const last = sheetRows()[3]
        compare(H.find(last, "averagePill"), null)
        verify(H.find(last, "noGrades") !== null)
        compare(H.find(last, "gradesLink").text, "مشاهده و ویرایش نمرات")
    }

    function test_editingTheUnreadableDateSendsItBackAndTheSheetRefreshesOnReturn() {
        openSheet("علوم")
        openStudent(1)
        const card = cardByDate("1403/07/31")
        verify(card, "the grade with the unreadable date is listed")
        const sheet = openEdit(card)
        const id = sheet.grade.id
        // The date field starts empty and says the date is unknown.
        compare(H.find(H.find(sheet, "editDate"), "dateText").text, "نامشخص")
        verify(item("editDateNotice").text.indexOf("1403/07/31") > 0)
        // A new value and another category, chosen from the drop-down as a user does.
        const value = H.find(sheet, "valueField")
        mouseClick(value)
        value.selectAll()
        keyClick("1")
        keyClick("9")
        keyClick("x") // not a grade character
        compare(value.text, "19")
        const category = item("editCategory")
        const entries = openDropDown(category)
        compare(entryTexts(entries), ["کلاسی", "میان\u200cترم", "پایانی"])
        mouseClick(entries[2])
        tryVerify(() => !category.popup.visible)
        compare(H.find(category, "dropDownText").text, "پایانی")
        const note = item("editNote")
        note.text = "  دوباره بررسی شد  "
        const before = testBackend.requestCount("grades.php", "grade_update")
        const sheetsBefore = testBackend.requestCount("grades.php", "class_sheet")
        mouseClick(item("saveEdit"))
        tryVerify(() => item("gradeEditSheet") === null, 5000, "the sheet closes once saved")
        compare(testBackend.requestCount("grades.php", "grade_update"), before + 1)
        const body = testBackend.lastBody("grades.php", "grade_update")
        compare(body.id, id)
        compare(body.value, "19")
        compare(body.catgrade, 3)
        compare(body.note, "دوباره بررسی شد")
        compare(body.date, "1403/07/31")
        tryCompare(Snack, "message", "نمره ویرایش شد")
        // The card shows what was saved; its date is still the stored one.
        tryVerify(() => { const c = cardByDate("1403/07/31"); return c && H.find(c, "gradeDisplay").text === "19" && H.find(c, "gradeCategory").text === "پایانی" })
        // Opened again, it still says the date is unknown; a picked date replaces the notice, and leaving sends nothing.
        openEdit(cardByDate("1403/07/31"))
        compare(H.find(item("editDate"), "dateText").text, "نامشخص")
        mouseClick(H.find(item("editDate"), "dateFieldTap"))
        tryVerify(() => item("jalaliPickerSheet") !== null, 3000, "the picker opens")
        waitForRendering(host)
        mouseClick(H.find(item("jalaliPickerSheet"), "submitButton"))
        tryVerify(() => item("jalaliPickerSheet") === null)
        tryVerify(() => H.find(item("editDate"), "dateText").text !== "نامشخص")
        compare(item("editDateNotice"), null)
        keyClick(Qt.Key_Escape)
        tryVerify(() => item("gradeEditSheet") === null)
        compare(testBackend.requestCount("grades.php", "grade_update"), before + 1)
        // Back on the sheet, it is read again.
        Navigation.back()
        tryVerify(() => item("studentGradesEditorPage") === null)
        tryVerify(() => testBackend.requestCount("grades.php", "class_sheet") > sheetsBefore)
    }

    function test_typingDuringASlowSaveIsKeptAndTheSaveSendsOnce() {
        openSheet("علوم")
        openStudent(0)
        const sheet = openEdit(cards()[0])
        verify(testBackend.delayAnswers("grades.php", "grade_update", 600))
        const value = H.find(sheet, "valueField")
        mouseClick(value)
        value.selectAll()
        keyClick("1")
        keyClick("5")
        const before = testBackend.requestCount("grades.php", "grade_update")
        const save = item("saveEdit")
        mouseClick(save)
        mouseClick(save)
        tryCompare(sheet, "saving", true)
        // Typed while the save runs.
        mouseClick(value)
        keyClick(Qt.Key_End)
        keyClick(".")
        keyClick("5")
        tryCompare(sheet, "saving", false, 5000)
        compare(testBackend.requestCount("grades.php", "grade_update"), before + 1)
        compare(testBackend.lastBody("grades.php", "grade_update").value, "15")
        // The later edit stays in the open sheet, with the focus, for the next save.
        verify(item("gradeEditSheet") !== null)
        compare(value.text, "15.5")
        verify(value.activeFocus)
        mouseClick(save)
        tryVerify(() => item("gradeEditSheet") === null, 5000)
        compare(testBackend.lastBody("grades.php", "grade_update").value, "15.5")
    }

    function test_deleteAsksFirstAndAFailureKeepsTheList() {
        openSheet("علوم")
        openStudent(2)
        const count = cards().length
        const card = cards()[0]
        const shown = H.find(card, "gradeDisplay").text
        const date = H.find(card, "gradeDate").text
        const id = card.grade.id
        const before = testBackend.requestCount("grades.php", "grade_delete")
        reveal(card, "studentGradesEditorPage")
        mouseClick(H.find(card, "deleteGrade"))
        tryVerify(() => item("confirmButton") !== null)
        compare(item("dialogTitle").text, "حذف نمره")
        compare(item("dialogText").text, "نمره «\u2068" + shown + "\u2069» در تاریخ \u2066" + date + "\u2069 حذف شود؟ این کار قابل بازگشت نیست.")
        mouseClick(item("cancelButton"))
        tryVerify(() => item("confirmButton") === null)
        compare(testBackend.requestCount("grades.php", "grade_delete"), before)

        verify(testBackend.setFault("grades.php", "grade_delete", "http_500_json"))
        mouseClick(H.find(card, "deleteGrade"))
        tryVerify(() => item("confirmButton") !== null)
        mouseClick(item("confirmButton"))
        tryVerify(() => Snack.error, 5000)
        compare(cards().length, count)
        testBackend.clearFaults()

        mouseClick(H.find(cards()[0], "deleteGrade"))
        tryVerify(() => item("confirmButton") !== null)
        mouseClick(item("confirmButton"))
        tryCompare(Snack, "message", "نمره حذف شد")
        compare(testBackend.lastBody("grades.php", "grade_delete").id, id)
        tryVerify(() => cards().length === count - 1, 5000, "the deleted grade is gone")
    }

    function test_descriptiveGroupEditsFromTheScale() {
        // A first grade on the descriptive scale, entered on the grade entry.
        chooseGroup("هنر")
        const cell = H.find(H.findAll(host, "gradeRow")[0], "choiceField")
        H.reveal(item("screenFlick"), cell)
        waitForRendering(host)
        const scale = openDropDown(cell)
        mouseClick(scale[0])
        tryVerify(() => !cell.popup.visible)
        const save = item("saveGrades")
        H.reveal(item("screenFlick"), save)
        waitForRendering(host)
        mouseClick(save)
        tryVerify(() => Snack.message.indexOf("ثبت شد") > 0, 5000)
        const tool = item("classSheetTool")
        H.reveal(item("screenFlick"), tool)
        waitForRendering(host)
        mouseClick(tool)
        tryVerify(() => item("classSheetPage") !== null && sheetRows().length > 0, 5000)
        waitForRendering(host)
        openStudent(0)
        const card = cards()[cards().length - 1]
        compare(H.find(card, "gradeDisplay").text, "خیلی خوب")
        const sheet = openEdit(card)
        compare(H.find(sheet, "valueField"), null)
        const choice = H.find(sheet, "choiceField")
        compare(H.find(choice, "dropDownText").text, "خیلی خوب")
        const entries = openDropDown(choice)
        compare(entryTexts(entries), ["خیلی خوب", "خوب", "قابل قبول", "نیاز به تلاش"])
        mouseClick(entries[1])
        tryVerify(() => !choice.popup.visible)
        compare(H.find(choice, "dropDownText").text, "خوب")
        mouseClick(item("saveEdit"))
        tryVerify(() => item("gradeEditSheet") === null, 5000)
        compare(testBackend.lastBody("grades.php", "grade_update").value, "3")
        tryVerify(() => H.find(cards()[cards().length - 1], "gradeDisplay").text === "خوب")
    }
}
