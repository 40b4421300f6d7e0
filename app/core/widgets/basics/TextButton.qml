pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A flat button of one bold label.
ButtonBase {
    id: button
    property string label
    property color textColor: AppColors.primary
    text: label
    flat: true
    padding: 8 * ResponsiveContext.scale
    frameRadius: 10
    background: Rectangle {
        radius: 10
        color: button.down ? AppColors.withAlpha("black", 0.06) : "transparent"
    }
    contentItem: VelkText {
        text: button.label
        color: button.enabled ? button.textColor : AppTheme.muted
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ResponsiveContext.textSize(AppTheme.bodyMedium)
        font.weight: AppTheme.textButtonWeight
    }
}
