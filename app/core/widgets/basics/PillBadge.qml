pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A small label on its colour at 12 % opacity, as wide as its text.
Item {
    id: badge

    property string text
    property color color: AppColors.primary
    // A size given by the caller is used as is.
    property real fontSize: ResponsiveContext.textSize(11.5)
    property bool bold: false

    implicitWidth: label.implicitWidth + 20 * ResponsiveContext.scale
    implicitHeight: label.implicitHeight + 10 * ResponsiveContext.scale

    Rectangle {
        anchors.fill: parent
        radius: 10 * ResponsiveContext.scale
        color: AppColors.withAlpha(badge.color, 0.12)
    }

    VelkText {
        id: label
        anchors.centerIn: parent
        text: badge.text
        color: badge.color
        font.pixelSize: badge.fontSize
        font.weight: badge.bold ? Font.Bold : Font.Medium
    }
}
