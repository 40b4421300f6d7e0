pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Grades

// Every grade of the report in a bottom sheet, up to 85 % of the window.
SheetPanel {
    id: sheet
    objectName: "allGradesSheet"

    property var grades: []

    title: "همه نمرات"
    icon: "history"
    maxHeightRatio: 0.85

    Column {
        id: gradeRows
        width: parent.width

        Repeater {
            model: sheet.grades
            delegate: Column {
                id: entry
                required property gradeItem modelData
                required property int index
                width: gradeRows.width

                Rectangle {
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: AppTheme.hairline
                }
                GradeTile {
                    width: parent.width
                    grade: entry.modelData
                    showCourse: true
                }
            }
        }
    }
}
