import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The classroom pages against the demo school: the student's course
// filter (what is sent against what is shown, a failing course), the
// teacher's publish with a file and its progress, a group change while it
// runs, the deletion after the question, and leaving during an upload.
// Every test opens the page afresh.
TestCase {
    id: testCase
    name: "Classroom"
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
                initialPage: Qt.createComponent(PageRegistry.page("virtual_class"))
            }
            SnackOverlay {
                anchors.fill: parent
                z: 10
            }
        }
    }

    function item(name) { return H.find(host, name) }
    function inWindow(name) { return H.find(testCase.Window.window.contentItem, name) }
    function allInWindow(name) { return H.findAll(testCase.Window.window.contentItem, name) }
    function cards() { return H.findAll(host, "contentCard") }
    function titles() { return cards().map(c => H.find(c, "contentTitle").text) }
    function flick() { return item("screenFlick") || item("pullFlickable") }
    function reveal(target) {
        waitForRendering(host)
        H.reveal(flick(), target)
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
        testBackend.clearFaults()
    }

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

    function openTeacher() {
        open("t100")
        tryVerify(() => item("selectedGroupCard") !== null, 10000, "the groups are shown")
    }
    function chooseGroup(index) {
        mouseClick(reveal(item("selectedGroupCard")))
        tryVerify(() => H.findAll(host, "groupRow").length > 1)
        waitForRendering(host)
        mouseClick(H.findAll(host, "groupRow")[index])
        tryVerify(() => item("groupPickerSheet") === null)
    }
    function composerText() { return item("composerText") }
    // Picks `name` through the composer's file dialog, as the dialog hands it back.
    function attach(name, bytes) {
        mouseClick(reveal(item("attachButton")))
        const dialog = item("composerCard").fileDialog
        tryVerify(() => dialog.visible, 3000, "the file dialog is open")
        // The dialog's list is the toolkit's own: the test hands the file back
        // as the dialog does when one is opened in it.
        const file = testBackend.makeFile(name, bytes)
        dialog.selectedFile = file
        dialog.accepted()
        dialog.close()
        tryVerify(() => item("selectedFile") !== null, 3000, "the file is chosen")
    }
    function type(text) {
        mouseClick(reveal(composerText()))
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_theShortcutKeyOpensThePage() {
        verify(PageRegistry.has("virtual_class"))
        compare(PageRegistry.resolveShortcut("native", "virtual_class", "", "").action, ShortcutAction.Page)
    }

    function test_theStudentFiltersByCourse() {
        open("1001")
        tryVerify(() => cards().length > 0, 10000, "the contents are shown")
        verify(item("studentClassroomPage"))
        const all = cards().length
        const field = item("courseField")
        compare(shownText(field), "همه دروس")
        compare(H.find(item("contentsHeader"), "sectionTitle").text.indexOf("محتواها ("), 0)
        verify(!("gdid" in testBackend.lastBody("classroom.php", "student_list")))

        testBackend.delayAnswers("classroom.php", "student_list", 600)
        pick(field, "علوم تجربی")
        // A new course: the placeholders until its contents are in.
        tryVerify(() => item("contentsLoading") !== null, 2000, "the loading view shows")
        compare(cards().length, 0)
        tryVerify(() => cards().length > 0, 10000)
        compare(testBackend.lastBody("classroom.php", "student_list").gdid, 2)
        compare(shownText(item("courseField")), "علوم تجربی")
        verify(cards().length < all)
        for (const title of titles())
            compare(title, "علوم تجربی", "the course leads every card")

        pick(item("courseField"), "همه دروس")
        tryVerify(() => cards().length === all, 10000)
        verify(!("gdid" in testBackend.lastBody("classroom.php", "student_list")))
    }

    function test_aFailingCourseKeepsTheFilter() {
        open("1001")
        tryVerify(() => cards().length > 0, 10000)
        verify(testBackend.setFault("classroom.php", "student_list", "http_500_bare"))
        pick(item("courseField"), "ریاضی")
        tryVerify(() => item("contentsError") !== null, 10000, "the failure is shown")
        verify(item("courseField"), "the filter stays beside the error")
        compare(shownText(item("courseField")), "ریاضی")
        testBackend.clearFaults()
        pick(item("courseField"), "همه دروس")
        tryVerify(() => cards().length > 0, 10000)
        compare(item("contentsError"), null)
    }

    function test_theTeacherPublishesAFileWithItsProgress() {
        openTeacher()
        verify(item("chooseGroupState"))
        compare(item("composerCard"), null)
        chooseGroup(0)
        tryVerify(() => item("contentsHeader") !== null, 10000)
        const before = cards().length

        // Nothing to publish: the toast, nothing sent.
        const uploads = testBackend.requestCount("classroom.php", "upload")
        mouseClick(reveal(item("publishButton")))
        tryCompare(Snack, "message", "متن یا فایل محتوا را وارد کنید")
        compare(testBackend.requestCount("classroom.php", "upload"), uploads)

        type("Fasl 3")
        attach("tamrin-fasl3.pdf", 3 * 1024 * 1024 + 200 * 1024)
        compare(item("selectedFileName").text, "tamrin-fasl3.pdf")
        compare(item("selectedFileSize").text, "3.2 مگابایت")
        testBackend.delayAnswers("classroom.php", "upload", 700)
        mouseClick(reveal(item("publishButton")))
        tryVerify(() => item("uploadProgress") !== null, 2000, "the progress shows")
        verify(item("uploadText").text.indexOf("در حال ارسال... ") === 0)
        compare(item("attachButton").enabled, false)
        compare(item("removeFile"), null, "the file stays while it is sent")
        // Writes go once however often the button is pressed.
        mouseClick(reveal(item("publishButton")))
        tryCompare(Snack, "message", "محتوای شما با موفقیت منتشر شد", 10000)
        compare(testBackend.requestCount("classroom.php", "upload"), uploads + 1)
        const form = testBackend.lastForm("classroom.php", "upload")
        compare(form.names, ["action", "gdid", "text", "file"])
        compare(form.gdid, "1")
        compare(form.text, "Fasl 3")
        compare(form.fileName, "tamrin-fasl3.pdf")
        compare(form.fileSize, 3 * 1024 * 1024 + 200 * 1024)
        // Cleared, and the group's list read again with the new content first.
        compare(composerText().text, "")
        compare(item("selectedFile"), null)
        tryVerify(() => cards().length === before + 1, 10000)
        compare(titles()[0], "tamrin-fasl3.pdf")
    }

    function test_aGroupChangeDuringAnUploadKeepsItsGroup() {
        openTeacher()
        chooseGroup(0)
        tryVerify(() => item("contentsHeader") !== null, 10000)
        type("Goruh yek")
        attach("goruh1.pdf", 200 * 1024)
        testBackend.delayAnswers("classroom.php", "upload", 1500)
        mouseClick(reveal(item("publishButton")))
        tryVerify(() => item("uploadProgress") !== null, 2000)
        // The group card stays usable; the composer keeps its text and file.
        chooseGroup(1)
        compare(H.find(item("selectedGroupCard"), "groupTitle").text, "علوم تجربی")
        compare(composerText().text, "Goruh yek")
        verify(item("selectedFile"))
        tryCompare(Snack, "message", "محتوای شما با موفقیت منتشر شد", 10000)
        compare(testBackend.lastForm("classroom.php", "upload").gdid, "1")
        compare(testBackend.lastBody("classroom.php", "teacher_list").gdid, 2)
        tryVerify(() => item("contentsHeader") !== null, 10000)
        verify(titles().indexOf("goruh1.pdf") < 0, "the group shown now does not get it")
    }

    function test_aDeleteAsksFirstAndToasts() {
        openTeacher()
        chooseGroup(0)
        tryVerify(() => cards().length > 0, 10000)
        const before = cards().length
        const deletes = testBackend.requestCount("classroom.php", "delete")
        mouseClick(reveal(H.find(cards()[0], "contentDelete")))
        tryVerify(() => item("cancelButton") !== null, 3000, "the question is shown")
        waitForRendering(host)
        mouseClick(item("cancelButton"))
        tryVerify(() => item("cancelButton") === null)
        compare(testBackend.requestCount("classroom.php", "delete"), deletes)

        mouseClick(reveal(H.find(cards()[0], "contentDelete")))
        tryVerify(() => item("confirmButton") !== null, 3000)
        waitForRendering(host)
        mouseClick(item("confirmButton"))
        tryCompare(Snack, "message", "محتوا حذف شد", 5000)
        compare(testBackend.requestCount("classroom.php", "delete"), deletes + 1)
        tryVerify(() => cards().length === before - 1, 5000)
    }

    function test_leavingDuringAnUploadCancelsIt() {
        openTeacher()
        chooseGroup(0)
        tryVerify(() => item("contentsHeader") !== null, 10000)
        attach("dar-rah.pdf", 100 * 1024)
        testBackend.delayAnswers("classroom.php", "upload", 800)
        mouseClick(reveal(item("publishButton")))
        tryVerify(() => item("uploadProgress") !== null, 2000)
        Snack.hide()
        host.destroy()
        host = null
        wait(1200)
        compare(Snack.active, false, "no toast once the page is gone")
    }
}
