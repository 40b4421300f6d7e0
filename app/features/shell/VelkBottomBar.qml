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
        // Made from the right, so that Tab reads them right to left as the
        // page above does; item 0 still ends at the left.
        layoutDirection: Qt.RightToLeft

        Repeater {
            model: ShellDisplay.count

            delegate: Item {
                id: barItem

                // The delegate's place from the right; `tab` is the tab it shows.
                required property int index
                readonly property int tab: ShellDisplay.count - 1 - barItem.index
                readonly property bool selected: barItem.tab === bar.selectedIndex
                property color tint: barItem.selected ? AppTheme.textOnBrand : AppTheme.muted

                objectName: "barItem" + barItem.tab
                width: items.width / ShellDisplay.count
                height: items.height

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
                        name: ShellDisplay.icon(barItem.tab)
                        size: ResponsiveContext.f(22)
                        color: barItem.tint
                    }
                    VelkText {
                        id: label
                        objectName: "barLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: ShellDisplay.label(barItem.tab)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: barItem.tint
                        font.pixelSize: ResponsiveContext.textSize(11)
                        font.weight: barItem.selected ? Font.Bold : Font.Medium
                    }
                }

                TapArea {
                    objectName: "barTap"
                    name: label.text
                    frameRadius: 16 * bar._s
                    onActivated: bar.tapped(barItem.tab)
                }
            }
        }
    }
}
