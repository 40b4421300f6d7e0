pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// A yes/no question for Navigation.showDialog: the cancel button answers
// false, the confirm button true (in danger red when `destructive`); a tap
// outside closes it without an answer.
DialogPanel {
    id: dialog

    property string cancelLabel: "انصراف"
    property string confirmLabel: "تأیید"
    property bool destructive: false

    // Buttons at the end of the row, cancel first.
    Row {
        anchors.right: parent.right
        spacing: 8

        ButtonBase {
            id: cancelButton
            objectName: "cancelButton"
            text: dialog.cancelLabel
            flat: true
            onClicked: Navigation.finish(dialog, false)
            contentItem: VelkText {
                text: cancelButton.text
                color: AppColors.primary
                font.pixelSize: ResponsiveContext.textSize(AppTheme.bodyMedium)
                font.weight: AppTheme.textButtonWeight
            }
        }
        ButtonBase {
            id: confirmButton
            objectName: "confirmButton"
            text: dialog.confirmLabel
            flat: true
            onClicked: Navigation.finish(dialog, true)
            contentItem: VelkText {
                text: confirmButton.text
                color: dialog.destructive ? AppTheme.danger : AppColors.primary
                font.pixelSize: ResponsiveContext.textSize(AppTheme.bodyMedium)
                font.weight: AppTheme.textButtonWeight
            }
        }
    }
}
