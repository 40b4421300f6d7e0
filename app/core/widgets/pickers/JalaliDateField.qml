pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// A Jalali date as the user reads it; a tap opens the date picker. The
// owner keeps the date: `changedAction` is called with the picked date, and
// in the compact form with undefined when the close control clears it.
// Nothing is called when the picker is left without a choice.
Item {
    id: field

    // A jalaliDate, or undefined when nothing is chosen.
    property var value
    property var changedAction: null
    property string label
    property string icon: "calendar_event"
    property bool compact: false
    // What the field says while it holds no date.
    property string emptyText: "انتخاب کنید"

    readonly property bool hasValue: value !== undefined && value !== null && value.valid === true
    readonly property real _s: ResponsiveContext.scale

    function pick(): void {
        Pickers.pickJalaliDate(field.value).then(outcome => {
            if (outcome.hasResult && typeof field.changedAction === "function")
                field.changedAction(outcome.value)
        })
    }

    function clear(): void {
        if (typeof field.changedAction === "function")
            // A callback in a var property: qmllint cannot know that it is a function.
            field.changedAction(undefined) // qmllint disable type
    }

    implicitWidth: 200
    // The compact form keeps room for its close control, so choosing or
    // clearing a date moves nothing.
    implicitHeight: Math.max(row.implicitHeight, compact ? 28 * _s : 0) + 2 * (compact ? 10 : 13) * _s
    Accessible.role: Accessible.Button
    Accessible.name: field.label

    Rectangle {
        anchors.fill: parent
        radius: 14 * field._s
        color: tap.pressed ? AppTheme.hairline : AppTheme.fieldFill
        border.color: AppTheme.hairline
        border.width: 1
    }

    TapArea {
        id: tap
        objectName: "dateFieldTap"
        onActivated: field.pick()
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
                width: parent.width
                visible: !field.compact
                text: field.label
                elide: Text.ElideRight
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
            VelkText {
                objectName: "dateText"
                width: parent.width
                text: field.hasValue ? JalaliUtils.toPersianDigits(JalaliUtils.formatLong(field.value)) : field.emptyText
                elide: Text.ElideRight
                color: field.hasValue ? AppTheme.ink : AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(14)
                font.weight: Font.Bold
            }
        }
        Item {
            objectName: "clearControl"
            visible: field.compact && field.hasValue
            implicitWidth: 28 * field._s
            implicitHeight: 28 * field._s
            Accessible.role: Accessible.Button
            Accessible.name: "پاک کردن تاریخ"
            VelkIcon {
                anchors.centerIn: parent
                name: "close"
                size: ResponsiveContext.f(16)
                color: AppTheme.muted
            }
            TapArea {
                name: "پاک کردن تاریخ"
                onActivated: field.clear()
            }
        }
    }
}
