import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The saved grade lists and their editor against the demo school, as the
// teacher t100 uses them: the cards of all groups and of one, a list opened
// and edited (the category drop-down, typed and pasted values, a note) and
// saved, checked against the body the server received; the descriptive
// list's drop-down; typing on while a slow save returns; a double click;
// the failing server; a list deleted after its confirmation.
TestCase {
    id: testCase
    name: "GradeBatches"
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
                initialPage: Component {
                    Rectangle {
                        color: "white"
                    }
                }
            }
            SnackOverlay {
                anchors.fill: parent
                z: 10
            }
        }
    }

    function item(name) { return H.find(host, name) }
    function cards() { return H.findAll(host, "batchCard") }
    function rows() { return H.findAll(host, "batchGradeRow") }
    function editor() { return item("gradeBatchEditPage") }
    function reveal(target) {
        const flick = item("batchEditFlick")
        tryVerify(() => target.mapToItem(flick.contentItem, 0, 0).y + target.height <= flick.contentHeight, 5000, "the form is laid out")
        H.reveal(flick, target)
        waitForRendering(host)
        return target
    }
    function openList(gdid) {
        Navigation.push(PageRegistry.page("gradeBatches"), { gdid: gdid })
        tryVerify(() => cards().length > 0, 10000, "the lists are shown")
        waitForRendering(host)
    }
    // Opens the card whose title holds `course` and waits for the form.
    function openCard(course) {
        const card = cards().find(c => H.find(c, "batchTitle").text.indexOf(course) >= 0)
        verify(card !== undefined, "a list of " + course)
        mouseClick(card)
        tryVerify(() => editor() !== null && editor().controller.formReady, 10000, "the editor's form is shown")
        tryVerify(() => rows().length > 0)
        waitForRendering(host)
    }
    function openDropDown(field) {
        mouseClick(reveal(H.find(field, "dropDownBox")))
        tryVerify(() => field.popup.opened, 3000, "the list opens")
        tryVerify(() => H.findAll(field.popup.contentItem, "dropDownEntry").length > 0)
        waitForRendering(host)
        return H.findAll(field.popup.contentItem, "dropDownEntry").sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y)
    }
    function rowTexts(entries) { return entries.map(e => H.find(e, "dropDownEntryText").text) }
    function shownText(field) { return H.find(field, "dropDownText").text }
    // Clicks into a row's value field, empties it and types the keys.
    function retype(row, keys) {
        const field = reveal(H.find(row, "valueField"))
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const key of keys)
            keyClick(key)
        return field
    }
    function save() {
        mouseClick(reveal(item("saveBatch")))
    }
    // What the rows show, as the items a save must send.
    function shownItems() {
        return rows().map(r => ({ value: H.find(r, "valueField") ? H.find(r, "valueField").text.trim() : "", note: H.find(r, "noteButton").note }))
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("t100"))
    }

    function init() {
        Snack.hide()
        host = createTemporaryObject(hostComponent, testCase)
        waitForRendering(host)
    }

    function cleanup() {
        Navigation.closeAllAboveFirst()
        testBackend.clearFaults()
    }

    function test_listsOfEveryGroupOrOne() {
        openList(0)
        verify(cards().length >= 3)
        compare(testBackend.lastBody("grades.php", "batches").gdid, undefined)
        const physics = cards().find(c => H.find(c, "batchMeta").text.indexOf("1403/09/20 08:05") >= 0)
        compare(H.find(physics, "batchMeta").text, "\u200f\u20661403/09/20 08:05\u2069 • \u2068پایانی\u2069 • \u206840\u2069 نمره")
        verify(testBackend.readsRightToLeft(H.find(physics, "batchMeta"), ["1403/09/20", "پایانی", "نمره"]))
        Navigation.closeAllAboveFirst()
        openList(4)
        compare(testBackend.lastBody("grades.php", "batches").gdid, 4)
        verify(cards().length >= 1)
        for (const card of cards())
            compare(H.find(card, "batchTitle").text, "\u200f\u2068هنر\u2069 - \u2068هشتم ب\u2069")
    }

    function test_anEditIsSentAsShownAndClosesTheEditor() {
        openList(1)
        const listsRead = testBackend.requestCount("grades.php", "batches")
        openCard("ریاضی")
        compare(item("batchGradesHeader").title, "نمرات (\u20684\u2069 مورد)")
        compare(item("batchInfoLine").text, "برای حذف یک نمره، مقدار آن را خالی کنید")
        const field = item("batchCategoryField")
        const listId = testBackend.lastBody("grades.php", "batch_detail").group_id
        const entries = openDropDown(field)
        compare(rowTexts(entries), ["کلاسی", "میان\u200cترم", "پایانی"])
        mouseClick(entries[2])
        tryVerify(() => !field.popup.visible)
        compare(shownText(field), "پایانی")
        const first = retype(rows()[0], ["1", "9"])
        // The Arabic decimal separator and an Arabic-Indic digit are dropped.
        first.insert(first.cursorPosition, "٫٥")
        first.textEdited()
        keyClick("5")
        compare(first.text, "195")
        // A paste goes through the same filter.
        const pasted = reveal(H.find(rows()[1], "valueField"))
        mouseClick(pasted)
        pasted.clear()
        pasted.insert(0, "x۱۷.۵ ab")
        pasted.textEdited()
        compare(pasted.text, "۱۷.۵")
        retype(rows()[2], []) // emptied: deleted
        const shown = shownItems()
        save()
        tryVerify(() => editor() === null, 5000, "the editor closes after the save")
        const body = testBackend.lastBody("grades.php", "batch_update")
        compare(body.group_id, listId)
        compare(body.catgrade, 3)
        compare(body.items.length, 4)
        for (let i = 0; i < 4; ++i) {
            compare(body.items[i].value, shown[i].value, "row " + i)
            compare(body.items[i].note, shown[i].note, "row " + i)
        }
        compare(body.items[0].value, "195")
        compare(body.items[1].value, "۱۷.۵")
        compare(body.items[2].value, "")
        verify(Snack.message.indexOf(" • ") > 0, Snack.message)
        verify(Snack.message.indexOf("نمره حذف شد") > 0, Snack.message)
        // Back on the list page, the lists were read again.
        tryVerify(() => testBackend.requestCount("grades.php", "batches") > listsRead, 5000)
    }

    function test_aDescriptiveListHasTheScalesDropDown() {
        openList(4)
        openCard("هنر")
        compare(H.find(rows()[0], "valueField"), null)
        const choice = H.find(rows()[0], "choiceField")
        verify(choice !== null)
        const before = shownText(choice)
        verify(["خیلی خوب", "خوب", "قابل قبول", "نیاز به تلاش"].indexOf(before) >= 0, before)
        // "انتخاب" first: choosing nothing empties the value, which deletes the grade.
        const entries = openDropDown(choice)
        compare(rowTexts(entries), ["انتخاب", "خیلی خوب", "خوب", "قابل قبول", "نیاز به تلاش"])
        mouseClick(entries[4])
        tryVerify(() => !choice.popup.visible)
        compare(shownText(choice), "نیاز به تلاش")
        const second = H.find(rows()[1], "choiceField")
        mouseClick(openDropDown(second)[0])
        tryVerify(() => !second.popup.visible)
        compare(shownText(second), "انتخاب")
        save()
        tryVerify(() => editor() === null, 5000)
        const items = testBackend.lastBody("grades.php", "batch_update").items
        compare(items[0].value, "1")
        compare(items[1].value, "")
    }

    function test_typingGoesOnWhileASlowSaveReturnsAndADoubleClickSendsOnce() {
        openList(3)
        openCard("فیزیک")
        compare(rows().length, 40)
        verify(testBackend.delayAnswers("grades.php", "batch_update", 1200))
        retype(rows()[0], ["1", "8"])
        const before = testBackend.requestCount("grades.php", "batch_update")
        const button = reveal(item("saveBatch"))
        mouseClick(button)
        mouseClick(button)
        verify(editor().controller.saving)
        verify(!item("deleteBatchAll").enabled, "delete all waits for the save")
        const typed = retype(rows()[5], ["1"])
        tryCompare(editor().controller, "saving", false, 5000)
        compare(testBackend.requestCount("grades.php", "batch_update"), before + 1)
        keyClick("4")
        // The page stays with the edit typed meanwhile, in the same focused field.
        verify(editor() !== null)
        compare(H.find(rows()[5], "valueField"), typed)
        verify(typed.activeFocus)
        compare(typed.text, "14")
        verify(Snack.message.indexOf("نمره ویرایش شد") >= 0, Snack.message)
        save()
        tryVerify(() => editor() === null, 5000)
        compare(testBackend.lastBody("grades.php", "batch_update").items[5].value, "14")
    }

    function test_aFailingServerKeepsTheEditorAndItsEdits() {
        openList(1)
        openCard("ریاضی")
        verify(testBackend.setFault("grades.php", "batch_update", "reset"))
        const field = retype(rows()[0], ["1", "2"])
        save()
        tryCompare(editor().controller, "saving", false, 5000)
        verify(Snack.error)
        verify(editor() !== null)
        compare(field.text, "12")
        verify(item("saveBatch").active, "the save can be tried again")
    }

    function test_aListIsDeletedOnlyAfterYes() {
        openList(1)
        const count = cards().length
        const last = cards()[count - 1]
        const before = testBackend.requestCount("grades.php", "batch_delete")
        mouseClick(H.find(last, "deleteBatch"))
        tryVerify(() => item("dialogText") !== null)
        compare(item("dialogTitle").text, "حذف کل لیست نمرات")
        verify(item("dialogText").text.indexOf("حذف می\u200cشود. این کار قابل بازگشت نیست.") > 0)
        mouseClick(item("cancelButton"))
        tryVerify(() => item("dialogText") === null)
        compare(testBackend.requestCount("grades.php", "batch_delete"), before)
        mouseClick(H.find(last, "deleteBatch"))
        tryVerify(() => item("confirmButton") !== null)
        waitForRendering(host)
        mouseClick(item("confirmButton"))
        tryCompare(Snack, "message", "لیست نمرات حذف شد", 5000)
        compare(testBackend.requestCount("grades.php", "batch_delete"), before + 1)
        tryVerify(() => cards().length === count - 1, 5000, "the list is gone")
    }
}
