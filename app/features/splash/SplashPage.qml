pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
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

    // Decoration: three faint circles that take no input. The default
    // renderer draws a round rectangle smooth and cheaply; the software one
    // would first paint each (half the window wide) into a picture of its
    // own, so there they are paths, which it paints smooth as they are.
    readonly property var _circles: [Qt.rect(-0.25, -0.12, 0.7, 0), Qt.rect(0.62, 0.18, 0.5, 0), Qt.rect(0.1, 0.78, 0.55, 0)]
    readonly property color _circleColor: Qt.rgba(1, 1, 1, 0.07)

    Repeater {
        model: SceneEffects.smoothingLayers ? page._circles : []
        delegate: Rectangle {
            required property rect modelData
            x: modelData.x * page.width
            y: modelData.y * page.height
            width: modelData.width * Math.min(page.width, page.height)
            height: width
            radius: width / 2
            color: page._circleColor
        }
    }
    Repeater {
        model: SceneEffects.smoothingLayers ? [] : page._circles
        delegate: Shape {
            id: circle
            required property rect modelData
            x: modelData.x * page.width
            y: modelData.y * page.height
            width: modelData.width * Math.min(page.width, page.height)
            height: width

            ShapePath {
                strokeColor: "transparent"
                fillColor: page._circleColor
                PathAngleArc {
                    centerX: circle.width / 2
                    centerY: circle.width / 2
                    radiusX: circle.width / 2
                    radiusY: circle.width / 2
                    sweepAngle: 360
                }
            }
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
            // Decoded as stored (256 px, twice the shown size); the sign-in
            // page shows the same decoded picture.
            source: AppBrand.splashLogo
            fillMode: Image.PreserveAspectFit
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
