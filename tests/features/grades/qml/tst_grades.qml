import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Grades
import "../../../qml/GateHelpers.js" as H

// The grades page, the student's report, the all-grades sheet and the
// course detail in the real QML against the demo school.
TestCase {
    id: testCase
    name: "Grades"
    width: 390
    height: 844
    when: windowShown
    visible: true

    property var holder: null
    property var actions: null

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            NavigationHost {
                anchors.fill: parent
                initialPage: rootPage
            }
        }
    }

    Component {
        id: rootPage
        Rectangle {
            objectName: "rootPage"
            color: "white"
        }
    }

    function find(root, name) {
        return H.find(root, name)
    }

    function findAll(root, name) {
        return H.findAll(root, name)
    }

    function item(name) {
        return H.find(holder, name)
    }

    function items(name) {
        return H.findAll(holder, name)
    }

    // Scrolls the report until `target` is in view, so a click reaches it.
    function reveal(target) {
        const flick = item("studentGradesPage").flickable
        const at = target.mapToItem(flick.contentItem, 0, 0)
        flick.contentY = Math.max(0, Math.min(at.y - 80, flick.contentHeight - flick.height))
    }

    function openGrades() {
        // The page other features open by the key "grades".
        Navigation.push(PageRegistry.page("grades"))
        tryVerify(() => item("gradesPage") !== null, 5000, "the grades page is shown")
    }

    function openReport() {
        openGrades()
        tryVerify(() => item("reportBody") !== null, 5000, "the report is filled")
        // Delegates settle on the next polish.
        waitForItemPolished(item("reportBody"))
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
        actions = Qt.createQmlObject("import Velk.Features.Auth; SignInActions {}", testCase, "actions")
        holder = hostComponent.createObject(testCase)
        verify(holder)
    }

    function cleanupTestCase() {
        Navigation.closeAllAboveFirst()
        holder.destroy()
    }

    // Every case starts on the root page with the demo student signed in;
    // a case that needs another session makes it itself.
    function init() {
        Navigation.closeAllAboveFirst()
        tryVerify(() => item("gradesPage") === null)
        verify(testBackend.signIn("1001"))
        verify(AppState.session.session.user.isStudentSide)
    }

    function test_registeredUnderItsKey() {
        verify(PageRegistry.has("grades"))
        compare(String(PageRegistry.page("grades")), "qrc:/Velk/Features/Grades/GradesPage.qml")
    }

    function test_withoutASessionTheStudentReportShows() {
        actions.logout()
        tryCompare(AppState.session, "hasSession", false, 5000)
        openGrades()
        verify(item("studentGradesPage"), "the student report")
        verify(!item("teacherGradesPage"), "not the teacher view")
        tryVerify(() => item("reportBody") !== null, 5000)
        verify(!item("reportLoading"))
    }

    function test_roleSwitchFollowsTheSession() {
        verify(testBackend.signIn("t100"))
        openGrades()
        tryVerify(() => item("teacherGradesPage") !== null, 5000, "a teacher sees the teacher view")
        verify(!item("studentGradesPage"))
        // The same open page switches when the session does.
        verify(testBackend.signIn("1001"))
        tryVerify(() => item("studentGradesPage") !== null, 5000, "the student report after the switch")
        verify(!item("teacherGradesPage"))
    }

    function test_reportHoldsEverySection() {
        openReport()
        const header = item("headerTitle")
        compare(header.text, "سامانه نمرات")
        compare(item("headerSubtitle").text, "کارنامه و روند تحصیلی شما")

        const chart = item("reportChart")
        compare(chart.height, 190 * ResponsiveContext.scale)
        compare(chart.canvas.count, 6)
        verify(!item("chartEmptyText"))

        compare(item("summaryValue_avgAll").text, "17.42")
        compare(item("summaryValue_rank").text, "\u200f\u20663\u2069 از \u206628\u2069")
        compare(item("summaryValue_avgMonth").text, "18.25")
        compare(item("summaryValue_status").text, "خوب")
        compare(item("summaryGrid").columns, 2)

        verify(item("topStudentsCard"))
        const badges = items("topBadge")
        compare(badges.length, 4)
        const expected = ["#ff7a18", "#98a0b5", "#b4763a", "#ff7a18"]
        for (let i = 0; i < 4; ++i)
            verify(Qt.colorEqual(Qt.rgba(badges[i].color.r, badges[i].color.g, badges[i].color.b, 1), expected[i]), "badge " + i)
        const names = items("topName")
        compare(names[2].text, "زهرا محمدی")
        compare(names[2].font.weight, Font.Black)
        compare(names[0].font.weight, Font.DemiBold)

        compare(items("courseName").length, 5)
        compare(items("courseLine")[0].text, "\u200f\u2068علی رضایی\u2069 • \u200f\u20663\u2069 نمره")

        // Thirteen grades: twelve rows and the action.
        const latest = item("latestCard")
        compare(findAll(latest, "gradeTitle").length, 12)
        verify(item("latestHeader").hasAction)
    }

    // The lines that start with a name laid out as the items lay them out:
    // a grade's "category • date" and a course's "teacher • count" start at the right.
    function test_builtLinesReadRightToLeft() {
        openReport()
        const parts = line => line.text.replace(/[\u2066-\u2069\u200f]/g, "").split(" • ")
        const subtitle = find(item("latestCard"), "gradeSubtitle")
        const grade = parts(subtitle)
        compare(grade.length, 2)
        verify(testBackend.readsRightToLeft(subtitle, [grade[0], "•", grade[1]]), subtitle.text)
        const course = items("courseLine")[0]
        verify(testBackend.readsRightToLeft(course, [parts(course)[0], "•", "نمره"]), course.text)
    }

    function test_allGradesSheetListsEveryGrade() {
        openReport()
        const action = find(item("latestHeader"), "sectionAction")
        verify(action)
        reveal(action)
        mouseClick(action)
        tryVerify(() => item("allGradesSheet") !== null, 3000, "the sheet opens")
        const sheet = item("allGradesSheet")
        tryCompare(sheet, "opacity", 1)
        compare(findAll(sheet, "gradeTitle").length, 13)
        verify(sheet.height <= testCase.height * 0.85 + 1, "at most 85 % of the window")
        Navigation.back()
        tryVerify(() => item("allGradesSheet") === null, 3000)
    }

    function test_chartTooltipShowsTheMonth() {
        openReport()
        const canvas = item("reportChart").canvas
        const before = testBackend.requestCount("grades.php", "student_overview")
        canvas.activeIndex = 2
        const tip = item("chartTooltip")
        verify(tip, "the tooltip shows")
        const text = find(tip, "chartTooltipText").text
        verify(text.startsWith("آذر\n"), text)
        verify(text.indexOf("معدل \u2066") > 0, text)
        // Hovering picks the month under the pointer.
        mouseMove(canvas, canvas.activePosition.x, canvas.height / 2)
        canvas.activeIndex = -1
        mouseMove(canvas, canvas.width - 20, canvas.height / 2)
        tryCompare(canvas, "activeIndex", 5)
        compare(testBackend.requestCount("grades.php", "student_overview"), before)
    }

    function test_courseDetailOfACourseWithOneGrade() {
        openReport()
        const cards = items("courseName")
        const pe = cards[4]
        compare(pe.text, "تربیت بدنی")
        reveal(pe)
        mouseClick(pe)
        tryVerify(() => item("courseDetailPage") !== null, 3000, "the course page opens")
        const page = item("courseDetailPage")
        // The header is the tapped row's, before the fetch ends.
        compare(find(page, "headerTitle").text, "تربیت بدنی")
        compare(find(page, "headerSubtitle").text, "حمید صادقی")
        tryVerify(() => find(page, "courseBody") !== null, 5000)
        waitForItemPolished(find(page, "courseBody"))
        const chart = find(page, "courseChart")
        compare(chart.height, 170 * ResponsiveContext.scale)
        compare(chart.canvas.count, 1)
        // Its one month stands where the first month of any chart does, past
        // the value labels, and its tooltip leaves those labels readable.
        chart.canvas.activeIndex = 0
        fuzzyCompare(chart.canvas.activePosition.x, (30 + 16) * ResponsiveContext.scale, 0.5)
        const tip = find(chart, "chartTooltip")
        verify(tip, "the tooltip shows")
        verify(tip.x >= 30 * ResponsiveContext.scale - 0.5, "the tooltip starts at " + tip.x)
        chart.canvas.activeIndex = -1
        compare(find(page, "courseAverage").text, "20")
        compare(find(page, "countPill").text, "\u200f\u20661\u2069 نمره")
        verify(!find(page, "unitPill"), "no unit pill for a course without units")
        compare(findAll(page, "gradeTitle").length, 1)
        compare(findAll(page, "gradeTitle")[0].text, "کلاسی", "titled by the category")
        mouseClick(find(page, "backControl"))
        tryVerify(() => item("courseDetailPage") === null, 3000)
    }

    function test_courseDetailWithUnits() {
        openReport()
        reveal(items("courseName")[0])
        mouseClick(items("courseName")[0])
        tryVerify(() => item("courseDetailPage") !== null, 3000)
        const page = item("courseDetailPage")
        tryVerify(() => find(page, "courseBody") !== null, 5000)
        waitForItemPolished(find(page, "courseBody"))
        compare(find(page, "unitText").text, "\u200f\u20664\u2069 واحد")
        compare(find(page, "courseChart").canvas.count, 3)
        compare(findAll(page, "gradeTitle").length, 3)
        const sent = testBackend.requestLog()
        verify(sent.length > 0)
    }

    function test_pullRefreshesTheReport() {
        openReport()
        const pull = item("reportPull")
        const before = testBackend.requestCount("grades.php", "student_overview")
        mousePress(pull, pull.width / 2, 100)
        for (let y = 110; y <= 400; y += 10)
            mouseMove(pull, pull.width / 2, y, 5)
        mouseRelease(pull, pull.width / 2, 400)
        tryVerify(() => testBackend.requestCount("grades.php", "student_overview") === before + 1, 5000, "one new fetch")
        tryVerify(() => !pull.busy, 5000)
        verify(item("reportBody"), "the report stays shown")
    }
}
