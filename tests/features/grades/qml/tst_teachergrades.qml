import QtQuick
import QtTest
import Velk.Core

// The teacher's grade entry against the demo school: a group by search,
// values with a note, the save with its toast, the recent list; the note
// dialog's limit; the tool buttons shown disabled.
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
    function rows() { return all(host, "gradeRow", []) }
    function page() { return item("teacherGradesPage") }
    // Scrolls the page so that `target` is in view, then returns it.
    function reveal(target) {
        const flick = item("gradesFlick")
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

    function chooseGroup(search) {
        mouseClick(item("selectedGroupCard"))
        tryVerify(() => item("groupSearch") !== null)
        wait(300)
        item("groupSearch").text = search
        const found = all(host, "groupRow", [])
        compare(found.length, 1, "the search finds one group")
        mouseClick(found[0])
        tryVerify(() => item("groupPickerSheet") === null)
    }

    function test_1_freshPageAsksForAGroup() {
        verify(item("chooseGroupState"))
        compare(item("gradeForm"), null)
    }

    function test_2_entersGradesWithANoteAndSaves() {
        chooseGroup("ریاضی")
        tryVerify(() => rows().length > 0, 5000, "the form is drawn")
        compare(item("classSheetTool").active, false)
        compare(item("editGradesTool").active, false)
        const count = rows().length
        // A second value for the first student.
        mouseClick(reveal(find(rows()[0], "addLine")))
        compare(rows().length, count + 1)
        compare(find(rows()[1], "removeLine") !== null, true)
        const first = reveal(find(rows()[0], "valueField"))
        mouseClick(first)
        keyClick("1")
        keyClick("8")
        keyClick("a") // not a grade character: dropped
        compare(first.text, "18")
        const second = find(rows()[1], "valueField")
        second.forceActiveFocus()
        second.insert(0, "x۱۷.۵y")
        second.textEdited()
        compare(second.text, "۱۷.۵")
        // A note for the first line.
        mouseClick(reveal(find(rows()[0], "noteButton")))
        tryVerify(() => item("noteField") !== null)
        wait(200)
        item("noteField").text = "  خوب بود  "
        mouseClick(item("noteConfirm"))
        tryVerify(() => item("noteDialog") === null)
        compare(find(rows()[0], "noteIcon").name, "note")
        const before = testBackend.requestCount("grades.php", "teacher_save")
        mouseClick(reveal(item("saveGrades")))
        tryCompare(page().controller, "saving", false, 5000)
        compare(testBackend.requestCount("grades.php", "teacher_save"), before + 1)
        tryCompare(Snack, "message", "2 نمره با موفقیت ثبت شد")
        // The form starts again; the recent card shows the new grades.
        tryCompare(rows(), "length", count)
        compare(find(rows()[0], "valueField").text, "")
        tryVerify(() => item("recentCard") !== null, 5000, "the recent grades are shown")
        verify(all(host, "recentRow", []).length >= 2)
        verify(all(host, "recentRow", []).length <= 10)
    }

    function test_3_noteDialogHoldsTwoHundredFiftyCharactersAndCancelKeepsTheNote() {
        const button = reveal(find(rows()[0], "noteButton"))
        mouseClick(button)
        tryVerify(() => item("noteField") !== null)
        wait(200)
        const field = item("noteField")
        field.text = "a".repeat(249)
        field.cursorPosition = 249
        field.insert(249, "bcd") // a paste past the limit keeps what fits
        compare(field.length, 250)
        compare(field.text.slice(-1), "b")
        mouseClick(item("noteCancel"))
        tryVerify(() => item("noteDialog") === null)
        compare(button.note, "")
        compare(find(rows()[0], "noteIcon").name, "note_add")
    }

    function test_4_saveWithoutValuesIsRefused() {
        const before = testBackend.requestCount("grades.php", "teacher_save")
        mouseClick(reveal(item("saveGrades")))
        compare(Snack.message, "حداقل یک نمره وارد کنید")
        compare(Snack.error, true)
        compare(testBackend.requestCount("grades.php", "teacher_save"), before)
    }
}
