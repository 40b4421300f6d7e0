import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The disciplinary pages against the demo school: the student's own cases,
// the deputy recording, editing and deleting a case through the real
// drop-downs, menu, sheet and dialog, and a teacher the school does not
// allow. Every test opens the page afresh.
TestCase {
    id: testCase
    name: "Disciplinary"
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
                initialPage: Qt.createComponent(PageRegistry.page("disciplinary"))
            }
            SnackOverlay {
                anchors.fill: parent
                z: 10
            }
        }
    }

    function item(name) { return H.find(host, name) }
    // Pop-ups (drop-down lists, the tile's menu) stand in the window's overlay.
    function inWindow(name) { return H.find(testCase.Window.window.contentItem, name) }
    function allInWindow(name) { return H.findAll(testCase.Window.window.contentItem, name) }
    function tiles() { return H.findAll(host, "disciplinaryTile") }
    function tileTitles() { return tiles().map(t => H.find(t, "tileTitle").text) }
    // Scrolls the page to `target` unless a sheet stands over it.
    function reveal(target) {
        if (item("caseFormSheet") === null && item("manageFlick") !== null)
            H.reveal(item("manageFlick"), target)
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

    function cleanup() {
        Navigation.closeAllAboveFirst()
        testBackend.setFeature("teacher_can_disciplinary", true)
        testBackend.clearFaults()
    }

    // Opens the drop-down and taps the entry that reads `text`.
    function pick(field, text) {
        mouseClick(reveal(H.find(field, "dropDownBox")))
        tryVerify(() => allInWindow("dropDownEntry").length > 0, 3000, "the list is open")
        waitForRendering(host)
        const entries = allInWindow("dropDownEntry")
        let found = null
        for (let i = 0; i < entries.length; ++i)
            if (H.find(entries[i], "dropDownEntryText").text === text)
                found = entries[i]
        verify(found, "an entry reads " + text)
        mouseClick(found)
        tryVerify(() => allInWindow("dropDownEntry").length === 0)
    }
    function shownText(field) { return H.find(field, "dropDownText").text }

    function openMenu(tile, entry) {
        mouseClick(reveal(H.find(tile, "tileMenuButton")))
        tryVerify(() => inWindow("tileMenu_" + entry) !== null, 3000, "the menu is open")
        waitForRendering(host)
        mouseClick(inWindow("tileMenu_" + entry))
    }

    function tileOf(title) {
        const all = tiles()
        for (let i = 0; i < all.length; ++i)
            if (H.find(all[i], "tileTitle").text === title)
                return all[i]
        return null
    }

    function test_theShortcutKeyOpensThePage() {
        verify(PageRegistry.has("disciplinary"))
        compare(PageRegistry.resolveShortcut("native", "disciplinary", "", "").action, ShortcutAction.Page)
    }

    function test_theStudentSeesHerCasesAndTheirCounts() {
        open("1001")
        tryVerify(() => tiles().length === 3, 10000, "the cases are shown")
        verify(item("studentDisciplinaryPage"))
        compare(H.find(item("totalCard"), "countValue").text, "3")
        compare(H.find(item("lastMonthCard"), "countValue").text, "2")
        compare(H.find(item("recordsHeader"), "sectionTitle").text, "سوابق")
        // Titled by the cause, or by the case's title without one; never a menu, a pill or her name.
        compare(tileTitles(), ["غیبت غیرموجه در درس علوم تجربی", "عدم انجام تکلیف", "تاخیر در ورود"])
        compare(H.findAll(host, "tileMenuButton").length, 0)
        compare(H.findAll(host, "causePill").length, 0)
        compare(H.findAll(host, "descriptionBox").length, 2)
        compare(item("noCases"), null)
    }

    function test_aSlowServerShowsTheLoadingList() {
        verify(testBackend.setFault("disciplinary.php", "student_list", "delay"))
        open("1001")
        tryVerify(() => item("casesLoading") !== null, 3000, "the placeholders show while the server is slow")
        compare(tiles().length, 0)
        compare(item("casesBody"), null)
    }

    function test_aFailureShowsItsTextAndTheRetryReadsAgain() {
        verify(testBackend.setFault("disciplinary.php", "student_list", "http_500_bare"))
        open("1001")
        tryVerify(() => item("casesError") !== null, 10000, "the failure is shown")
        verify(H.find(item("casesError"), "errorMessage").text.length > 0)
        testBackend.clearFaults()
        mouseClick(H.find(item("casesError"), "retryButton"))
        tryVerify(() => tiles().length === 3, 10000, "the retry shows the cases")
        compare(item("casesError"), null)
    }

    function test_theDeputyRecordsEditsAndDeletesACase() {
        open("d200")
        tryVerify(() => tiles().length === 5, 10000, "the first class's cases are shown")
        verify(item("manageDisciplinaryPage"))
        compare(shownText(item("classField")), "هفتم الف")
        tryVerify(() => item("studentFilter") !== null)
        compare(shownText(item("studentFilter")), "همه دانش\u200cآموزان")
        verify(item("newCaseButton"))

        // One student of the class, then another class: the filter goes back to all.
        pick(item("studentFilter"), "زهرا محمدی")
        tryVerify(() => tiles().length === 3)
        compare(tileTitles(), ["زهرا محمدی", "زهرا محمدی", "زهرا محمدی"])
        pick(item("classField"), "هشتم ب")
        tryVerify(() => tiles().length === 4)
        tryVerify(() => shownText(item("studentFilter")) === "همه دانش\u200cآموزان")
        pick(item("classField"), "هفتم الف")
        tryVerify(() => tiles().length === 5)

        // A new case: the student is asked for first, then the cause.
        mouseClick(reveal(item("newCaseButton")))
        tryVerify(() => item("caseFormSheet") !== null && item("formStudent") !== null && item("formCause") !== null, 5000, "the form is open")
        waitForRendering(host)
        compare(H.find(item("caseFormSheet"), "sectionTitle").text, "ثبت مورد انضباطی")
        compare(shownText(item("formStudent")), "")
        verify(item("smsRow"))
        mouseClick(item("submitCase"))
        compare(Snack.message, "دانش\u200cآموز را انتخاب کنید")
        pick(item("formStudent"), "سارا کریمی")
        mouseClick(item("submitCase"))
        compare(Snack.message, "علت مورد انضباطی را انتخاب کنید")
        pick(item("formCause"), "تاخیر در ورود")
        mouseClick(item("formDescription"))
        item("formDescription").text = "  ورود پس از زنگ دوم  "
        mouseClick(item("smsSwitch"))
        verify(item("smsSwitch").checked)
        const adds = testBackend.requestCount("disciplinary.php", "add")
        mouseClick(item("submitCase"))
        tryVerify(() => item("caseFormSheet") === null, 5000, "the sheet closes")
        compare(testBackend.requestCount("disciplinary.php", "add"), adds + 1)
        tryCompare(Snack, "message", "مورد انضباطی ثبت شد")
        tryVerify(() => tiles().length === 6, 5000, "the new case is listed")
        // What the school recorded is what the form showed.
        const added = tiles()[0]
        compare(H.find(added, "tileTitle").text, "سارا کریمی")
        compare(H.find(added, "causePill").text, "تاخیر در ورود")
        verify(H.find(added, "descriptionBox"))

        // The edit: the student fixed, the cause and description as recorded, no message switch.
        openMenu(added, "edit")
        tryVerify(() => item("caseFormSheet") !== null && item("formCause") !== null, 5000, "the form is open")
        waitForRendering(host)
        compare(H.find(item("caseFormSheet"), "sectionTitle").text, "ویرایش مورد انضباطی")
        compare(shownText(item("formStudent")), "سارا کریمی")
        verify(!H.find(item("formStudent"), "dropDownBox").enabled)
        compare(shownText(item("formCause")), "تاخیر در ورود")
        compare(item("formDescription").text, "ورود پس از زنگ دوم")
        compare(item("smsRow"), null)
        compare(item("submitCase").label, "ذخیره تغییرات")
        pick(item("formCause"), "عدم انجام تکلیف")
        mouseClick(item("submitCase"))
        tryVerify(() => item("caseFormSheet") === null, 5000, "the sheet closes")
        tryCompare(Snack, "message", "مورد انضباطی ثبت شد")
        tryVerify(() => tiles().length === 6 && H.find(tiles()[0], "causePill").text === "عدم انجام تکلیف", 5000, "the edit is listed")

        // Deleting asks first, naming the cause; "انصراف" deletes nothing.
        const deletes = testBackend.requestCount("disciplinary.php", "delete")
        openMenu(tiles()[0], "delete")
        tryVerify(() => item("confirmButton") !== null, 3000, "the question is shown")
        compare(item("dialogTitle").text, "حذف مورد انضباطی")
        compare(item("dialogText").text, "مورد «\u2068عدم انجام تکلیف\u2069» حذف شود؟")
        mouseClick(item("cancelButton"))
        tryVerify(() => item("confirmButton") === null)
        compare(testBackend.requestCount("disciplinary.php", "delete"), deletes)
        openMenu(tiles()[0], "delete")
        tryVerify(() => item("confirmButton") !== null, 3000, "the question is shown")
        mouseClick(item("confirmButton"))
        tryCompare(Snack, "message", "مورد انضباطی حذف شد", 5000)
        tryVerify(() => tiles().length === 5, 5000, "the case is gone")
        compare(testBackend.requestCount("disciplinary.php", "delete"), deletes + 1)
    }

    function test_aTeacherTheSchoolDoesNotAllowHasNoActions() {
        testBackend.setFeature("teacher_can_disciplinary", false)
        open("t100")
        tryVerify(() => tiles().length === 5, 10000, "the cases are shown")
        compare(item("newCaseButton"), null)
        compare(H.findAll(host, "tileMenuButton").length, 0)
    }

    function test_aTeacherChangesOnlyTheirOwnCases() {
        open("t100")
        tryVerify(() => tiles().length === 5, 10000, "the cases are shown")
        verify(item("newCaseButton"))
        const menus = H.findAll(host, "tileMenuButton")
        compare(menus.length, 1)
        verify(tileOf("زهرا محمدی"))
    }
}
