pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// Draws the application's one toast (Snack) over everything below it. The
// root window places it above the navigation stack, so the toast stands over
// every page, sheet and dialog and outlives the page that showed it. It takes
// no input: taps go to whatever lies under it.
Item {
    id: overlay

    // The bottom safe-area inset of the window (none on the desktop).
    property real bottomInset: 0
    // Qt 6.4's type information gives Qt.inputMethod as a plain QObject.
    readonly property real keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type

    property int _shownSerial: 0

    Connections {
        target: Snack
        function onChanged() {
            if (Snack.active && Snack.serial !== overlay._shownSerial) {
                overlay._shownSerial = Snack.serial
                entrance.restart()
            }
        }
    }

    Item {
        id: toast
        objectName: "velkSnack"
        visible: Snack.active
        x: 16
        width: overlay.width - 32
        height: row.implicitHeight + 26
        y: overlay.height - height - (overlay.keyboardInset > 0 ? overlay.keyboardInset + 10 : overlay.bottomInset + 16) + slide
        property real slide: 0
        readonly property string message: Snack.message
        readonly property bool error: Snack.error

        Rectangle {
            id: box
            anchors.fill: parent
            radius: 14
            color: Snack.error ? AppTheme.danger : AppTheme.toastDark
            layer.enabled: SceneEffects.shadows
            // By address: the effects' module loads only where it draws.
            layer.effect: SceneEffects.shadows ? Qt.createComponent("SnackShadow.qml") : null
        }

        Row {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 10

            VelkIcon {
                id: icon
                objectName: "snackIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: Snack.error ? "error_outline" : "check_circle"
                size: 20
                color: "white"
            }
            VelkText {
                objectName: "snackText"
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - icon.width - row.spacing
                text: Snack.message
                color: "white"
                wrapMode: Text.Wrap
                font.pixelSize: 13.5 * ResponsiveContext.textScale
            }
        }

        ParallelAnimation {
            id: entrance
            NumberAnimation {
                target: toast
                property: "opacity"
                from: 0
                to: 1
                duration: 220
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: toast
                property: "slide"
                from: toast.height * 0.3
                to: 0
                duration: 220
                easing.type: Easing.OutCubic
            }
        }
    }
}
