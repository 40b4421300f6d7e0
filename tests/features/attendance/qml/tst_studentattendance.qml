import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The student's attendance record against the demo school as 1001: the
// totals and records of the first visit, the course drop-down and the date
// fields with what each sends, "حذف فیلتر", and a filtered load that fails
// keeping its filters beside the error.
TestCase {
    id: testCase
    name: "StudentAttendance"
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
    function page() { return item("studentAttendancePage") }
    function tiles() { return H.findAll(host, "attendanceTile") }
    function reveal(target) {
        waitForRendering(host)
        H.reveal(item("attendancePull").flickable, target)
        waitForRendering(host)
        return target
    }
    function lastBody() {
        const body = testBackend.lastBody("attendance.php", "student_list")
        delete body.action
        return JSON.stringify(body)
    }
    function loaded() {
        tryVerify(() => page() !== null && page().screen.record.ready && !page().screen.record.refreshing, 5000, "the record is in")
        waitForRendering(host)
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
    }

    function init() {
        Snack.hide()
        verify(testBackend.signIn("1001"))
        host = createTemporaryObject(hostComponent, testCase)
        loaded()
    }

    function cleanup() {
        testBackend.clearFaults()
        Navigation.closeAllAboveFirst()
    }

    function openDropDown(field) {
        mouseClick(reveal(H.find(field, "dropDownBox")))
        tryVerify(() => field.popup.opened, 3000, "the list opens")
        tryVerify(() => H.findAll(field.popup.contentItem, "dropDownEntry").length > 0)
        waitForRendering(host)
        return H.findAll(field.popup.contentItem, "dropDownEntry").sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y)
    }
    function entryTexts(entries) { return entries.map(e => H.find(e, "dropDownEntryText").text) }

    function test_firstVisitShowsEverythingUnfiltered() {
        compare(lastBody(), "{}")
        compare(H.find(item("filtersHeader"), "sectionAction"), null)
        const counts = H.findAll(item("summaryCard"), "summaryCount").map(c => Number(c.text))
        const shown = tiles()
        compare(item("recordsHeader").title, "سوابق (\u2068" + shown.length + "\u2069 مورد)")
        verify(shown.length > 20, "a term of records")
        compare(counts.reduce((a, b) => a + b, 0), shown.length)
        // A record without a course and one without a time, as the school sends them.
        const titles = shown.map(t => H.find(t, "tileTitle").text)
        verify(titles.indexOf("حضور و غیاب") >= 0)
        verify(titles.indexOf("علوم تجربی") >= 0 && titles.indexOf("ادبیات فارسی") >= 0)
        const timed = shown.find(t => t.modelData.time.length > 0)
        const when = H.find(timed, "tileWhen")
        compare(when.text, "\u200f\u2068" + timed.modelData.date + "\u2069 • ساعت \u2068" + timed.modelData.time + "\u2069")
        verify(testBackend.readsRightToLeft(when, [timed.modelData.date, "ساعت", timed.modelData.time]))
        const untimed = shown.find(t => t.modelData.time.length === 0)
        compare(H.find(untimed, "tileWhen").text, "\u200f\u2068" + untimed.modelData.date + "\u2069")
        const absent = shown.find(t => t.modelData.status.key === "absent")
        compare(H.find(absent, "tileIcon").name, "cancel")
        compare(H.find(absent, "tileStatus").text, "غایب")
    }

    function test_courseDropDownSendsTheCourseShownAndClearBringsAllBack() {
        const field = item("courseField")
        const entries = openDropDown(field)
        compare(entryTexts(entries), ["همه دروس", "ریاضی", "علوم تجربی", "ادبیات فارسی", "زبان انگلیسی", "تربیت بدنی"])
        testBackend.delayAnswers("attendance.php", "student_list", 300)
        mouseClick(entries[2])
        tryVerify(() => !field.popup.visible)
        // A new filter: the loading rows stand in for the whole column.
        tryVerify(() => item("recordLoading") !== null, 2000, "the loading view shows")
        compare(item("filtersCard"), null)
        loaded()
        compare(lastBody(), JSON.stringify({ gdid: 2 }))
        compare(H.find(item("courseField"), "dropDownText").text, "علوم تجربی")
        verify(tiles().length > 0)
        verify(tiles().every(t => H.find(t, "tileTitle").text === "علوم تجربی"), "only the chosen course")
        const clear = H.find(item("filtersHeader"), "sectionAction")
        verify(clear, "حذف فیلتر shows")
        mouseClick(reveal(clear))
        loaded()
        compare(lastBody(), "{}")
        compare(H.find(item("courseField"), "dropDownText").text, "همه دروس")
        compare(H.find(item("filtersHeader"), "sectionAction"), null)
    }

    function test_dateFieldsSendTheirDatesAndEachClearsAlone() {
        const from = JalaliUtils.today().addDays(-20)
        mouseClick(reveal(H.find(item("fromDate"), "dateFieldTap")))
        tryVerify(() => item("jalaliPickerSheet") !== null && item("dayWheel") !== null, 3000, "the picker opens")
        waitForRendering(host)
        item("jalaliPickerSheet").pickerState.open(from)
        mouseClick(item("submitButton"))
        tryVerify(() => item("jalaliPickerSheet") === null)
        loaded()
        compare(lastBody(), JSON.stringify({ from: JalaliUtils.format(from) }))
        compare(H.find(item("fromDate"), "dateText").text, JalaliUtils.toPersianDigits(JalaliUtils.formatLong(from)))
        verify(tiles().every(t => t.modelData.date >= JalaliUtils.format(from)), "only records from the date")

        mouseClick(reveal(H.find(item("toDate"), "dateFieldTap")))
        tryVerify(() => item("jalaliPickerSheet") !== null && item("dayWheel") !== null, 3000)
        waitForRendering(host)
        const to = JalaliUtils.today().addDays(-5)
        item("jalaliPickerSheet").pickerState.open(to)
        mouseClick(item("submitButton"))
        tryVerify(() => item("jalaliPickerSheet") === null)
        loaded()
        compare(lastBody(), JSON.stringify({ from: JalaliUtils.format(from), to: JalaliUtils.format(to) }))

        // The start date's close control clears that date alone.
        mouseClick(reveal(H.find(item("fromDate"), "clearControl")))
        loaded()
        compare(lastBody(), JSON.stringify({ to: JalaliUtils.format(to) }))
        compare(H.find(item("fromDate"), "clearControl"), null)
        verify(H.find(item("toDate"), "clearControl"))
        verify(H.find(item("filtersHeader"), "sectionAction"))
    }

    function test_aFailedFilteredLoadKeepsItsFiltersBesideTheError() {
        verify(testBackend.setFault("attendance.php", "student_list", "http_500_json"))
        const entries = openDropDown(item("courseField"))
        mouseClick(entries[1])
        tryVerify(() => item("recordError") !== null, 5000, "the error shows")
        verify(item("filtersCard"), "the filters stay")
        compare(H.find(item("courseField"), "dropDownText").text, "ریاضی")
        verify(H.find(item("filtersHeader"), "sectionAction"))
        compare(item("summaryCard"), null)
        // The school answers again: clearing the filter brings the whole record.
        testBackend.clearFaults()
        mouseClick(reveal(H.find(item("filtersHeader"), "sectionAction")))
        loaded()
        compare(lastBody(), "{}")
        compare(item("recordError"), null)
        verify(tiles().length > 20)
    }
}
