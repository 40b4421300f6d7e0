import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The teacher's grade entry by keyboard alone, against the demo school: Tab
// from the header to the group card, the group chosen in the sheet, a value
// typed, Tab down to the save (scrolled into view) and Enter; the request
// the school received is the one the screen showed. Back with a typed value
// asks first.
TestCase {
    id: testCase
    name: "GradeKeys"
    // Short, so that the save starts below the visible rows.
    width: 390
    height: 640
    when: windowShown
    visible: true

    property var host: null

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            NavigationHost {
                anchors.fill: parent
                // The grade entry is opened over a first page, as from the dashboard.
                initialPage: Component {
                    Item {}
                }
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
    function focused() { return testCase.Window.window.activeFocusItem }

    // Presses Tab until `wanted` holds for the focused item; the items
    // passed on the way, in order.
    function tabUntil(wanted) {
        const passed = []
        for (let i = 0; i < 120; ++i) {
            keyClick(Qt.Key_Tab)
            const at = focused()
            passed.push(at)
            if (at && wanted(at))
                return passed
        }
        fail("Tab never reached the control")
        return passed
    }

    function inside(target, ancestor) {
        for (let at = target; at; at = at.parent) {
            if (at === ancestor)
                return true
        }
        return false
    }

    // Whether `target` lies wholly inside the page's scrolling view.
    function inView(target) {
        const flick = item("screenFlick")
        const top = target.mapToItem(flick, 0, 0).y
        return top >= 0 && top + target.height <= flick.height
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("t100"))
    }

    function init() {
        Snack.hide()
        host = createTemporaryObject(hostComponent, testCase)
        Navigation.push("qrc:/Velk/Features/Grades/TeacherGradesPage.qml")
        tryVerify(() => item("selectedGroupCard") !== null, 10000, "the groups are shown")
        waitForRendering(host)
    }

    function cleanup() {
        Navigation.closeAllAboveFirst()
    }

    // From the page's top to the group card, the sheet by Enter, and the
    // group whose name holds `course` by Tab and Space.
    function chooseGroupByKeys(course) {
        const passed = tabUntil(at => at.objectName === "cardTap" && at.parent.objectName === "selectedGroupCard")
        compare(passed[0].objectName, "backTap", "the back control is the first stop")
        verify(H.find(item("selectedGroupCard"), "focusFrame") !== null, "the card shows its focus mark")
        keyClick(Qt.Key_Return)
        tryVerify(() => item("groupPickerSheet") !== null)
        waitForRendering(host)
        tryCompare(focused(), "objectName", "groupSearch", 2000, "the sheet opens with its search focused")
        tabUntil(at => at.parent && at.parent.objectName === "groupRow" && at.parent.modelData.darsName.indexOf(course) >= 0)
        verify(H.find(focused().parent, "focusFrame") !== null, "the row shows its focus mark")
        keyClick(Qt.Key_Space)
        tryVerify(() => item("groupPickerSheet") === null)
        tryVerify(() => rows().length > 0, 5000, "the form is drawn")
        verify(item("groupTitle").text.indexOf(course) >= 0)
    }

    function test_entersAndSavesAGradeByKeyboardAlone() {
        chooseGroupByKeys("ریاضی")
        // The form's first value field, through the settings and the student's controls.
        const passed = tabUntil(at => at.objectName === "valueField")
        compare(focused(), H.find(rows()[0], "valueField"))
        verify(passed.some(at => at.objectName === "dateFieldTap"), "the date field takes the focus")
        verify(passed.some(at => at.parent && at.parent.objectName === "noteButton"), "the note takes the focus")
        keyClick("1")
        keyClick("8")
        compare(H.find(rows()[0], "valueField").text, "18")
        // On to the save below the visible rows: it scrolls into view.
        compare(inView(item("saveGrades")), false, "the save starts below the view")
        tabUntil(at => at.objectName === "saveGrades")
        verify(inView(item("saveGrades")), "the save was scrolled into view")
        verify(H.find(item("saveGrades"), "focusFrame") !== null, "the save shows its focus mark")
        const before = testBackend.requestCount("grades.php", "teacher_save")
        keyClick(Qt.Key_Return)
        tryCompare(page().controller, "saving", false, 5000)
        compare(testBackend.requestCount("grades.php", "teacher_save"), before + 1)
        tryCompare(Snack, "message", "1 نمره با موفقیت ثبت شد")
        // What the school received is what the page showed.
        const body = testBackend.lastBody("grades.php", "teacher_save")
        compare(body.gdid, page().controller.group.gdid)
        compare(body.catgrade, page().controller.categoryId)
        compare(body.entries.length, 1)
        compare(body.entries[0].student_id, rows()[0].studentId)
        compare(body.entries[0].values, [{ value: "18", note: "" }])
    }

    function test_backWithATypedValueAsksFirst() {
        chooseGroupByKeys("ریاضی")
        tabUntil(at => at.objectName === "valueField")
        keyClick("1")
        keyClick("5")
        compare(Navigation.count, 2)
        // Escape asks; Escape again keeps the page and the value.
        keyClick(Qt.Key_Escape)
        tryVerify(() => item("confirmButton") !== null, 2000, "the question is shown")
        compare(item("dialogTitle").text, "خروج بدون ذخیره")
        compare(item("confirmButton").text, "خروج")
        keyClick(Qt.Key_Escape)
        tryVerify(() => item("confirmButton") === null)
        compare(Navigation.count, 2)
        compare(H.find(rows()[0], "valueField").text, "15")
        // "انصراف" keeps it too; the header's back asks the same.
        mouseClick(item("backControl"))
        tryVerify(() => item("cancelButton") !== null)
        mouseClick(item("cancelButton"))
        tryVerify(() => item("cancelButton") === null)
        compare(Navigation.count, 2)
        // "خروج" leaves without a save.
        const saves = testBackend.requestCount("grades.php", "teacher_save")
        keyClick(Qt.Key_Escape)
        tryVerify(() => item("confirmButton") !== null)
        mouseClick(item("confirmButton"))
        tryCompare(Navigation, "count", 1)
        compare(testBackend.requestCount("grades.php", "teacher_save"), saves)
    }

    function test_backWithoutTypedValuesLeavesAtOnce() {
        chooseGroupByKeys("ریاضی")
        keyClick(Qt.Key_Escape)
        tryCompare(Navigation, "count", 1)
        compare(item("confirmButton"), null)
    }

    function test_noteDialogOpensOnItsFieldAndEscapeLeavesItWithoutAResult() {
        chooseGroupByKeys("ریاضی")
        tabUntil(at => at.parent && at.parent.objectName === "noteButton")
        keyClick(Qt.Key_Space)
        tryVerify(() => item("noteField") !== null)
        tryCompare(focused(), "objectName", "noteField", 2000, "the dialog opens with its field focused")
        keyClick("a")
        compare(item("noteField").text, "a")
        // Tab stays inside the dialog.
        for (let i = 0; i < 6; ++i) {
            keyClick(Qt.Key_Tab)
            verify(inside(focused(), item("noteDialog")), "the focus stays in the dialog")
        }
        keyClick(Qt.Key_Escape)
        tryVerify(() => item("noteDialog") === null)
        compare(H.find(rows()[0], "noteIcon").name, "note_add", "no note was taken")
        compare(Navigation.count, 2)
    }
}
