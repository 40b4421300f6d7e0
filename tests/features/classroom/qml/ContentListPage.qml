pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Classroom

// A plain list of content cards over the demo school's classroom, as the
// classroom pages lay them out: the student's contents (the course leading
// the title), or a teacher group's with a delete that only records what it
// was asked and holds the card's `deleting` until the test lets it go.
Rectangle {
    id: page

    property bool teacher: false
    property int gdid: 0
    property var deleted: []
    property int deletingId: -1

    readonly property var items: read.hasValue ? read.value.items : []

    Watch {
        id: read
        provider: page.teacher ? "teacherClassroomProvider" : "studentClassroomProvider"
        key: page.gdid
    }

    color: AppTheme.pageBackground

    Flickable {
        id: flick
        objectName: "contentFlick"
        anchors.fill: parent
        contentHeight: column.height + 32
        Column {
            id: column
            x: 16
            y: 16
            width: Math.min(flick.width - 32, 760)
            spacing: 12
            Repeater {
                model: page.items
                delegate: ContentCard {
                    required property classContent modelData
                    width: column.width
                    item: modelData
                    showCourse: !page.teacher
                    deleteAction: page.teacher && modelData.canDelete ? (c => {
                        page.deleted = page.deleted.concat([c.id])
                        page.deletingId = c.id
                    }) : null
                    deleting: page.deletingId === modelData.id
                }
            }
        }
    }
}
