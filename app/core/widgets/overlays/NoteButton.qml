pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The note beside a line being entered (a grade, a student's status): a
// filled note in the brand colour when there is one, an outlined add-note
// in grey when not. A tap opens the note dialog titled `dialogTitle` with
// `hint` and, when `maxLength` is above 0, at most that many characters; a
// confirmed note, also an empty one, goes to `action`; leaving the dialog
// calls nothing.
Item {
    id: button

    property string note
    property string dialogTitle
    property string hint
    property int maxLength: 0
    property real iconSize: 22
    property var action: null

    readonly property bool hasNote: note.length > 0

    function open(): void {
        Dialogs.askNote(button.dialogTitle, button.hint, button.note, button.maxLength).then(outcome => {
            if (outcome.hasResult && typeof button.action === "function")
                button.action(outcome.value)
        })
    }

    implicitWidth: 34 * ResponsiveContext.scale
    implicitHeight: 34 * ResponsiveContext.scale
    Accessible.role: Accessible.Button
    Accessible.name: "نظر"

    Rectangle {
        anchors.fill: parent
        radius: 10 * ResponsiveContext.scale
        color: tap.pressed ? AppTheme.hairline : "transparent"
    }
    VelkIcon {
        objectName: "noteIcon"
        anchors.centerIn: parent
        name: button.hasNote ? "note" : "note_add"
        size: ResponsiveContext.f(button.iconSize)
        color: button.hasNote ? AppColors.primary : AppTheme.muted
        fillColor: button.hasNote ? AppColors.withAlpha(AppColors.primary, 0.25) : "transparent"
    }
    TapArea {
        id: tap
        name: "نظر"
        onActivated: button.open()
    }
}
