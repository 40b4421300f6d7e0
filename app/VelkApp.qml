import QtQuick
import QtQuick.Window

Window {
    id: root
    width: 1100
    height: 760
    color: "white"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Text {
        anchors.centerIn: parent
        text: root.title
        font.family: "Vazirmatn"
        font.pixelSize: 28
        font.weight: Font.Bold
        color: "#15192E"
    }
}
