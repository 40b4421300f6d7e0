pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The soft shadow under a rounded box, from one nine-patch picture that
// every box of the same radius and colour shares (KitImages.shadow): no
// layer and no effect per box. Fill the box with it, beneath the box.
BorderImage {
    id: shadow

    // The box's corner radius and the shadow's blur, in pixels.
    property real boxRadius: 20
    property real blur: 18
    property real verticalOffset: 6
    property color color: Qt.rgba(0, 0, 0, 0.1)

    readonly property int _border: KitImages.shadowBorder(boxRadius, blur)
    readonly property int _blur: Math.round(blur)

    // Only where the renderer draws effects, as the drop shadows were.
    visible: SceneEffects.shadows
    anchors.fill: parent
    anchors.leftMargin: -_blur
    anchors.rightMargin: -_blur
    anchors.topMargin: -_blur + verticalOffset
    anchors.bottomMargin: -_blur - verticalOffset
    source: visible ? KitImages.shadow(boxRadius, blur, color) : ""
    border.left: _border
    border.right: _border
    border.top: _border
    border.bottom: _border
    smooth: true
    cache: true
}
