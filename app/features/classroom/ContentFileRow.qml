pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Classroom

// A content's file as a row: the kind's box, the file's name in bold and,
// under it, the extension and the size ("PDF • 2.1 MB"). It does not act.
Rectangle {
    id: row
    objectName: "contentFileRow"

    required property classContent content

    readonly property real _s: ResponsiveContext.scale
    readonly property iconBoxLook _style: ContentTexts.kindStyle(row.content, AppColors.primary)

    implicitHeight: layout.implicitHeight + 24 * _s
    radius: 14 * _s
    color: AppTheme.lightBox
    border.color: AppTheme.hairline
    border.width: 1

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 12 * row._s
        spacing: 12 * row._s

        Rectangle {
            Layout.preferredWidth: 40 * row._s
            Layout.preferredHeight: 40 * row._s
            radius: 12 * row._s
            color: row._style.background
            VelkIcon {
                anchors.centerIn: parent
                name: row._style.icon
                size: ResponsiveContext.f(20)
                color: row._style.foreground
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 3 * row._s
            VelkText {
                objectName: "fileName"
                width: parent.width
                text: row.content.fileName
                maximumLineCount: 1
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(13)
                font.weight: Font.Bold
            }
            VelkText {
                objectName: "fileDetails"
                width: parent.width
                text: ContentTexts.fileDetails(row.content)
                maximumLineCount: 1
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
        }
    }
}
