pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Account

// The profile card: "مشخصات کاربری" and one line per known value, the grey
// label at the start edge and the value in bold at the end edge; several
// mobile numbers stand one under another.
VelkCard {
    id: card
    objectName: "infoCard"

    property var lines: []

    readonly property real _s: ResponsiveContext.scale

    Column {
        width: parent.width
        spacing: 12 * card._s

        SectionHeader {
            width: parent.width
            title: "مشخصات کاربری"
            icon: "person"
        }

        Repeater {
            model: card.lines
            delegate: Item {
                id: line
                objectName: "infoLine"
                required property infoLine modelData
                readonly property string label: modelData.label
                width: parent.width
                implicitHeight: Math.max(labelRow.implicitHeight, valueColumn.implicitHeight)
                height: implicitHeight

                Row {
                    id: labelRow
                    anchors.left: parent.left
                    anchors.top: line.modelData.stacked ? parent.top : undefined
                    anchors.verticalCenter: line.modelData.stacked ? undefined : parent.verticalCenter
                    spacing: 8 * card._s
                    VelkIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: line.modelData.icon
                        color: AppTheme.secondaryText
                        size: ResponsiveContext.f(18)
                    }
                    VelkText {
                        id: labelText
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.label
                        color: AppTheme.secondaryText
                        font.pixelSize: ResponsiveContext.textSize(13)
                    }
                }
                Column {
                    id: valueColumn
                    anchors.right: parent.right
                    anchors.top: line.modelData.stacked ? parent.top : undefined
                    anchors.verticalCenter: line.modelData.stacked ? undefined : parent.verticalCenter
                    width: Math.max(0, parent.width - labelRow.implicitWidth - 16 * card._s)
                    spacing: 4 * card._s
                    Repeater {
                        model: line.modelData.values
                        delegate: VelkText {
                            objectName: "infoValue"
                            required property string modelData
                            width: valueColumn.width
                            // The end edge: the left in right to left.
                            horizontalAlignment: Text.AlignRight
                            text: modelData
                            color: AppTheme.ink
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            maximumLineCount: 2
                            font.pixelSize: ResponsiveContext.textSize(13.5)
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }
    }
}
