pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Splash

// The brand's full-screen splash; it has no controls.
Item {
    id: page
    objectName: "splashPage"

    readonly property real _s: ResponsiveContext.scale

    RoundedBox {
        anchors.fill: parent
        radius: 0
        color: AppColors.primary
        gradientColors: [AppColors.primaryLight, AppColors.primary, AppColors.primaryDeep]
        gradientStart: Qt.point(0, 0)
        gradientEnd: Qt.point(1, 1)
    }

    // Decoration: three faint circles that take no input.
    Repeater {
        model: [Qt.rect(-0.25, -0.12, 0.7, 0), Qt.rect(0.62, 0.18, 0.5, 0), Qt.rect(0.1, 0.78, 0.55, 0)]
        delegate: Rectangle {
            required property rect modelData
            x: modelData.x * page.width
            y: modelData.y * page.height
            width: modelData.width * Math.min(page.width, page.height)
            height: width
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.07)
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48 * page._s, 420 * page._s)
        spacing: 12 * page._s

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120 * page._s
            height: width
            source: AppBrand.splashLogo
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width * 2
        }
        VelkText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppBrand.displayName
            color: "white"
            font.pixelSize: ResponsiveContext.textSize(26)
            font.weight: Font.Bold
        }
        VelkText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppBrand.tagline
            color: Qt.rgba(1, 1, 1, 0.86)
            font.pixelSize: ResponsiveContext.textSize(14)
        }
        Item {
            width: 1
            height: 12 * page._s
        }
        VelkSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            size: 28
        }
        VelkText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "لطفا صبر کنید..."
            color: "white"
            font.pixelSize: ResponsiveContext.textSize(13)
        }
    }
}
