pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core

// The date picker's sheet (opened by Pickers.pickJalaliDate): day, month
// and year wheels from the start edge, a live preview, and the buttons that
// close it with a date. Leaving it any other way returns nothing.
SheetPanel {
    id: sheet

    // A jalaliDate, or undefined for today.
    property var start
    readonly property real itemHeight: 46 * _s
    readonly property color brandTint: AppColors.towardWhite(AppColors.primary, 0.92)
    readonly property string dayKey: "day-" + picker.year + "-" + picker.month + "-" + picker.daysInMonth
    readonly property alias pickerState: picker

    objectName: "jalaliPickerSheet"

    JalaliPickerState {
        id: picker
        start: sheet.start
    }

    readonly property Item dayWheel: dayRepeater.count > 0 ? dayRepeater.itemAt(0) : null

    Component.onCompleted: {
        Qt.callLater(() => {
            if (sheet.dayWheel)
                sheet.dayWheel.forceActiveFocus()
        })
    }

    Connections {
        target: picker
        // The day may have been pulled into a shorter month: move the wheel after this frame.
        function onChanged(): void {
            Qt.callLater(() => {
                if (sheet.dayWheel)
                    sheet.dayWheel.place(picker.dayIndex)
            })
        }
    }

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
                text: "انتخاب تاریخ"
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(16)
                font.weight: Font.ExtraBold
            }
            TextButton {
                objectName: "confirmButton"
                label: "تأیید"
                textColor: AppColors.primary
                onClicked: Navigation.finish(sheet, picker.selected)
            }
        }

        Rectangle {
            width: parent.width
            height: previewText.implicitHeight + 20 * sheet._s
            radius: 14 * sheet._s
            color: sheet.brandTint
            VelkText {
                id: previewText
                objectName: "preview"
                anchors.centerIn: parent
                text: picker.preview
                color: AppColors.primary
                font.pixelSize: ResponsiveContext.textSize(17)
                font.weight: Font.Bold
            }
        }

        Row {
            id: captions
            width: parent.width
            Repeater {
                model: [{ text: "روز", share: 2 }, { text: "ماه", share: 3 }, { text: "سال", share: 2 }]
                delegate: VelkText {
                    required property var modelData
                    width: wheels.unit * modelData.share
                    text: modelData.text
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(12)
                    font.weight: Font.Bold
                }
            }
        }

        Item {
            id: wheels
            readonly property real unit: width / 7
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
                // Keyed by the month's length: a new length builds a new wheel on the corrected day.
                Repeater {
                    id: dayRepeater
                    model: [sheet.dayKey]
                    delegate: WheelColumn {
                        required property string modelData
                        objectName: "dayWheel"
                        width: wheels.unit * 2
                        height: 3 * sheet.itemHeight
                        itemHeight: sheet.itemHeight
                        model: picker.daysInMonth
                        initialIndex: picker.dayIndex
                        labelOf: index => picker.dayLabel(index)
                        onPicked: index => picker.setDayIndex(index)
                        KeyNavigation.right: monthWheel
                    }
                }
                WheelColumn {
                    id: monthWheel
                    objectName: "monthWheel"
                    width: wheels.unit * 3
                    itemHeight: sheet.itemHeight
                    model: 12
                    initialIndex: picker.monthIndex
                    labelOf: index => picker.monthLabel(index)
                    onPicked: index => picker.setMonthIndex(index)
                    KeyNavigation.left: sheet.dayWheel
                    KeyNavigation.right: yearWheel
                }
                WheelColumn {
                    id: yearWheel
                    objectName: "yearWheel"
                    width: wheels.unit * 2
                    itemHeight: sheet.itemHeight
                    model: picker.years.length
                    initialIndex: picker.yearIndex
                    labelOf: index => picker.yearLabel(index)
                    onPicked: index => picker.setYearIndex(index)
                    KeyNavigation.left: monthWheel
                }
            }
        }

        Row {
            width: parent.width
            spacing: 10 * sheet._s
            OutlinedButton {
                objectName: "todayButton"
                width: (parent.width - parent.spacing) / 3
                label: "امروز"
                onClicked: Navigation.finish(sheet, picker.todayInWindow)
            }
            BrandButton {
                objectName: "submitButton"
                width: (parent.width - parent.spacing) * 2 / 3
                buttonHeight: 52
                label: "ثبت تاریخ"
                action: () => Navigation.finish(sheet, picker.selected)
            }
        }
    }
}
