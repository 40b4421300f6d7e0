import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Velk.Core

TestCase {
    id: testCase
    name: "Navigation"
    width: 390
    height: 800
    when: windowShown
    visible: true

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            property alias host: host
            NavigationHost {
                id: host
                anchors.fill: parent
                initialPage: rootPage
            }
            SnackOverlay {
                id: snack
                objectName: "snackOverlay"
                anchors.fill: parent
                z: 10
            }
        }
    }

    Component {
        id: rootPage
        Rectangle {
            id: rootItem
            objectName: "rootPage"
            color: "white"
            property int backs: 0
            BackHandler {
                onActivated: rootItem.backs += 1
            }
        }
    }

    Component {
        id: pickerSheet
        SheetPanel {
            id: panel
            objectName: "pickerSheet"
            title: "انتخاب گروه"
            property var answer: false
            Button {
                objectName: "pick"
                width: parent.width
                height: 48
                text: "انتخاب"
                onClicked: Navigation.finish(panel, panel.answer)
            }
        }
    }

    Component {
        id: interceptingPage
        Item {
            id: intercepting
            objectName: "interceptingPage"
            property int backs: 0
            property alias handlerEnabled: handler.enabled
            Column {
                width: parent.width
                BrandHeader {
                    objectName: "header"
                    width: parent.width
                    title: "وب"
                }
            }
            BackHandler {
                id: handler
                onActivated: intercepting.backs += 1
            }
        }
    }

    Component {
        id: plainPage
        Item {
            objectName: "plainPage"
            BrandHeader {
                objectName: "header"
                width: parent.width
                title: "جزئیات"
            }
        }
    }

    function makeHost(): Item {
        const root = createTemporaryObject(hostComponent, testCase)
        verify(root)
        tryCompare(Navigation, "count", 1)
        return root
    }

    function topItem(root: Item): Item {
        const frame = root.host.frameOf(Navigation.top)
        return frame ? frame.contentItem : null
    }

    function settle() {
        wait(300) // entrance animations
    }

    function test_sheetReturnsItsResult_data() {
        return [
            { tag: "false", answer: false },
            { tag: "empty text", answer: "" },
            { tag: "a record", answer: { gdid: 12, dars_name: "ریاضی" } },
        ]
    }

    function test_sheetReturnsItsResult(data) {
        const root = makeHost()
        let outcome = null
        Navigation.showSheet(pickerSheet, { answer: data.answer }).then(o => outcome = o)
        compare(Navigation.count, 2)
        settle()
        const sheet = topItem(root)
        compare(sheet.objectName, "pickerSheet")
        mouseClick(findChild(sheet, "pick"))
        verify(outcome !== null)
        verify(outcome.hasResult)
        compare(outcome.value, data.answer)
        compare(Navigation.count, 1)
    }

    function test_outsideTapAndDragGiveNoResult_data() {
        return [ { tag: "outside tap", drag: false }, { tag: "drag down", drag: true } ]
    }

    function test_outsideTapAndDragGiveNoResult(data) {
        const root = makeHost()
        let outcome = null
        Navigation.showSheet(pickerSheet).then(o => outcome = o)
        settle()
        const frame = root.host.frameOf(Navigation.top)
        const holder = findChild(frame, "sheetHolder")
        verify(holder.height > 0)
        verify(holder.y > 0)
        if (data.drag) {
            mouseDrag(holder, holder.width / 2, 8, 0, holder.height * 0.6, Qt.LeftButton, Qt.NoModifier, 10)
        } else {
            mouseClick(findChild(frame, "sheetScrim"), 20, 20)
        }
        tryVerify(() => outcome !== null)
        verify(!outcome.hasResult)
        compare(outcome.value, undefined)
        compare(Navigation.count, 1)
    }

    function test_tapInsideSheetDoesNotClose() {
        const root = makeHost()
        Navigation.showSheet(pickerSheet)
        settle()
        const sheet = topItem(root)
        mouseClick(findChild(sheet, "sheetHandle"))
        compare(Navigation.count, 2)
    }

    function test_notDismissibleSheetStays() {
        const root = makeHost()
        Navigation.showSheet(pickerSheet, {}, { dismissible: false })
        settle()
        mouseClick(findChild(root.host.frameOf(Navigation.top), "sheetScrim"), 20, 20)
        compare(Navigation.count, 2)
    }

    function test_confirmDialogAnswers_data() {
        return [
            { tag: "confirm", button: "confirmButton", hasResult: true, value: true },
            { tag: "cancel", button: "cancelButton", hasResult: true, value: false },
            { tag: "outside", button: "", hasResult: false, value: undefined },
        ]
    }

    function test_confirmDialogAnswers(data) {
        const root = makeHost()
        let outcome = null
        Navigation.showDialog("qrc:/Velk/Core/core/widgets/overlays/ConfirmDialog.qml", {
            title: "خروج از برنامه", text: "می‌خواهید از برنامه خارج شوید؟", confirmLabel: "خروج"
        }).then(o => outcome = o)
        settle()
        const dialog = topItem(root)
        compare(findChild(dialog, "dialogTitle").text, "خروج از برنامه")
        if (data.button.length > 0)
            mouseClick(findChild(dialog, data.button))
        else
            mouseClick(findChild(root.host.frameOf(Navigation.top), "dialogScrim"), 10, 10)
        verify(outcome !== null)
        compare(outcome.hasResult, data.hasResult)
        compare(outcome.value, data.value)
    }

    function test_pushAndWait() {
        const root = makeHost()
        let outcome = null
        Navigation.push(plainPage).then(o => outcome = o)
        compare(topItem(root).objectName, "plainPage")
        mouseClick(findChild(topItem(root), "backControl"))
        verify(outcome !== null)
        verify(!outcome.hasResult)
        compare(Navigation.count, 1)
        compare(topItem(root).objectName, "rootPage")
    }

    function test_backIsIntercepted() {
        const root = makeHost()
        Navigation.push(interceptingPage)
        const page = topItem(root)
        verify(Navigation.top.interceptsBack)
        // Both the header's back control and the back request run the handler.
        mouseClick(findChild(page, "backControl"))
        compare(Navigation.back(), Navigation.Intercepted)
        compare(page.backs, 2)
        compare(Navigation.count, 2)
        page.handlerEnabled = false
        verify(!Navigation.top.interceptsBack)
        compare(Navigation.back(), Navigation.Closed)
        compare(Navigation.count, 1)
        // The root's own handler runs instead of leaving the root.
        compare(Navigation.back(), Navigation.Intercepted)
        compare(topItem(root).backs, 1)
        compare(Navigation.count, 1)
    }

    function test_escapeKeyGoesBack() {
        const root = makeHost()
        Navigation.push(plainPage)
        Navigation.showSheet(pickerSheet)
        settle()
        // The application wires the back key to Navigation.back(); here it is called directly.
        compare(Navigation.back(), Navigation.Closed)
        compare(Navigation.count, 2)
        compare(topItem(root).objectName, "plainPage")
    }

    function test_closeAllAboveFirst() {
        const root = makeHost()
        const outcomes = []
        Navigation.push(plainPage).then(o => outcomes.push(o.hasResult))
        Navigation.showSheet(pickerSheet).then(o => outcomes.push(o.hasResult))
        Navigation.showDialog("qrc:/Velk/Core/core/widgets/overlays/ConfirmDialog.qml").then(o => outcomes.push(o.hasResult))
        compare(Navigation.count, 4)
        Navigation.closeAllAboveFirst()
        compare(Navigation.count, 1)
        compare(outcomes, [false, false, false])
        compare(topItem(root).objectName, "rootPage")
        wait(0)
        // Only the root's frame is left in the host.
        let frames = 0
        for (let i = 0; i < root.host.children.length; ++i)
            if (root.host.children[i].route !== undefined)
                frames += 1
        compare(frames, 1)
    }

    function test_toastOutlivesTheSheetThatShowedIt() {
        const root = makeHost()
        Navigation.showSheet(pickerSheet)
        settle()
        Snack.normalDuration = 3000
        Snack.show("حساب کاربری اضافه شد")
        Navigation.dismiss(topItem(root))
        compare(Navigation.count, 1)
        const toast = findChild(findChild(root, "snackOverlay"), "velkSnack")
        verify(toast.visible)
        Snack.hide()
    }

    function test_badContentIsDropped() {
        makeHost()
        ignoreWarning(/.*/)
        let outcome = null
        Navigation.push("qrc:/nowhere/Missing.qml").then(o => outcome = o)
        tryVerify(() => outcome !== null)
        verify(!outcome.hasResult)
        compare(Navigation.count, 1)
    }
}
