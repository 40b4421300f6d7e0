pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// A teacher's overview of one group: every student with the average and
// its status and the grades as chips; a chip with a note shows the note,
// and a student's card opens that student's grades. The sheet is read
// again after a pull, a retry and every return from a student's grades.
Rectangle {
    id: page
    objectName: "classSheetPage"

    required property int gdid
    // The course, " • " and the class, as the grade entry passes them.
    property string title

    readonly property real _s: ResponsiveContext.scale
    readonly property alias controller: controller

    color: AppTheme.pageBackground

    ClassSheetController {
        id: controller
        state: AppState
        // A qint64 property, a type Qt 6.4's qmllint does not know.
        gdid: page.gdid // qmllint disable type
    }

    function openStudent(student: sheetStudent): void {
        if (!PageRegistry.has("studentGradesEditor"))
            return
        // Back on the sheet, the grades are read again, edited or not.
        Navigation.push(PageRegistry.page("studentGradesEditor"), {
            gdid: page.gdid,
            studentId: student.id,
            fullname: student.fullname
        }).then(() => controller.sheet.retry())
    }

    // One grade: its text on a tint of its colour, the date, and a note mark when it has a note.
    component GradeChip: Rectangle {
        id: chip
        required property sheetGrade grade
        readonly property real _s: ResponsiveContext.scale
        readonly property color tone: AppColors.byKey(chip.grade.color)
        required property bool opensNote
        objectName: "gradeChip"
        width: chipRow.implicitWidth + 16 * chip._s
        height: chipRow.implicitHeight + 10 * chip._s
        radius: 10 * chip._s
        color: AppColors.withAlpha(chip.tone, chipTap.pressed ? 0.2 : 0.1)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 5 * chip._s
            VelkText {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.grade.display
                color: chip.tone
                font.pixelSize: ResponsiveContext.textSize(13)
                font.weight: Font.Bold
            }
            VelkText {
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.grade.date.length > 0
                text: chip.grade.date
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(10.5)
            }
            VelkIcon {
                objectName: "chipNoteIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.opensNote
                name: "note"
                size: ResponsiveContext.f(14)
                color: AppColors.primary
            }
        }
        // Only a chip with a note takes a tap: it shows the note.
        TapArea {
            id: chipTap
            name: "نظر دبیر"
            enabled: chip.opensNote
            frameRadius: 10 * chip._s
            onActivated: Dialogs.inform("نظر دبیر", chip.grade.note, "بستن")
        }
    }

    // One student: number, name and average pill, the chips, and the link; the whole card opens the student.
    component SheetRow: VelkCard {
        id: sheetRow
        required property sheetStudent student
        required property int number
        // The page's controller, whose rules the row and its chips follow.
        required property ClassSheetController rules
        readonly property real _s: ResponsiveContext.scale
        // The rules are gone a moment before the row while the page closes.
        readonly property string averageText: sheetRow.rules ? sheetRow.rules.averageText(sheetRow.student.avg) : ""
        signal opened()
        objectName: "sheetRow"
        padding: 14 * sheetRow._s
        tapAction: () => sheetRow.opened()

        Column {
            width: parent.width
            spacing: 10 * sheetRow._s
            RowLayout {
                width: parent.width
                spacing: 10 * sheetRow._s
                Rectangle {
                    Layout.preferredWidth: 30 * sheetRow._s
                    Layout.preferredHeight: 30 * sheetRow._s
                    radius: 9 * sheetRow._s
                    color: AppColors.withAlpha(AppColors.primary, 0.1)
                    VelkText {
                        anchors.centerIn: parent
                        text: String(sheetRow.number)
                        color: AppColors.primary
                        font.pixelSize: ResponsiveContext.textSize(12.5)
                        font.weight: Font.Bold
                    }
                }
                VelkText {
                    objectName: "sheetName"
                    Layout.fillWidth: true
                    text: sheetRow.student.fullname
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14.5)
                    font.weight: Font.Bold
                }
                PillBadge {
                    objectName: "averagePill"
                    visible: sheetRow.averageText.length > 0
                    text: sheetRow.averageText
                    color: AppColors.byKey(sheetRow.student.status.color)
                    bold: true
                }
            }
            Flow {
                objectName: "gradeChips"
                width: parent.width
                visible: sheetRow.student.grades.length > 0
                spacing: 6 * sheetRow._s
                Repeater {
                    model: sheetRow.student.grades
                    delegate: GradeChip {
                        required property sheetGrade modelData
                        grade: modelData
                        opensNote: sheetRow.rules ? sheetRow.rules.chipOpensNote(modelData) : false
                    }
                }
            }
            VelkText {
                objectName: "noGrades"
                width: parent.width
                visible: sheetRow.student.grades.length === 0
                text: "نمره\u200cای ثبت نشده است"
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(12)
            }
            Row {
                spacing: 4 * sheetRow._s
                VelkIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "visibility"
                    size: ResponsiveContext.f(15)
                    color: AppColors.primary
                }
                VelkText {
                    objectName: "gradesLink"
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheetRow.rules ? sheetRow.rules.gradesLinkText(sheetRow.student.totalGrades, sheetRow.student.grades.length) : ""
                    color: AppColors.primary
                    font.pixelSize: ResponsiveContext.textSize(12)
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    BrandHeader {
        id: header
        width: parent.width
        title: "کاربرگ کلاس"
        subtitle: page.title
    }

    PullToRefresh {
        id: pull
        objectName: "sheetPull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // The sheet is pulled once it is in; a failure has its retry.
        read: controller.sheet.ready || controller.sheet.empty ? controller.sheet : null

        ContentWidth {
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 12 * page._s

                LoadingList {
                    objectName: "sheetLoading"
                    width: parent.width
                    visible: controller.sheet.loading
                    rowCount: 6
                    rowHeight: 74
                }
                ErrorState {
                    objectName: "sheetError"
                    width: parent.width
                    visible: controller.sheet.failed
                    message: controller.sheet.errorText
                    retry: () => controller.sheet.retry()
                }
                EmptyState {
                    objectName: "sheetEmpty"
                    width: parent.width
                    visible: controller.sheet.empty
                    message: "دانش\u200cآموزی در این گروه ثبت نشده است"
                }
                VelkCard {
                    objectName: "sheetHeaderCard"
                    width: parent.width
                    visible: controller.sheet.ready
                    RowLayout {
                        width: parent.width
                        spacing: 10 * page._s
                        VelkIcon {
                            name: "menu_book"
                            size: ResponsiveContext.f(22)
                            color: AppColors.primary
                        }
                        VelkText {
                            objectName: "sheetGroupTitle"
                            Layout.fillWidth: true
                            text: controller.groupTitle
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: AppTheme.ink
                            font.pixelSize: ResponsiveContext.textSize(14.5)
                            font.weight: Font.Bold
                        }
                        PillBadge {
                            objectName: "sheetCount"
                            text: controller.countText
                            color: AppColors.primary
                            bold: true
                        }
                    }
                }
                Repeater {
                    objectName: "sheetRows"
                    model: controller.sheet.ready ? controller.students : []
                    delegate: SheetRow {
                        required property sheetStudent modelData
                        required property int index
                        width: column.width
                        student: modelData
                        number: index + 1
                        rules: controller
                        onOpened: page.openStudent(modelData)
                    }
                }
            }
        }
    }
}
