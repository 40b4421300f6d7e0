pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Shell

// The shell's bottom bar: five equal items over the content's width, item 0
// at the left in every text direction, each an icon above a one-line label. The selected one is
// filled with the brand gradient and drawn in white, the others muted; the
// change of selection fades over 220 ms.
Item {
    id: bar

    property int selectedIndex: 0

    signal tapped(int index)

    readonly property real _s: ResponsiveContext.scale

    implicitWidth: 390 * _s
    implicitHeight: 64 * _s

    // The order of the items is the tabs' order, not a reading order.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: AppTheme.surface
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: AppTheme.dividerThickness
        color: AppTheme.divider
    }

    // The items keep to the content's width (a wide window centres them
    // under the page's column instead of spreading them over the screen).
    Row {
        id: items
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 6 * bar._s
        anchors.bottomMargin: 6 * bar._s
        width: Math.min(bar.width - 12 * bar._s, ResponsiveContext.maxContentWidth)

        Repeater {
            model: ShellDisplay.count

            delegate: Item {
                id: barItem

                required property int index
                readonly property bool selected: barItem.index === bar.selectedIndex
                property color tint: barItem.selected ? AppTheme.textOnBrand : AppTheme.muted

                objectName: "barItem" + barItem.index
                width: items.width / ShellDisplay.count
                height: items.height

                Accessible.role: Accessible.Button
                Accessible.name: label.text
                Accessible.checked: barItem.selected

                Behavior on tint {
                    ColorAnimation { duration: 220; easing.type: Easing.OutCubic }
                }

                RoundedBox {
                    objectName: "selectionFill"
                    anchors.fill: parent
                    anchors.leftMargin: 3 * bar._s
                    anchors.rightMargin: 3 * bar._s
                    radius: 16 * bar._s
                    gradientColors: AppColors.brandGradient
                    gradientStart: AppColors.brandGradientStart
                    gradientEnd: AppColors.brandGradientEnd
                    opacity: barItem.selected ? 1 : 0
                    visible: opacity > 0

                    Behavior on opacity {
                        NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
                    }
                }

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 10 * bar._s
                    spacing: 3 * bar._s

                    VelkIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: ShellDisplay.icon(barItem.index)
                        size: ResponsiveContext.f(22)
                        color: barItem.tint
                    }
                    VelkText {
                        id: label
                        objectName: "barLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: ShellDisplay.label(barItem.index)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: barItem.tint
                        font.pixelSize: ResponsiveContext.textSize(11)
                        font.weight: barItem.selected ? Font.Bold : Font.Medium
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.tapped(barItem.index)
                }
            }
        }
    }
}
