pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core

// The time-of-day picker's sheet (opened by Pickers.pickTime): hour and
// minute wheels from the start edge, the time as "HH:mm", and "تأیید",
// which closes it with { hour, minute }. Leaving it otherwise returns nothing.
SheetPanel {
    id: sheet

    property int hour: 0
    property int minute: 0
    readonly property real itemHeight: 46 * _s
    readonly property alias timeState: time

    objectName: "timePickerSheet"

    TimePickerState {
        id: time
        objectName: "timeState"
        hour: sheet.hour
        minute: sheet.minute
    }

    Component.onCompleted: Qt.callLater(() => hourWheel.forceActiveFocus())
    // KeyNavigation follows the mirrored layout: "right" is the key towards the end edge, the left arrow here.

    Column {
        width: parent.width
        spacing: 12 * sheet._s

        RowLayout {
            width: parent.width
            TextButton {
                objectName: "cancelButton"
                label: "انصراف"
                textColor: AppTheme.secondaryText
                onClicked: Navigation.dismiss(sheet)
            }
            VelkText {
                Layout.fillWidth: true
                text: "انتخاب ساعت"
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(16)
                font.weight: Font.ExtraBold
            }
            TextButton {
                objectName: "confirmButton"
                label: "تأیید"
                onClicked: Navigation.finish(sheet, { hour: time.hour, minute: time.minute })
            }
        }

        Rectangle {
            width: parent.width
            height: preview.implicitHeight + 20 * sheet._s
            radius: 14 * sheet._s
            color: AppColors.towardWhite(AppColors.primary, 0.92)
            VelkText {
                id: preview
                objectName: "preview"
                anchors.centerIn: parent
                text: time.preview
                color: AppColors.primary
                font.pixelSize: ResponsiveContext.textSize(20)
                font.weight: Font.Bold
            }
        }

        Row {
            width: parent.width
            Repeater {
                model: ["ساعت", "دقیقه"]
                delegate: VelkText {
                    required property string modelData
                    width: wheels.width / 2
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(12)
                    font.weight: Font.Bold
                }
            }
        }

        Item {
            id: wheels
            width: parent.width
            height: 3 * sheet.itemHeight

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: sheet.itemHeight
                radius: 14 * sheet._s
                color: AppColors.withAlpha(AppColors.primary, 0.08)
                border.color: AppColors.withAlpha(AppColors.primary, 0.18)
                border.width: 1
            }

            Row {
                anchors.fill: parent
                WheelColumn {
                    id: hourWheel
                    objectName: "hourWheel"
                    width: wheels.width / 2
                    itemHeight: sheet.itemHeight
                    model: 24
                    initialIndex: sheet.hour
                    labelOf: index => time.label(index)
                    onPicked: index => time.hour = index
                    KeyNavigation.right: minuteWheel
                }
                WheelColumn {
                    id: minuteWheel
                    objectName: "minuteWheel"
                    width: wheels.width / 2
                    itemHeight: sheet.itemHeight
                    model: 60
                    initialIndex: sheet.minute
                    labelOf: index => time.label(index)
                    onPicked: index => time.minute = index
                    KeyNavigation.left: hourWheel
                }
            }
        }

        BrandButton {
            objectName: "submitButton"
            width: parent.width
            buttonHeight: 52
            label: "ثبت ساعت"
            action: () => Navigation.finish(sheet, { hour: time.hour, minute: time.minute })
        }
    }
}
