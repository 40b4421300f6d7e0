import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The date field and its picker, the time picker and the group picker in a
// real navigation host: mouse, wheel and keys, results and their absence.
TestCase {
    id: testCase
    name: "Pickers"
    width: 390
    height: 844
    when: windowShown
    visible: true

    property var picked: []
    property var dateValue
    property var host: null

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
            color: "white"
            Column {
                width: parent.width
                spacing: 10
                JalaliDateField {
                    objectName: "fullField"
                    width: parent.width
                    label: "تاریخ نمره"
                    value: testCase.dateValue
                    changedAction: date => {
                        testCase.picked.push(date)
                        testCase.dateValue = date
                    }
                }
                JalaliDateField {
                    objectName: "compactField"
                    width: parent.width
                    compact: true
                    label: "از تاریخ"
                    value: testCase.dateValue
                    changedAction: date => {
                        testCase.picked.push(date === undefined ? "cleared" : date)
                        testCase.dateValue = date
                    }
                }
            }
        }
    }

    function item(name) { return H.find(host, name) }

    function init() {
        picked = []
        dateValue = undefined
        host = createTemporaryObject(hostComponent, testCase)
        tryVerify(() => item("fullField") !== null)
    }

    function cleanup() {
        Navigation.closeAllAboveFirst()
    }

    function openPicker(fieldName) {
        mouseClick(item(fieldName), 60, item(fieldName).height / 2)
        tryVerify(() => item("jalaliPickerSheet") !== null && item("dayWheel") !== null, 3000, "the picker opens")
        wait(300) // the entrance
        return item("jalaliPickerSheet")
    }

    function test_emptyFieldShowsChooseAndDismissingKeepsIt() {
        compare(item("dateText").text, "انتخاب کنید")
        openPicker("fullField")
        mouseClick(item("cancelButton"))
        tryVerify(() => item("jalaliPickerSheet") === null)
        compare(picked.length, 0)
        compare(item("dateText").text, "انتخاب کنید")
        // A tap outside the sheet closes it without a date too.
        openPicker("fullField")
        mouseClick(host, host.width / 2, 20)
        tryVerify(() => item("jalaliPickerSheet") === null)
        compare(picked.length, 0)
    }

    function test_monthChangePullsTheDayIntoTheMonthWithKeysAndWheel() {
        dateValue = JalaliUtils.date(JalaliUtils.today().year, 6, 31)
        const sheet = openPicker("fullField")
        const monthWheel = item("monthWheel")
        compare(monthWheel.currentIndex, 5)
        // One wheel notch down moves to the next month.
        mouseWheel(monthWheel, monthWheel.width / 2, monthWheel.height / 2, 0, -120)
        tryCompare(monthWheel, "currentIndex", 6)
        tryCompare(item("dayWheel"), "count", 30)
        tryCompare(item("dayWheel"), "currentIndex", 29)
        const expected = JalaliUtils.toPersianDigits(JalaliUtils.formatLong(JalaliUtils.date(dateValue.year, 7, 30)))
        tryCompare(item("preview"), "text", expected)
        // The arrow keys turn the focused wheel.
        monthWheel.forceActiveFocus()
        keyClick(Qt.Key_Up)
        tryCompare(monthWheel, "currentIndex", 5)
        tryCompare(item("dayWheel"), "count", 31)
        item("dayWheel").forceActiveFocus()
        keyClick(Qt.Key_Up)
        tryCompare(item("dayWheel"), "currentIndex", 28)
        mouseClick(item("submitButton"))
        tryVerify(() => item("jalaliPickerSheet") === null)
        compare(picked.length, 1)
        compare(JalaliUtils.format(picked[0]), JalaliUtils.format(JalaliUtils.date(dateValue.year, 6, 29)))
        compare(item("dateText").text, JalaliUtils.toPersianDigits(JalaliUtils.formatLong(picked[0])))
    }

    function test_todayAndConfirmReturnDates() {
        dateValue = JalaliUtils.date(JalaliUtils.today().year - 5, 1, 1)
        openPicker("fullField")
        // A start before the window opens on its first day: 1 Mehr a year before the school year.
        const start = JalaliUtils.academicYearStart()
        compare(item("yearWheel").currentIndex, 0)
        compare(item("yearWheel").count, JalaliUtils.today().year - start.year + 2)
        mouseClick(item("todayButton"))
        tryVerify(() => item("jalaliPickerSheet") === null)
        compare(JalaliUtils.format(picked[0]), JalaliUtils.format(JalaliUtils.today()))
        openPicker("fullField")
        mouseClick(item("confirmButton"))
        tryVerify(() => item("jalaliPickerSheet") === null)
        compare(JalaliUtils.format(picked[1]), JalaliUtils.format(JalaliUtils.today()))
    }

    function test_compactFieldClearsWithoutOpeningThePicker() {
        verify(item("clearControl") === null, "no close control without a date")
        dateValue = JalaliUtils.today()
        const clear = item("clearControl")
        verify(clear)
        mouseClick(clear)
        wait(100)
        compare(item("jalaliPickerSheet"), null)
        compare(picked, ["cleared"])
        compare(item("clearControl"), null)
    }

    function test_timePickerTurnsWithKeysAndReturnsTheTime() {
        let result = null
        Pickers.pickTime(9, 5).then(o => result = o)
        tryVerify(() => item("hourWheel") !== null)
        wait(300)
        const time = item("timePickerSheet").timeState
        compare(time.text, "09:05")
        compare(item("preview").text, "\u2066" + JalaliUtils.toPersianDigits("09:05") + "\u2069")
        item("hourWheel").forceActiveFocus()
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Left) // towards the minutes in a right-to-left row
        keyClick(Qt.Key_Up)
        tryCompare(time, "text", "10:04")
        mouseClick(item("submitButton"))
        tryVerify(() => result !== null)
        verify(result.hasResult)
        compare(result.value.hour, 10)
        compare(result.value.minute, 4)
        result = null
        tryVerify(() => item("timePickerSheet") === null)
        Pickers.pickTime(9, 5).then(o => result = o)
        tryVerify(() => item("hourWheel") !== null)
        wait(300)
        mouseClick(item("cancelButton"))
        tryVerify(() => result !== null)
        verify(!result.hasResult)
    }

    function groupsFixture() {
        return {
            groups: [{ gdid: 1, darsName: "ریاضی", className: "هفتم الف", teacherName: "علی رضایی", classId: 7 },
                     { gdid: 2, darsName: "علوم", className: "هشتم ب", teacherName: "", classId: 8 },
                     { gdid: 3, darsName: "ادبیات", className: "هفتم الف", teacherName: "سارا نیک", classId: 7 }],
            classes: [{ classId: 7, className: "هفتم الف" }, { classId: 8, className: "هشتم ب" }]
        }
    }

    function rows() {
        const sheet = item("groupPickerSheet")
        const out = []
        const walk = node => {
            if (node.objectName === "groupRow" && node.visible)
                out.push(node)
            for (let i = 0; i < (node.children || []).length; ++i)
                walk(node.children[i])
        }
        walk(sheet)
        return out
    }

    function test_groupPickerSearchesFiltersByClassAndReturnsTheTappedGroup() {
        const f = groupsFixture()
        let result = null
        Pickers.pickGroup(f.groups, f.classes, 3).then(o => result = o)
        tryVerify(() => item("groupPickerSheet") !== null)
        wait(300)
        verify(item("classChips"), "two classes show the chips")
        compare(rows().length, 3)
        verify(rows()[2].current, "the group shown now is marked")
        // A teacher's name finds its group; spaces alone filter nothing.
        const search = item("groupSearch")
        search.text = "سارا"
        compare(rows().length, 1)
        search.text = "   "
        compare(rows().length, 3)
        search.text = "تاریخ"
        compare(rows().length, 0)
        verify(item("noGroups"))
        search.text = ""
        item("groupPickerSheet").pickerState.classFilter = 8
        compare(rows().length, 1)
        mouseClick(rows()[0])
        tryVerify(() => result !== null)
        verify(result.hasResult)
        compare(result.value.gdid, 2)
    }

    function test_groupPickerWithOneClassHasNoChipsAndDismissesWithNothing() {
        const f = groupsFixture()
        let result = null
        Pickers.pickGroup(f.groups, [f.classes[0]], 0).then(o => result = o)
        tryVerify(() => item("groupPickerSheet") !== null)
        compare(item("classChips"), null)
        Navigation.back()
        tryVerify(() => result !== null)
        verify(!result.hasResult)
    }

    // Whether `target` lies wholly inside the sheet's scrolling area, with
    // nothing left to scroll to.
    function shownWhole(target) {
        let flick = target.parent
        while (flick && flick.contentY === undefined)
            flick = flick.parent
        const bottom = target.mapToItem(flick, 0, target.height).y
        return !flick.interactive && bottom <= flick.height + 0.5
    }

    function test_sheetsShowTheirLastButtonWhole() {
        openPicker("fullField")
        verify(shownWhole(item("submitButton")), "the date picker's button")
        Navigation.back()
        tryVerify(() => item("jalaliPickerSheet") === null)
        Pickers.pickTime(9, 5)
        tryVerify(() => item("hourWheel") !== null)
        wait(300)
        verify(shownWhole(item("submitButton")), "the time picker's button")
        Navigation.back()
    }

    // The chips run from the right ("همه کلاس‌ها" first); the sheet keeps its
    // height while a search narrows the list, and its last row shows whole.
    function test_groupSheetChipsStartAtTheRightAndItsHeightHolds() {
        const f = groupsFixture()
        Pickers.pickGroup(f.groups, f.classes, 0)
        tryVerify(() => item("groupPickerSheet") !== null)
        wait(300)
        const sheet = item("groupPickerSheet")
        const chips = H.findAll(sheet, "classChip").sort((a, b) => a.modelData.classId - b.modelData.classId)
        compare(chips.length, 3)
        compare(chips[0].modelData.classId, 0)
        const right = chip => chip.mapToItem(sheet, chip.width, 0).x
        verify(right(chips[0]) > right(chips[1]) && right(chips[1]) > right(chips[2]), "the chips run right to left")
        fuzzyCompare(right(chips[0]), item("classChips").mapToItem(sheet, item("classChips").width, 0).x, 1)
        verify(shownWhole(rows()[rows().length - 1]), "the last row shows whole")
        const height = sheet.height
        const top = sheet.mapToItem(null, 0, 0).y
        // A search that finds nothing, then all again, then one group.
        item("groupSearch").text = "x"
        item("groupSearch").text = ""
        waitForRendering(sheet)
        compare(sheet.height, height)
        item("groupSearch").text = "سارا"
        compare(rows().length, 1)
        waitForRendering(sheet)
        compare(sheet.height, height)
        compare(sheet.mapToItem(null, 0, 0).y, top)
        Navigation.back()
    }
}
