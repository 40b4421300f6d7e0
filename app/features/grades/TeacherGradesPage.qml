pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// The teacher's grade entry: a group from the picker, the category, the
// date and the text-message flag, one or more values with notes per
// student, one save for all, and the group's latest grades. The form lives
// in the controller's model; the group, its states and the scrolling are
// the kit's TeacherGroupScreen.
TeacherGroupScreen {
    id: page

    readonly property TeacherGradesController controller: TeacherGradesController {
        state: AppState
    }

    objectName: "teacherGradesPage"
    title: "ثبت نمره"
    subtitle: "انتخاب گروه درسی و ثبت سریع نمرات"
    promptText: "برای ثبت نمره ابتدا گروه درسی را انتخاب کنید"
    groupState: controller.group
    groupRead: controller.students

    // Back with typed grades that no save took asks first.
    UnsavedGuard {
        enabled: page.controller.model.holdsValues
        text: "نمره\u200cهای واردشده ذخیره نشده\u200cاند. بدون ذخیره از این صفحه خارج می\u200cشوید؟"
    }

    // The saved lists of the chosen group (0: all groups), once their page is registered.
    headerItems: Rectangle {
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
        color: AppColors.withAlpha(AppTheme.textOnBrand, 0.16)
        border.color: AppColors.withAlpha(AppTheme.textOnBrand, 0.22)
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
            color: AppTheme.textOnBrand
        }
        TapArea {
            name: "ویرایش لیست\u200cهای ثبت\u200cشده"
            frameRadius: 14 * page._s
            enabled: batchesAction.active
            onActivated: Navigation.push(PageRegistry.page("gradeBatches"), { gdid: page.controller.group.gdid })
        }
    }

    Column {
        objectName: "gradeForm"
        width: parent.width
        spacing: 14 * page._s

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
                    gdid: page.controller.group.gdid,
                    title: page.controller.classSheetTitle
                }) : null
            }
            GradeToolButton {
                objectName: "editGradesTool"
                width: (parent.width - parent.spacing) / 2
                label: "ویرایش نمرات"
                icon: "list_edit"
                action: PageRegistry.has("gradeBatches") ? () => Navigation.push(PageRegistry.page("gradeBatches"), { gdid: page.controller.group.gdid }) : null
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
                // Shows the entry of the category the controller holds, which is the one a save sends.
                DropDownField {
                    objectName: "categoryField"
                    width: parent.width
                    label: "نوع نمره"
                    model: page.controller.categories
                    textRole: "name"
                    valueRole: "cgid"
                    value: page.controller.categoryId
                    onChosen: value => page.controller.chooseCategory(value)
                }
                JalaliDateField {
                    objectName: "gradeDate"
                    width: parent.width
                    label: "تاریخ نمره"
                    icon: "calendar_event"
                    value: page.controller.group.date
                    changedAction: date => page.controller.group.date = date
                }
                RowLayout {
                    width: parent.width
                    visible: page.controller.smsOffered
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
                        id: smsSwitch
                        objectName: "smsSwitch"
                        checked: page.controller.sendSms
                        onToggled: page.controller.sendSms = checked
                        Keys.onReturnPressed: page.controller.sendSms = !smsSwitch.checked
                        Keys.onEnterPressed: page.controller.sendSms = !smsSwitch.checked
                        FocusFrame {
                            shown: smsSwitch.visualFocus
                            radius: height / 2
                        }
                    }
                }
            }
        }

        SectionHeader {
            objectName: "studentsHeader"
            width: parent.width
            title: page.controller.group.studentsTitle
            icon: "group"
        }

        VelkCard {
            width: parent.width
            padding: 10 * page._s
            Column {
                width: parent.width
                EmptyState {
                    width: parent.width
                    visible: !page.controller.hasStudents
                    compact: true
                    message: "دانش\u200cآموزی در این گروه ثبت نشده است"
                }
                Repeater {
                    objectName: "gradeRows"
                    model: page.controller.model
                    delegate: StudentGradeRow {
                        width: parent.width
                        form: page.controller.model
                        descriptive: page.controller.descriptive
                        descriptiveValues: page.controller.descriptiveValues
                        valueHint: page.controller.valueHint
                        openStudent: PageRegistry.has("studentGradesEditor") ? () => Navigation.push(PageRegistry.page("studentGradesEditor"), {
                            gdid: page.controller.group.gdid,
                            studentId: studentId,
                            fullname: fullname
                        }).then(() => page.controller.recent.retry()) : null
                    }
                }
            }
        }

        BrandButton {
            objectName: "saveGrades"
            width: parent.width
            label: "ثبت نمرات"
            icon: "save"
            loading: page.controller.saving
            action: () => page.controller.save()
        }

        VelkCard {
            id: recentCard
            objectName: "recentCard"
            width: parent.width
            visible: page.controller.recentShown.length > 0
            Column {
                width: parent.width
                spacing: 10 * page._s
                SectionHeader {
                    width: parent.width
                    title: "آخرین نمرات ثبت\u200cشده"
                    icon: "schedule"
                }
                Repeater {
                    model: page.controller.recentShown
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
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppTheme.muted
                                font.pixelSize: ResponsiveContext.textSize(11.5)
                            }
                        }
                        VelkText {
                            text: page.controller.recentDetail(recentRow.modelData)
                            color: AppTheme.muted
                            font.pixelSize: ResponsiveContext.textSize(11.5)
                        }
                    }
                }
            }
        }
    }
}
