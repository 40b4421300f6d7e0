pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A secondary action: a white box with a light border and a bold label.
ButtonBase {
    id: button
    property string label
    property color textColor: AppTheme.ink
    text: label
    implicitHeight: AppTheme.outlinedButtonHeight * ResponsiveContext.scale
    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: button.down ? AppTheme.fieldFill : "white"
        border.color: AppTheme.outlinedButtonBorder
        border.width: 1
    }
    contentItem: VelkText {
        text: button.label
        color: button.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ResponsiveContext.textSize(14.5)
        font.weight: AppTheme.buttonWeight
    }
}
