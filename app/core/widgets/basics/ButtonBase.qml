pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// The base of the kit's buttons on the standard control: Tab and Shift+Tab
// reach it, Space, Enter and Return click it, and keyboard focus draws the
// kit's FocusFrame (`frameRadius`, the button's own corner radius). Pages
// use it (or OutlinedButton, TextButton) instead of a bare Button.
Button {
    id: button

    property real frameRadius: AppTheme.buttonRadius

    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    FocusFrame {
        shown: button.visualFocus
        radius: button.frameRadius
    }
}
