pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The contents of a classroom page, one card each in the server's order,
// 12 apart. `deleteAction` (a function of the content), when given, is
// offered on the contents the server lets this user delete; the card asks
// before it runs.
Column {
    id: list
    objectName: "contentList"

    property var items: []
    property bool showCourse: false
    property var deleteAction: null
    // The ids whose deletion runs: their delete control waits.
    property var deletingIds: []

    readonly property real _s: ResponsiveContext.scale

    spacing: 12 * _s

    Repeater {
        model: list.items
        delegate: VelkCard {
            id: card
            objectName: "contentCard"
            required property classContent modelData
            readonly property bool deletable: typeof list.deleteAction === "function" && modelData.canDelete
            width: list.width

            Column {
                width: parent.width
                spacing: 8 * list._s
                Item {
                    width: parent.width
                    height: Math.max(title.implicitHeight, deleteButton.height)
                    VelkText {
                        id: title
                        objectName: "contentTitle"
                        anchors.left: parent.left
                        anchors.right: deleteButton.visible ? deleteButton.left : parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: list.showCourse && card.modelData.darsName.length > 0 ? card.modelData.darsName
                            : card.modelData.fileName.length > 0 ? card.modelData.fileName : "محتوای درس"
                        maximumLineCount: 1
                        color: AppTheme.ink
                        font.pixelSize: ResponsiveContext.textSize(14.5)
                        font.weight: Font.Bold
                    }
                    TextButton {
                        id: deleteButton
                        objectName: "contentDelete"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.deletable
                        enabled: list.deletingIds.indexOf(card.modelData.id) < 0
                        label: "حذف"
                        textColor: AppTheme.danger
                        onClicked: Dialogs.confirm("حذف محتوا", "این محتوا برای همه دانش\u200cآموزان حذف می\u200cشود. ادامه می\u200cدهید؟", "حذف", true).then(outcome => {
                            if (outcome.hasResult && outcome.value === true)
                                list.deleteAction(card.modelData) // qmllint disable type
                        })
                    }
                }
                VelkText {
                    objectName: "contentText"
                    width: parent.width
                    visible: card.modelData.text.trim().length > 0
                    text: card.modelData.text.trim()
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(13.5)
                }
            }
        }
    }
}
