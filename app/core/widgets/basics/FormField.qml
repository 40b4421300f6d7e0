pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// The kit's labelled text field: a leading icon, an optional trailing
// control and the validation text under it. Label, typed text, password
// dots and hint all start at the layout's start edge (the right in right to
// left); give it the column's width.
Column {
    id: field

    property string label
    property string hint
    property string icon
    property string error
    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias input: input
    property Component trailing: null

    signal accepted()

    readonly property real _s: ResponsiveContext.scale

    spacing: 6 * _s

    VelkText {
        objectName: "fieldLabel"
        text: field.label
        color: AppTheme.fieldLabel
        font.pixelSize: ResponsiveContext.textSize(13)
        font.weight: Font.DemiBold
    }
    Rectangle {
        width: parent.width
        height: 52 * field._s
        radius: AppTheme.fieldRadius * field._s
        color: AppTheme.fieldFill
        border.color: field.error.length > 0 ? AppTheme.fieldErrorBorder : input.activeFocus ? AppColors.primary : AppTheme.fieldBorder
        border.width: input.activeFocus ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth

        VelkIcon {
            id: lead
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 14 * field._s
            name: field.icon
            color: AppTheme.secondaryText
            size: ResponsiveContext.f(20)
        }
        TextField {
            id: input
            objectName: "fieldInput"
            anchors.left: lead.right
            anchors.right: tail.left
            anchors.leftMargin: 8 * field._s
            anchors.rightMargin: 8 * field._s
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: field.hint
            // Typed text, password dots and the hint all start at the
            // layout's start edge, whatever the text's own direction.
            horizontalAlignment: TextInput.AlignLeft
            font.pixelSize: ResponsiveContext.textSize(14)
            background: null
            selectByMouse: true
            onAccepted: field.accepted()
        }
        FocusFrame {
            shown: input.activeFocus
            radius: AppTheme.fieldRadius * field._s
        }
        Loader {
            id: tail
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 8 * field._s
            width: field.trailing ? implicitWidth : 0
            sourceComponent: field.trailing
        }
    }
    VelkText {
        objectName: "fieldError"
        visible: field.error.length > 0
        width: parent.width
        wrapMode: Text.WordWrap
        text: field.error
        color: AppTheme.danger
        font.pixelSize: ResponsiveContext.textSize(12)
    }
}
