pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A text to read for Navigation.showDialog (a teacher's note): the title,
// the text as plain text, and one button that closes it; a tap outside or
// Escape closes it too. It answers nothing.
DialogPanel {
    id: dialog

    property string closeLabel: "بستن"

    objectName: "messageDialog"

    Row {
        anchors.right: parent.right
        TextButton {
            objectName: "messageClose"
            label: dialog.closeLabel
            focus: true
            onClicked: Navigation.dismiss(dialog)
        }
    }
}
