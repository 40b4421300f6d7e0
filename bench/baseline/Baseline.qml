pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// One Persian label, one text field and one button in the client's window
// size, locale and direction.
ApplicationWindow {
    id: root

    // Set by the web variant: the part that starts the web engine.
    property string webPart
    property string webViewUrl

    width: 1100
    height: 760
    visible: false
    color: "white"
    locale: Qt.locale("fa_IR")
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.centerIn: parent
        width: 320
        spacing: 16

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "ورود به سامانه"
            font.pixelSize: 22
        }
        TextField {
            width: parent.width
            placeholderText: "نام کاربری"
        }
        Button {
            width: parent.width
            text: "ورود"
        }
    }

    Loader {
        anchors.fill: parent
        active: root.webPart.length > 0
        source: root.webPart
        onLoaded: item.url = root.webViewUrl
    }
}
