pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Classroom

// The contents of a classroom page, one ContentCard each in the server's
// order, 12 apart. `deleteAction` (a function of the content), when given,
// is offered on the contents the server lets this user delete; the card
// asks before it runs.
Column {
    id: list
    objectName: "contentList"

    property var items: []
    property bool showCourse: false
    property var deleteAction: null
    // The ids whose deletion runs: their delete control waits.
    property var deletingIds: []

    spacing: 12 * ResponsiveContext.scale

    Repeater {
        model: list.items
        delegate: ContentCard {
            required property classContent modelData
            width: list.width
            item: modelData
            showCourse: list.showCourse
            deleteAction: typeof list.deleteAction === "function" && modelData.canDelete ? list.deleteAction : null
            deleting: list.deletingIds.indexOf(modelData.id) >= 0
        }
    }
}
