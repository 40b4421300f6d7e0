pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The note beside a grade being entered or edited: a filled note in the
// brand colour when there is one, an outlined add-note in grey when not. A
// tap opens the note dialog (250 characters at most); a confirmed note,
// also an empty one, goes to `action`; leaving the dialog calls nothing.
Item {
    id: button

    property string note
    // The student's full name, in the dialog's title.
    property string title
    property var action: null

    readonly property bool hasNote: note.length > 0

    function open(): void {
        Navigation.showDialog(Qt.resolvedUrl("qrc:/Velk/Core/core/widgets/overlays/NoteDialog.qml"), {
            title: "نظر برای " + button.title,
            hint: "نظر دبیر (اختیاری)",
            note: button.note,
            maxLength: 250
        }).then(outcome => {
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
        size: ResponsiveContext.f(22)
        color: button.hasNote ? AppColors.primary : AppTheme.muted
        fillColor: button.hasNote ? Qt.rgba(AppColors.primary.r, AppColors.primary.g, AppColors.primary.b, 0.25) : "transparent"
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.open()
    }
}
