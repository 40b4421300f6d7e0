pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// A time of day as the user reads it ("09:05"), beside a JalaliDateField
// in the same look; a tap opens the time picker on it. The owner keeps the
// time: `changedAction` is called with the picked hour and minute, and
// nothing is called when the picker is left without a choice.
Item {
    id: field

    property int hour: 0
    property int minute: 0
    property var changedAction: null
    property string label: "ساعت"
    property string icon: "schedule"

    readonly property real _s: ResponsiveContext.scale

    function pick(): void {
        Pickers.pickTime(field.hour, field.minute).then(outcome => {
            if (outcome.hasResult && typeof field.changedAction === "function")
                field.changedAction(outcome.value.hour, outcome.value.minute)
        })
    }

    implicitWidth: 200
    implicitHeight: row.implicitHeight + 26 * _s
    Accessible.role: Accessible.Button
    Accessible.name: field.label

    TimePickerState {
        id: shown
        hour: field.hour
        minute: field.minute
    }

    Rectangle {
        anchors.fill: parent
        radius: 14 * field._s
        color: tap.pressed ? AppTheme.hairline : AppTheme.fieldFill
        border.color: AppTheme.hairline
    }
    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12 * field._s
        anchors.rightMargin: 12 * field._s
        spacing: 10 * field._s
        VelkIcon {
            name: field.icon
            size: ResponsiveContext.f(20)
            color: AppColors.primary
        }
        Column {
            Layout.fillWidth: true
            spacing: 2 * field._s
            VelkText {
                text: field.label
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
            VelkText {
                objectName: "timeText"
                text: shown.shownText
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(14)
                font.weight: Font.Bold
            }
        }
    }
    TapArea {
        id: tap
        objectName: "timeFieldTap"
        onActivated: field.pick()
    }
}
