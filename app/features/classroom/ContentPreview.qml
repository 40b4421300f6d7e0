// Not bound: the kind's piece is made by a Loader, and a bound component
// refuses to be made there.
// qmllint disable unqualified
import QtQuick
import Velk.Core
import Velk.Features.Classroom

// What a content shows of its file: the picture (190 high, cropped to fill,
// the sheen while it loads, the broken state when it fails), the dark video
// panel with its play button and file name, or the file row. The picture
// and the panel open the content when tapped; the row does not. Only the
// kind's own piece is made.
Item {
    id: preview
    objectName: "contentPreview"

    required property classContent content
    property var openAction: null

    readonly property real _s: ResponsiveContext.scale
    readonly property int kind: ContentTexts.previewKind(preview.content)

    implicitHeight: loader.implicitHeight

    function open(): void {
        if (typeof preview.openAction === "function")
            // A callback in a var property: qmllint cannot know that it is a function.
            preview.openAction() // qmllint disable type
    }

    Loader {
        id: loader
        width: parent.width
        sourceComponent: preview.kind === ContentPreviewKind.Picture ? picture
                       : preview.kind === ContentPreviewKind.VideoPanel ? videoPanel
                       : preview.kind === ContentPreviewKind.FileRow ? fileRow : null
    }

    Component {
        id: picture
        Item {
            objectName: "contentPicture"
            readonly property NetworkImage image: pictureImage
            implicitHeight: 190 * preview._s
            // The corners are rounded by a frame in the card's white over
            // them, clipped to the box: no layer per card.
            clip: true
            NetworkImage {
                id: pictureImage
                anchors.fill: parent
                source: preview.content.url
                fillMode: Image.PreserveAspectCrop
                radius: 14 * preview._s
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -14 * preview._s
                radius: 28 * preview._s
                color: "transparent"
                border.color: AppTheme.surface
                border.width: 14 * preview._s
            }
            TapArea {
                name: "نمایش تصویر"
                frameOutset: 0
                onActivated: preview.open()
            }
        }
    }

    Component {
        id: videoPanel
        RoundedBox {
            objectName: "contentVideoPanel"
            implicitHeight: 150 * preview._s
            radius: 14 * preview._s
            gradientColors: [AppTheme.videoPanelTop, AppTheme.videoPanelBottom]
            gradientStart: Qt.point(1, 0)
            gradientEnd: Qt.point(0, 1)

            Column {
                anchors.centerIn: parent
                width: parent.width - 32 * preview._s
                spacing: 10 * preview._s
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56 * preview._s
                    height: width
                    radius: width / 2
                    color: AppColors.withAlpha("white", 0.18)
                    border.color: AppColors.withAlpha("white", 0.35)
                    border.width: 1
                    VelkIcon {
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: 2 * preview._s
                        name: "play"
                        size: ResponsiveContext.f(26)
                        color: "white"
                        fillColor: "white"
                    }
                }
                VelkText {
                    objectName: "videoFileName"
                    width: parent.width
                    text: preview.content.fileName
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                    color: AppColors.withAlpha("white", 0.7)
                    font.pixelSize: ResponsiveContext.textSize(12)
                }
            }
            TapArea {
                name: "پخش"
                frameOutset: 0
                onActivated: preview.open()
            }
        }
    }

    Component {
        id: fileRow
        ContentFileRow {
            content: preview.content
        }
    }
}
