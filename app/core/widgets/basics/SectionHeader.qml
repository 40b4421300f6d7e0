pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// A section title with an optional icon and an optional action at the end;
// the action shows only when both its label and its callback are given.
Item {
    id: header

    property string title
    property string actionLabel
    property var action: null
    property string icon

    readonly property bool hasAction: actionLabel.length > 0 && typeof action === "function"

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 12 * ResponsiveContext.scale

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        VelkIcon {
            visible: header.icon.length > 0
            name: header.icon
            size: 20
            color: AppColors.primary
            Layout.rightMargin: 8 * ResponsiveContext.scale
            LayoutMirroring.enabled: false
        }

        VelkText {
            objectName: "sectionTitle"
            Layout.fillWidth: true
            text: header.title
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(15.5)
            font.weight: Font.ExtraBold
            elide: Text.ElideRight
        }

        Item {
            id: actionGroup
            objectName: "sectionAction"
            visible: header.hasAction
            implicitWidth: actionRow.implicitWidth
            implicitHeight: actionRow.implicitHeight

            Row {
                id: actionRow
                spacing: 2
                VelkText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.actionLabel
                    color: AppColors.primary
                    font.pixelSize: ResponsiveContext.textSize(12.5)
                    font.weight: Font.DemiBold
                }
                VelkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_left"
                    size: 18
                    color: AppColors.primary
                }
            }

            TapArea {
                anchors.margins: -6
                enabled: header.hasAction
                // A callback in a var property: qmllint cannot know that it is a function.
                onActivated: header.action() // qmllint disable type
            }
        }
    }
}
