pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velk.Core

// A server-given picture through the client's picture loader (ServerImages):
// only http and https addresses load (NetworkImages.url), only raster
// pictures by their content, decoded at the size shown (`decodeSize`, the
// element's own by default); anything else counts as failed. While loading
// it shows the skeleton's sheen (or a spinner), on failure a grey area with
// a broken-image icon; a caller that draws its own failure sets
// `showBroken: false` and reads `failed`.
Item {
    id: root

    // The address as the server sent it.
    property string source
    property int fillMode: Image.PreserveAspectFit
    property bool spinner: false
    property bool showBroken: true
    property real radius: 0
    property color brokenColor: "#ECEEF4"
    // The size, in items' units, the picture is decoded for. A view that
    // scales its picture (zoom) gives a fixed one, so that scaling does not
    // decode it again.
    property size decodeSize: Qt.size(width, height)

    readonly property url url: NetworkImages.url(root.source)
    readonly property real _ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    readonly property bool ready: image.status === Image.Ready
    readonly property bool loading: image.status === Image.Loading || (image.status === Image.Null && root.url.toString() !== "")
    readonly property bool failed: image.status === Image.Error || root.url.toString() === ""
    readonly property size naturalSize: Qt.size(image.implicitWidth, image.implicitHeight)
    readonly property Image image: image

    readonly property real _s: ResponsiveContext.scale

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        objectName: "networkImage"
        anchors.fill: parent
        // Nothing is fetched before the element has its size.
        source: root.decodeSize.width > 0 && root.decodeSize.height > 0 ? NetworkImages.source(root.source) : ""
        sourceSize.width: Math.ceil(root.decodeSize.width * root._ratio)
        sourceSize.height: Math.ceil(root.decodeSize.height * root._ratio)
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        smooth: true
        clip: root.fillMode === Image.PreserveAspectCrop
        visible: root.ready
    }

    SkeletonBox {
        objectName: "imageSheen"
        anchors.fill: parent
        boxHeight: 0
        radius: root.radius / root._s
        visible: root.loading && !root.spinner
    }

    VelkSpinner {
        objectName: "imageSpinner"
        anchors.centerIn: parent
        size: 28 * root._s
        visible: root.loading && root.spinner
    }

    Rectangle {
        objectName: "imageBroken"
        anchors.fill: parent
        radius: root.radius
        color: root.brokenColor
        visible: root.failed && root.showBroken

        VelkIcon {
            anchors.centerIn: parent
            name: "broken_image"
            size: Math.min(40 * root._s, parent.height * 0.5)
            color: AppTheme.muted
        }
    }
}
