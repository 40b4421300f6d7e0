pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// Every grade of one student in one group, with the average and its
// status: each grade is edited in a bottom sheet or deleted after a
// question, one request per grade, and every list that shows grades of the
// group is read again after each write.
Rectangle {
    id: page
    objectName: "studentGradesEditorPage"

    required property int gdid
    required property int studentId
    property string fullname

    readonly property real _s: ResponsiveContext.scale
    readonly property alias controller: controller

    color: AppTheme.pageBackground

    StudentGradesEditor {
        id: controller
        state: AppState
        // Two qint64 properties, a type Qt 6.4's qmllint does not know.
        gdid: page.gdid // qmllint disable type
        studentId: page.studentId // qmllint disable type
        fullname: page.fullname
    }

    function edit(grade: editableGrade): void {
        Navigation.showSheet(Qt.resolvedUrl("GradeEditSheet.qml"), {
            grades: controller.data,
            grade: grade,
            editor: controller
        }, { dismissible: true })
    }

    function remove(grade: editableGrade): void {
        Dialogs.confirm("حذف نمره", controller.deleteQuestion(grade), "حذف کن", true).then(outcome => {
            if (outcome.hasResult && outcome.value === true)
                controller.remove(grade.id)
        })
    }

    // A round icon button of a grade card, with its tooltip.
    component IconAction: Rectangle {
        id: action
        readonly property real _s: ResponsiveContext.scale
        property string icon
        property string tip
        property color tone: AppColors.primary
        property bool active: true
        signal activated()
        Layout.preferredWidth: 38 * action._s
        Layout.preferredHeight: 38 * action._s
        radius: 12 * action._s
        opacity: action.active ? 1 : 0.45
        color: AppColors.withAlpha(action.tone, actionTap.pressed ? 0.18 : 0.08)
        ToolTip.text: action.tip
        ToolTip.visible: actionHover.hovered
        HoverHandler {
            id: actionHover
        }
        VelkIcon {
            anchors.centerIn: parent
            name: action.icon
            size: ResponsiveContext.f(19)
            color: action.tone
        }
        TapArea {
            id: actionTap
            name: action.tip
            enabled: action.active
            frameRadius: 12 * action._s
            onActivated: action.activated()
        }
    }

    // One grade: its text on a tint of its colour, the category and date,
    // the edit and delete buttons, and the note under them when there is one.
    component GradeCard: VelkCard {
        id: card
        required property editableGrade grade
        // The category's name, or the text for none.
        required property string categoryText
        // A write of this grade is on its way.
        required property bool busy
        signal editRequested()
        signal deleteRequested()
        readonly property real _s: ResponsiveContext.scale
        readonly property color tone: AppColors.byKey(card.grade.color)
        objectName: "gradeCard"
        padding: 12 * card._s

        Column {
            width: parent.width
            spacing: 10 * card._s
            RowLayout {
                width: parent.width
                spacing: 10 * card._s
                Rectangle {
                    Layout.preferredWidth: Math.max(48 * card._s, valueText.implicitWidth + 18 * card._s)
                    Layout.preferredHeight: 44 * card._s
                    radius: 12 * card._s
                    color: AppColors.withAlpha(card.tone, 0.12)
                    VelkText {
                        id: valueText
                        objectName: "gradeDisplay"
                        anchors.centerIn: parent
                        text: card.grade.display
                        color: card.tone
                        font.pixelSize: ResponsiveContext.textSize(15)
                        font.weight: Font.Bold
                    }
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 2 * card._s
                    VelkText {
                        objectName: "gradeCategory"
                        width: parent.width
                        text: card.categoryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.ink
                        font.pixelSize: ResponsiveContext.textSize(14)
                        font.weight: Font.Bold
                    }
                    VelkText {
                        objectName: "gradeDate"
                        width: parent.width
                        text: card.grade.date
                        color: AppTheme.muted
                        font.pixelSize: ResponsiveContext.textSize(11.5)
                    }
                }
                IconAction {
                    objectName: "editGrade"
                    icon: "edit"
                    tip: "ویرایش نمره"
                    active: !card.busy
                    onActivated: card.editRequested()
                }
                IconAction {
                    objectName: "deleteGrade"
                    icon: "delete"
                    tip: "حذف نمره"
                    tone: AppTheme.danger
                    active: !card.busy
                    onActivated: card.deleteRequested()
                }
            }
            Rectangle {
                objectName: "gradeNote"
                width: parent.width
                visible: card.grade.note.length > 0
                height: noteRow.implicitHeight + 16 * card._s
                radius: 12 * card._s
                color: AppColors.withAlpha(AppColors.primary, 0.06)
                RowLayout {
                    id: noteRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 10 * card._s
                    spacing: 8 * card._s
                    VelkIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "note"
                        size: ResponsiveContext.f(16)
                        color: AppColors.primary
                    }
                    VelkText {
                        Layout.fillWidth: true
                        text: card.grade.note
                        wrapMode: Text.Wrap
                        color: AppTheme.secondaryText
                        font.pixelSize: ResponsiveContext.textSize(12.5)
                    }
                }
            }
        }
    }

    BrandHeader {
        id: header
        width: parent.width
        title: controller.title
        subtitle: "مشاهده، ویرایش و حذف نمرات این درس"
    }

    PullToRefresh {
        id: pull
        objectName: "editorPull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        read: controller.grades.ready ? controller.grades : null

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
                    objectName: "editorLoading"
                    width: parent.width
                    visible: controller.grades.loading
                    rowCount: 5
                    rowHeight: 74
                }
                ErrorState {
                    objectName: "editorError"
                    width: parent.width
                    visible: controller.grades.failed
                    message: controller.grades.errorText
                    retry: () => controller.grades.retry()
                }
                VelkCard {
                    objectName: "studentCard"
                    width: parent.width
                    visible: controller.grades.ready
                    RowLayout {
                        width: parent.width
                        spacing: 12 * page._s
                        Rectangle {
                            Layout.preferredWidth: 44 * page._s
                            Layout.preferredHeight: 44 * page._s
                            radius: 14 * page._s
                            color: AppColors.withAlpha(AppColors.primary, 0.1)
                            VelkIcon {
                                anchors.centerIn: parent
                                name: "person"
                                size: ResponsiveContext.f(22)
                                color: AppColors.primary
                            }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 3 * page._s
                            VelkText {
                                objectName: "studentName"
                                width: parent.width
                                text: controller.data.fullname
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppTheme.ink
                                font.pixelSize: ResponsiveContext.textSize(15)
                                font.weight: Font.Bold
                            }
                            VelkText {
                                objectName: "studentGroup"
                                width: parent.width
                                text: controller.groupTitle
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppTheme.muted
                                font.pixelSize: ResponsiveContext.textSize(12)
                            }
                        }
                        PillBadge {
                            objectName: "averagePill"
                            visible: controller.averageText.length > 0
                            text: controller.averageText
                            color: AppColors.byKey(controller.data.status.color)
                            bold: true
                        }
                    }
                }
                SectionHeader {
                    objectName: "gradesHeader"
                    width: parent.width
                    visible: controller.grades.ready
                    title: controller.sectionTitle
                    icon: "list"
                }
                VelkCard {
                    width: parent.width
                    visible: controller.grades.ready && controller.items.length === 0
                    EmptyState {
                        objectName: "editorEmpty"
                        width: parent.width
                        compact: true
                        message: "برای این دانش\u200cآموز در این درس نمره\u200cای ثبت نشده است"
                    }
                }
                Repeater {
                    objectName: "gradeCards"
                    model: controller.grades.ready ? controller.items : []
                    delegate: GradeCard {
                        required property editableGrade modelData
                        width: column.width
                        grade: modelData
                        categoryText: controller.categoryText(modelData)
                        busy: controller.writing.indexOf(modelData.id) >= 0
                        onEditRequested: page.edit(modelData)
                        onDeleteRequested: page.remove(modelData)
                    }
                }
            }
        }
    }
}
