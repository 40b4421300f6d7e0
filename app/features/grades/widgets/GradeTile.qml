pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// One grade row: the grade as the server shows it, on a tint of its colour;
// the course or the category with the date; the teacher's note; the month.
// Texts start at the start edge (VelkText), so a line holding only a date
// stays on the right.
Item {
    id: tile

    required property gradeItem grade
    // Whether the course name leads the row (the report) or the category does (one course's page).
    property bool showCourse: true

    readonly property real _s: ResponsiveContext.scale
    readonly property color gradeColor: AppColors.byKey(tile.grade.color)

    implicitWidth: 320
    implicitHeight: row.implicitHeight + 20 * _s

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12 * tile._s

        Rectangle {
            objectName: "gradeBox"
            Layout.minimumWidth: 52 * tile._s
            Layout.preferredWidth: Math.max(52 * tile._s, display.implicitWidth + 16 * tile._s)
            Layout.preferredHeight: 44 * tile._s
            Layout.alignment: Qt.AlignTop
            radius: 14 * tile._s
            color: AppColors.withAlpha(tile.gradeColor, 0.12)

            VelkText {
                id: display
                objectName: "gradeDisplay"
                anchors.centerIn: parent
                text: tile.grade.display
                color: tile.gradeColor
                font.pixelSize: ResponsiveContext.textSize(15)
                font.weight: Font.ExtraBold
            }
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 3 * tile._s

            VelkText {
                objectName: "gradeTitle"
                width: parent.width
                text: GradeTexts.tileTitle(tile.grade, tile.showCourse)
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(13.5)
                font.weight: Font.Bold
            }
            VelkText {
                objectName: "gradeSubtitle"
                width: parent.width
                text: GradeTexts.tileSubtitle(tile.grade, tile.showCourse)
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.secondaryText
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
            VelkText {
                objectName: "gradeNote"
                width: parent.width
                visible: tile.grade.note.length > 0
                text: tile.grade.note
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
        }

        PillBadge {
            objectName: "gradeMonth"
            visible: tile.grade.monthName.length > 0
            Layout.alignment: Qt.AlignVCenter
            text: tile.grade.monthName
            color: AppTheme.muted
        }
    }
}
