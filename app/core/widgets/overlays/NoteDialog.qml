pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// A note for Navigation.showDialog: three lines prefilled with `note`.
// "ثبت" closes it with the text trimmed at both ends (an empty text is a
// result too); "انصراف" and a tap outside close it without one. With a
// `maxLength` the field takes no more characters, typed or pasted, and
// shows its counter.
DialogPanel {
    id: dialog

    property string note
    property string hint
    property int maxLength: 0
    property string _accepted

    objectName: "noteDialog"

    Column {
        width: parent.width
        spacing: 6 * dialog._s

        ScrollView {
            width: parent.width
            // A focus scope of its own: the field inside takes the focus through it.
            focus: true
            height: noteField.font.pixelSize * 1.6 * 3 + noteField.topPadding + noteField.bottomPadding
            TextArea {
                id: noteField
                objectName: "noteField"
                text: dialog.note
                placeholderText: dialog.hint
                placeholderTextColor: AppTheme.fieldHint
                wrapMode: TextEdit.Wrap
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(14)
                padding: 12 * dialog._s
                focus: true
                Component.onCompleted: {
                    dialog._accepted = noteField.text
                    noteField.cursorPosition = noteField.length
                }
                onTextChanged: {
                    if (dialog.maxLength > 0) {
                        const held = TextRules.limit(dialog._accepted, noteField.text, dialog.maxLength)
                        if (held.text !== noteField.text) {
                            noteField.text = held.text
                            noteField.cursorPosition = held.cursor
                        }
                    }
                    dialog._accepted = noteField.text
                }
                background: Rectangle {
                    radius: AppTheme.fieldRadius
                    color: AppTheme.fieldFill
                    border.color: noteField.activeFocus ? AppColors.primary : AppTheme.fieldBorder
                    border.width: noteField.activeFocus ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
                }
            }
        }

        VelkText {
            objectName: "noteCounter"
            width: parent.width
            visible: dialog.maxLength > 0
            // The counter reads left to right: "12/250".
            text: TextRules.counter(noteField.text, dialog.maxLength)
            color: AppTheme.muted
            font.pixelSize: ResponsiveContext.textSize(11.5)
        }

        // At the end of the row, cancel first.
        Row {
            anchors.right: parent.right
            spacing: 8
            TextButton {
                objectName: "noteCancel"
                label: "انصراف"
                textColor: AppTheme.secondaryText
                onClicked: Navigation.dismiss(dialog)
            }
            TextButton {
                objectName: "noteConfirm"
                label: "ثبت"
                onClicked: Navigation.finish(dialog, TextRules.trimmed(noteField.text))
            }
        }
    }
}
