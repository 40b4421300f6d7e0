pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// A button under a content's preview, 44 high: the primary one on the brand
// gradient in white, the other on the brand's light tint in the brand colour.
Item {
    id: button

    property string icon
    property string label
    property bool primary: false
    property var action: null

    readonly property real _s: ResponsiveContext.scale
    readonly property color _ink: primary ? AppTheme.textOnBrand : AppColors.primary

    implicitHeight: 44 * _s
    implicitWidth: row.implicitWidth + 32 * _s
    Accessible.name: label

    RoundedBox {
        anchors.fill: parent
        radius: 14 * button._s
        color: button.primary ? "transparent" : AppColors.towardWhite(AppColors.primary, 0.92)
        gradientColors: button.primary ? AppColors.brandGradient : []
        gradientStart: AppColors.brandGradientStart
        gradientEnd: AppColors.brandGradientEnd
    }
    Rectangle {
        anchors.fill: parent
        radius: 14 * button._s
        color: AppColors.withAlpha("black", 0.08)
        visible: area.pressed
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6 * button._s
        VelkIcon {
            name: button.icon
            size: ResponsiveContext.f(18)
            color: button._ink
            fillColor: button.icon === "play" ? button._ink : "transparent"
        }
        VelkText {
            objectName: "actionLabel"
            text: button.label
            color: button._ink
            font.pixelSize: ResponsiveContext.textSize(13.5)
            font.weight: Font.DemiBold
        }
    }

    TapArea {
        id: area
        name: button.label
        frameRadius: 14 * button._s
        enabled: typeof button.action === "function"
        // A callback in a var property: qmllint cannot know that it is a function.
        onActivated: button.action() // qmllint disable type
    }
}
