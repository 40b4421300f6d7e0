pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// A message's picture (tap: full screen) or its video tile (tap: the video
// page); nothing for other messages.
Item {
    id: media

    required property systemMessage message

    readonly property real _s: ResponsiveContext.scale
    readonly property url _imagePage: "qrc:/Velk/Core/core/widgets/media/ImageViewerPage.qml"
    readonly property url _videoPage: Qt.resolvedUrl("SystemMessageVideoPage.qml")

    implicitHeight: message.isImage ? imageBox.height : message.isVideo ? videoTile.height : 0
    height: implicitHeight

    Item {
        id: imageBox
        objectName: "messageImage"
        visible: media.message.isImage
        width: parent.width
        // Full width, fitted whole, between 120 and 320 high.
        height: Math.max(120 * media._s, Math.min(320 * media._s,
                picture.ready && picture.naturalSize.width > 0 ? width * picture.naturalSize.height / picture.naturalSize.width : 180 * media._s))

        NetworkImage {
            id: picture
            anchors.fill: parent
            source: media.message.isImage ? media.message.link : ""
            spinner: true
            radius: 14 * media._s
        }
        TapArea {
            onActivated: Navigation.push(media._imagePage, { source: media.message.link, title: media.message.title })
        }
    }

    Rectangle {
        id: videoTile
        objectName: "messageVideoTile"
        visible: media.message.isVideo
        width: parent.width
        height: 180 * media._s
        radius: 14 * media._s
        color: AppTheme.mediaTile

        Rectangle {
            anchors.centerIn: parent
            width: 58 * media._s
            height: width
            radius: width / 2
            color: AppColors.primary
            VelkIcon {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 2 * media._s
                name: "play"
                size: 26 * media._s
                color: AppTheme.textOnBrand
            }
        }
        VelkText {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: 12 * media._s
            text: "پخش آنلاین ویدیو"
            color: AppTheme.textOnBrand
            font.pixelSize: ResponsiveContext.textSize(12)
            font.weight: Font.DemiBold
        }
        TapArea {
            onActivated: Navigation.push(media._videoPage, { source: media.message.link, title: media.message.title })
        }
    }
}
