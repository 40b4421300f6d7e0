pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A small label on its colour at 12 % opacity, as wide as its text up to
// `maximumWidth`; a longer text ends in an ellipsis inside the pill.
Item {
    id: badge

    property string text
    property color color: AppColors.primary
    // A size given by the caller is used as is.
    property real fontSize: ResponsiveContext.textSize(11.5)
    property bool bold: false
    property real maximumWidth: 220 * ResponsiveContext.scale

    readonly property real _padding: 20 * ResponsiveContext.scale
    readonly property bool truncated: label.truncated

    implicitWidth: Math.min(label.implicitWidth + _padding, maximumWidth)
    implicitHeight: label.implicitHeight + 10 * ResponsiveContext.scale

    Rectangle {
        anchors.fill: parent
        radius: 10 * ResponsiveContext.scale
        color: AppColors.withAlpha(badge.color, 0.12)
    }

    VelkText {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, Math.max(0, badge.width - badge._padding))
        text: badge.text
        color: badge.color
        font.pixelSize: badge.fontSize
        font.weight: badge.bold ? Font.Bold : Font.Medium
    }
}
