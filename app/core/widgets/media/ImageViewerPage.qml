pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// A server picture full screen on black: fitted whole, panned by dragging,
// zoomed between 0.8 and 5 times by the wheel, a pinch or a double click.
// The header shows `title`, or "تصویر" when it is empty, and a download
// control when the page is given `download`.
Rectangle {
    id: page
    objectName: "imageViewerPage"

    property string source
    property string title
    property var download: null

    readonly property real zoom: zoom.scale
    readonly property NetworkImage picture: picture

    readonly property real _s: ResponsiveContext.scale

    color: "black"

    ImageZoom {
        id: zoom
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MediaPageHeader {
            Layout.fillWidth: true
            title: page.title.length > 0 ? page.title : "تصویر"
            download: page.download
        }

        Flickable {
            id: flick
            objectName: "imageFlick"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width * zoom.scale
            contentHeight: height * zoom.scale
            // Smaller than the view (below 1×) the picture stays centred.
            leftMargin: Math.max(0, (width - contentWidth) / 2)
            topMargin: Math.max(0, (height - contentHeight) / 2)
            boundsBehavior: Flickable.StopAtBounds
            interactive: zoom.scale > 1

            function place(position: point): void {
                flick.contentX = Math.max(-flick.leftMargin, Math.min(position.x, flick.contentWidth - flick.width))
                flick.contentY = Math.max(-flick.topMargin, Math.min(position.y, flick.contentHeight - flick.height))
            }

            NetworkImage {
                id: picture
                width: flick.contentWidth
                height: flick.contentHeight
                source: page.source
                // Twice the view, whatever the zoom: zooming decodes nothing again.
                decodeSize: Qt.size(flick.width * 2, flick.height * 2)
                fillMode: Image.PreserveAspectFit
                spinner: true
                brokenColor: "transparent"
            }

            PinchArea {
                anchors.fill: parent
                onPinchUpdated: pinch => {
                    const centre = flick.mapFromItem(picture, pinch.center.x, pinch.center.y)
                    flick.place(zoom.zoomAt(pinch.scale / pinch.previousScale, centre, Qt.point(flick.contentX, flick.contentY)))
                }

                MouseArea {
                    id: zoomArea
                    objectName: "imageZoomArea"
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton
                    onDoubleClicked: mouse => {
                        const at = flick.mapFromItem(zoomArea, mouse.x, mouse.y)
                        flick.place(zoom.doubleClickAt(at, Qt.point(flick.contentX, flick.contentY)))
                    }
                    onWheel: wheel => {
                        const at = flick.mapFromItem(zoomArea, wheel.x, wheel.y)
                        flick.place(zoom.wheelAt(wheel.angleDelta.y, at, Qt.point(flick.contentX, flick.contentY)))
                    }
                }
            }
        }
    }
}
