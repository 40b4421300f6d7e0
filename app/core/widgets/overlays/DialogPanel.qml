pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The white rounded panel of a dialog with an optional title and text; the
// content (usually the buttons) goes below them. A focus scope: the control
// marked `focus: true` inside (a dialog's text field) has the keyboard
// focus when the dialog opens.
FocusScope {
    id: panel

    default property alias content: body.data
    property string title
    property string text

    readonly property real _s: ResponsiveContext.scale

    implicitWidth: Math.min(ResponsiveContext.screenWidth - 48, 400 * _s)
    implicitHeight: column.implicitHeight + 48 * _s
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: "white"
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24 * panel._s
        spacing: 14 * panel._s

        VelkText {
            objectName: "dialogTitle"
            width: parent.width
            visible: panel.title.length > 0
            text: DisplayText.shown(panel.title)
            wrapMode: Text.Wrap
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(17)
            font.weight: Font.ExtraBold
        }
        VelkText {
            objectName: "dialogText"
            width: parent.width
            visible: panel.text.length > 0
            text: DisplayText.shown(panel.text)
            wrapMode: Text.Wrap
            color: AppTheme.secondaryText
            font.pixelSize: ResponsiveContext.textSize(14)
        }
        Item {
            id: body
            width: parent.width
            height: childrenRect.height
        }
    }
}
