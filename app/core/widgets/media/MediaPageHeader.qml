pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core

// The header of the black media pages (image, video): the back control at
// the start and the title in white, on the page's black; with `download`
// a download control ("دانلود") at the end, usable whatever the page shows.
Item {
    id: header

    property string title
    property var download: null

    readonly property bool _hasDownload: typeof header.download === "function"

    readonly property real _s: ResponsiveContext.scale

    implicitHeight: 56 * _s
    implicitWidth: 320

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8 * header._s
        anchors.rightMargin: 8 * header._s
        spacing: 8 * header._s

        Rectangle {
            objectName: "mediaBack"
            Layout.preferredWidth: 40 * header._s
            Layout.preferredHeight: 40 * header._s
            radius: width / 2
            color: backArea.pressed ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.1)
            VelkIcon {
                anchors.centerIn: parent
                // Back points to the start, which is the right in right to left.
                name: "arrow_forward"
                size: 22 * header._s
                color: "white"
            }
            TapArea {
                id: backArea
                name: "بازگشت"
                onActivated: Navigation.back()
            }
        }

        VelkText {
            objectName: "mediaTitle"
            Layout.fillWidth: true
            text: header.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            color: "white"
            font.pixelSize: ResponsiveContext.textSize(16)
            font.weight: Font.DemiBold
        }

        Rectangle {
            objectName: "mediaDownload"
            visible: header._hasDownload
            Layout.preferredWidth: 40 * header._s
            Layout.preferredHeight: 40 * header._s
            radius: width / 2
            color: downloadArea.pressed ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.1)
            ToolTip.text: "دانلود"
            ToolTip.visible: downloadArea.containsMouse
            VelkIcon {
                anchors.centerIn: parent
                name: "download"
                size: 22 * header._s
                color: "white"
            }
            TapArea {
                id: downloadArea
                name: "دانلود"
                hoverEnabled: true
                // A callback in a var property: qmllint cannot know that it is a function.
                onActivated: header.download() // qmllint disable type
            }
        }
    }
}
