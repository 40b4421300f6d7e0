pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// The teacher's grade entry: a group from the picker, the category, the
// date and the text-message flag, one or more values with notes per
// student, one save for all, and the group's latest grades. The form lives
// in the controller's model.
Rectangle {
    id: page

    readonly property real _s: ResponsiveContext.scale
    readonly property alias controller: controller

    objectName: "teacherGradesPage"
    color: AppTheme.pageBackground

    TeacherGradesController {
        id: controller
        state: AppState
    }

    Watch {
        id: groups
        provider: "teacherGradeGroupsProvider"
    }

    function selectGroup(): void {
        if (!groups.hasValue)
            return
        Pickers.pickGroup(groups.value.groups, groups.value.classes, controller.gdid).then(outcome => {
            if (outcome.hasResult)
                controller.chooseGroup(outcome.value)
        })
    }

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "ثبت نمره"
        subtitle: "انتخاب گروه درسی و ثبت سریع نمرات"
        // The saved lists of the chosen group (0: all groups), once their page is registered.
        Rectangle {
            id: batchesAction
            readonly property bool active: PageRegistry.has("gradeBatches")
            objectName: "batchesAction"
            LayoutMirroring.enabled: false
            anchors.left: parent.left
            anchors.leftMargin: ResponsiveContext.pagePadding
            anchors.top: parent.top
            anchors.topMargin: 10 * page._s
            width: 40 * page._s
            height: 40 * page._s
            radius: 14 * page._s
            color: Qt.rgba(1, 1, 1, 0.16)
            border.color: Qt.rgba(1, 1, 1, 0.22)
            opacity: active ? 1 : 0.5
            ToolTip.text: "ویرایش لیست\u200cهای ثبت\u200cشده"
            ToolTip.visible: batchesHover.hovered
            HoverHandler {
                id: batchesHover
            }
            VelkIcon {
                anchors.centerIn: parent
                name: "list_edit"
                size: 20
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                enabled: batchesAction.active
                cursorShape: Qt.PointingHandCursor
                onClicked: Navigation.push(PageRegistry.page("gradeBatches"), { gdid: controller.gdid })
            }
        }
    }

    Flickable {
        id: flick
        objectName: "gradesFlick"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.height + 32 * page._s
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ContentWidth {
            id: body
            y: 16 * page._s
            x: ResponsiveContext.pagePadding
            width: flick.width - 2 * ResponsiveContext.pagePadding
            height: column.height

            Column {
                id: column
                width: parent.width
                spacing: 14 * page._s

                LoadingList {
                    width: parent.width
                    visible: groups.loading
                    rowCount: 4
                    rowHeight: 74
                }
                ErrorState {
                    width: parent.width
                    visible: !groups.loading && groups.hasError
                    message: groups.errorText
                    retry: () => groups.invalidate()
                }
                EmptyState {
                    objectName: "noGroupsState"
                    width: parent.width
                    visible: groups.hasValue && !groups.hasError && groups.value.groups.length === 0
                    message: "گروه درسی برای شما ثبت نشده است"
                }

                Column {
                    width: parent.width
                    spacing: 14 * page._s
                    visible: groups.hasValue && !groups.hasError && groups.value.groups.length > 0

                    SelectedGroupCard {
                        width: parent.width
                        group: controller.selectedGroup
                        tapAction: () => page.selectGroup()
                    }
                    EmptyState {
                        objectName: "chooseGroupState"
                        width: parent.width
                        visible: controller.gdid === 0
                        message: "برای ثبت نمره ابتدا گروه درسی را انتخاب کنید"
                    }

                    // One section per group: a new group gets a new section with its own watches.
                    Repeater {
                        model: controller.gdid > 0 ? [controller.gdid] : []
                        delegate: Column {
                            id: section
                            required property var modelData
                            width: column.width
                            spacing: 14 * page._s

                            Watch {
                                id: students
                                provider: "teacherGroupStudentsProvider"
                                key: section.modelData
                            }
                            Watch {
                                id: recent
                                provider: "recentGradesProvider"
                                key: section.modelData
                            }
                            Binding {
                                target: controller
                                property: "groupData"
                                value: students.value
                                restoreMode: Binding.RestoreNone
                            }

                            LoadingList {
                                width: parent.width
                                visible: students.loading
                                rowCount: 5
                                rowHeight: 74
                            }
                            ErrorState {
                                width: parent.width
                                visible: !students.loading && students.hasError
                                message: students.errorText
                                retry: () => students.invalidate()
                            }

                            Column {
                                objectName: "gradeForm"
                                width: parent.width
                                spacing: 14 * page._s
                                visible: controller.loaded && !students.hasError

                                // The class sheet and the saved lists open once their pages are registered.
                                Row {
                                    width: parent.width
                                    spacing: 10 * page._s
                                    GradeToolButton {
                                        objectName: "classSheetTool"
                                        width: (parent.width - parent.spacing) / 2
                                        label: "کاربرگ کلاس"
                                        icon: "table"
                                        action: PageRegistry.has("classSheet") ? () => Navigation.push(PageRegistry.page("classSheet"), {
                                            gdid: controller.gdid,
                                            title: controller.groupData.group.darsName + " • " + controller.groupData.group.className
                                        }) : null
                                    }
                                    GradeToolButton {
                                        objectName: "editGradesTool"
                                        width: (parent.width - parent.spacing) / 2
                                        label: "ویرایش نمرات"
                                        icon: "list_edit"
                                        action: PageRegistry.has("gradeBatches") ? () => Navigation.push(PageRegistry.page("gradeBatches"), { gdid: controller.gdid }) : null
                                        color: AppTheme.accentOrange
                                    }
                                }

                                VelkCard {
                                    width: parent.width
                                    Column {
                                        width: parent.width
                                        spacing: 12 * page._s
                                        SectionHeader {
                                            width: parent.width
                                            title: "تنظیمات ثبت"
                                            icon: "settings"
                                        }
                                        VelkText {
                                            text: "نوع نمره"
                                            color: AppTheme.secondaryText
                                            font.pixelSize: ResponsiveContext.textSize(12)
                                        }
                                        ComboBox {
                                            id: categoryBox
                                            objectName: "categoryBox"
                                            width: parent.width
                                            model: controller.categories
                                            textRole: "name"
                                            valueRole: "cgid"
                                            currentIndex: controller.categoryIndex
                                            displayText: currentIndex < 0 ? "" : currentText
                                            font.pixelSize: ResponsiveContext.textSize(14)
                                            onActivated: index => controller.chooseCategory(valueAt(index))
                                        }
                                        JalaliDateField {
                                            objectName: "gradeDate"
                                            width: parent.width
                                            label: "تاریخ نمره"
                                            icon: "calendar_event"
                                            value: controller.date
                                            changedAction: date => controller.date = date
                                        }
                                        RowLayout {
                                            width: parent.width
                                            visible: controller.smsOffered
                                            spacing: 10 * page._s
                                            Column {
                                                Layout.fillWidth: true
                                                spacing: 2 * page._s
                                                VelkText {
                                                    width: parent.width
                                                    text: "ارسال پیامک به خانواده"
                                                    color: AppTheme.ink
                                                    font.pixelSize: ResponsiveContext.textSize(14)
                                                    font.weight: Font.DemiBold
                                                }
                                                VelkText {
                                                    width: parent.width
                                                    text: "برای نمرات ثبت\u200cشده پیامک اطلاع\u200cرسانی ارسال شود"
                                                    wrapMode: Text.Wrap
                                                    color: AppTheme.muted
                                                    font.pixelSize: ResponsiveContext.textSize(11.5)
                                                }
                                            }
                                            Switch {
                                                objectName: "smsSwitch"
                                                checked: controller.sendSms
                                                onToggled: controller.sendSms = checked
                                            }
                                        }
                                    }
                                }

                                SectionHeader {
                                    objectName: "studentsHeader"
                                    width: parent.width
                                    title: controller.studentsTitle
                                    icon: "group"
                                }

                                VelkCard {
                                    width: parent.width
                                    padding: 10 * page._s
                                    Column {
                                        width: parent.width
                                        EmptyState {
                                            width: parent.width
                                            visible: !controller.hasStudents
                                            compact: true
                                            message: "دانش\u200cآموزی در این گروه ثبت نشده است"
                                        }
                                        Repeater {
                                            objectName: "gradeRows"
                                            model: controller.model
                                            delegate: StudentGradeRow {
                                                width: parent.width
                                                form: controller.model
                                                descriptive: controller.descriptive
                                                descriptiveValues: controller.descriptiveValues
                                                valueHint: controller.valueHint
                                                openStudent: PageRegistry.has("studentGradesEditor") ? () => Navigation.push(PageRegistry.page("studentGradesEditor"), {
                                                    gdid: controller.gdid,
                                                    studentId: studentId,
                                                    fullname: fullname
                                                }).then(() => recent.invalidate()) : null
                                            }
                                        }
                                    }
                                }

                                BrandButton {
                                    objectName: "saveGrades"
                                    width: parent.width
                                    label: "ثبت نمرات"
                                    icon: "save"
                                    loading: controller.saving
                                    action: () => controller.save()
                                }

                                VelkCard {
                                    id: recentCard
                                    objectName: "recentCard"
                                    readonly property var shown: recent.hasValue && !recent.hasError ? controller.recentToShow(recent.value) : []
                                    width: parent.width
                                    visible: shown.length > 0
                                    Column {
                                        width: parent.width
                                        spacing: 10 * page._s
                                        SectionHeader {
                                            width: parent.width
                                            title: "آخرین نمرات ثبت\u200cشده"
                                            icon: "schedule"
                                        }
                                        Repeater {
                                            model: recentCard.shown
                                            delegate: RowLayout {
                                                id: recentRow
                                                required property var modelData
                                                objectName: "recentRow"
                                                width: parent.width
                                                spacing: 10 * page._s
                                                PillBadge {
                                                    text: recentRow.modelData.display
                                                    color: AppColors.byKey(recentRow.modelData.color)
                                                    bold: true
                                                }
                                                Column {
                                                    Layout.fillWidth: true
                                                    VelkText {
                                                        width: parent.width
                                                        text: recentRow.modelData.studentName
                                                        textFormat: Text.PlainText
                                                        elide: Text.ElideRight
                                                        maximumLineCount: 1
                                                        color: AppTheme.ink
                                                        font.pixelSize: ResponsiveContext.textSize(13.5)
                                                        font.weight: Font.DemiBold
                                                    }
                                                    VelkText {
                                                        width: parent.width
                                                        visible: recentRow.modelData.note.length > 0
                                                        text: recentRow.modelData.note
                                                        textFormat: Text.PlainText
                                                        elide: Text.ElideRight
                                                        maximumLineCount: 1
                                                        color: AppTheme.muted
                                                        font.pixelSize: ResponsiveContext.textSize(11.5)
                                                    }
                                                }
                                                VelkText {
                                                    text: recentRow.modelData.catName + " • " + "\u2066" + recentRow.modelData.date + "\u2069"
                                                    textFormat: Text.PlainText
                                                    color: AppTheme.muted
                                                    font.pixelSize: ResponsiveContext.textSize(11.5)
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
