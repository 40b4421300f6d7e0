pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Attendance

// The teacher's roll call: a group from the picker, the lesson's date and
// time, a status per student (a note for those not present), the counts,
// one save, and the group's recorded sessions with their deletion. The
// group, its states and the scrolling are the kit's TeacherGroupScreen.
TeacherGroupScreen {
    id: page

    readonly property RollCallController controller: RollCallController {
        state: AppState
    }

    // Back with marks or notes that no save took asks first.
    UnsavedGuard {
        enabled: page.controller.model.holdsUnsaved
        text: "حضور و غیاب واردشده ذخیره نشده است. بدون ذخیره از این صفحه خارج می\u200cشوید؟"
    }

    function askDelete(session: var): void {
        Dialogs.confirm("حذف جلسه", page.controller.deleteQuestion(session), "حذف کن", true).then(outcome => {
            if (outcome.hasResult && outcome.value === true)
                page.controller.deleteSession(session.atdId)
        })
    }

    // The editor's save or back both end here: the recorded list reads again.
    function editSession(session: var): void {
        Navigation.push(Qt.resolvedUrl("SessionEditPage.qml"), { atdId: session.atdId, gdid: page.controller.group.gdid })
            .then(() => page.controller.sessions.retry())
    }

    objectName: "teacherAttendancePage"
    title: "ثبت حضور و غیاب"
    subtitle: "انتخاب درس و ثبت سریع وضعیت دانش\u200cآموزان"
    promptText: "برای ثبت حضور و غیاب ابتدا درس را انتخاب کنید"
    groupState: controller.group
    groupRead: controller.roll

    Column {
        objectName: "rollCallForm"
        width: parent.width
        spacing: 14 * page._s

        VelkCard {
            width: parent.width
            Column {
                width: parent.width
                spacing: 12 * page._s
                Row {
                    width: parent.width
                    spacing: 10 * page._s
                    JalaliDateField {
                        objectName: "rollDate"
                        width: (parent.width - parent.spacing) / 2
                        label: "تاریخ"
                        icon: "calendar_event"
                        value: page.controller.group.date
                        changedAction: date => page.controller.group.date = date
                    }
                    TimeField {
                        objectName: "rollTime"
                        width: (parent.width - parent.spacing) / 2
                        hour: page.controller.hour
                        minute: page.controller.minute
                        changedAction: (hour, minute) => page.controller.setTime(hour, minute)
                    }
                }
                Row {
                    id: quickRow
                    width: parent.width
                    spacing: 10 * page._s
                    Repeater {
                        model: [
                            { name: "allPresent", label: "همه حاضر", icon: "done_all", tone: AppTheme.success },
                            { name: "clearMarks", label: "پاک کردن", icon: "restart", tone: AppTheme.secondaryText }
                        ]
                        delegate: Rectangle {
                            id: quick
                            required property var modelData
                            required property int index
                            readonly property color tone: modelData.tone
                            objectName: modelData.name
                            width: (quickRow.width - quickRow.spacing) / 2
                            height: 44 * page._s
                            radius: 14 * page._s
                            color: AppColors.withAlpha(tone, quickTap.pressed ? 0.18 : 0.10)
                            border.color: AppColors.withAlpha(tone, 0.25)
                            Row {
                                anchors.centerIn: parent
                                spacing: 6 * page._s
                                VelkIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: quick.modelData.icon
                                    size: ResponsiveContext.f(18)
                                    color: quick.tone
                                }
                                VelkText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: quick.modelData.label
                                    color: quick.tone
                                    font.pixelSize: ResponsiveContext.textSize(13.5)
                                    font.weight: Font.Bold
                                }
                            }
                            TapArea {
                                id: quickTap
                                name: quick.modelData.label
                                frameRadius: quick.radius
                                onActivated: {
                                    if (quick.index === 0)
                                        page.controller.model.markAllPresent()
                                    else
                                        page.controller.model.clearMarks()
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "autoDisciplinaryInfo"
                    width: parent.width
                    visible: page.controller.autoDisciplinary
                    height: infoRow.implicitHeight + 20 * page._s
                    radius: 14 * page._s
                    color: AppTheme.noticeFill
                    border.color: AppTheme.noticeBorder
                    RowLayout {
                        id: infoRow
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 12 * page._s
                        spacing: 8 * page._s
                        VelkIcon {
                            name: "info"
                            size: ResponsiveContext.f(18)
                            color: AppTheme.noticeIcon
                        }
                        VelkText {
                            Layout.fillWidth: true
                            text: "برای غیبت و تاخیر، مورد انضباطی به صورت خودکار ثبت می\u200cشود"
                            wrapMode: Text.Wrap
                            color: AppTheme.noticeText
                            font.pixelSize: ResponsiveContext.textSize(12)
                        }
                    }
                }
            }
        }

        SectionHeader {
            objectName: "rollStudentsHeader"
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
                    message: "دانش\u200cآموزی یافت نشد"
                }
                Repeater {
                    model: page.controller.model
                    delegate: StudentStatusRow {
                        width: parent.width
                        form: page.controller.model
                    }
                }
            }
        }

        // As wide as the form, so that its pills start at the right.
        Row {
            objectName: "countsRow"
            width: parent.width
            visible: page.controller.model.absentCount > 0 || page.controller.model.lateCount > 0
            spacing: 8 * page._s
            PillBadge {
                objectName: "absentPill"
                visible: page.controller.model.absentCount > 0
                text: page.controller.absentText
                color: AppTheme.danger
                bold: true
            }
            PillBadge {
                objectName: "latePill"
                visible: page.controller.model.lateCount > 0
                text: page.controller.lateText
                color: AppTheme.warning
                bold: true
            }
        }

        BrandButton {
            objectName: "saveRollCall"
            width: parent.width
            buttonHeight: 54
            label: "ثبت حضور و غیاب"
            icon: "save"
            loading: page.controller.saving
            action: () => page.controller.save()
        }

        VelkCard {
            objectName: "sessionsCard"
            width: parent.width
            visible: page.controller.sessionsShown.length > 0
            Column {
                width: parent.width
                spacing: 10 * page._s
                SectionHeader {
                    width: parent.width
                    title: "جلسات ثبت\u200cشده"
                    icon: "event_note"
                }
                Repeater {
                    model: page.controller.sessionsShown
                    delegate: RowLayout {
                        id: sessionRow
                        required property var modelData
                        objectName: "sessionRow"
                        width: parent.width
                        spacing: 10 * page._s
                        VelkIcon {
                            name: "calendar_event"
                            size: ResponsiveContext.f(20)
                            color: AppColors.primary
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 4 * page._s
                            VelkText {
                                width: parent.width
                                text: page.controller.sessionTitle(sessionRow.modelData)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppTheme.ink
                                font.pixelSize: ResponsiveContext.textSize(13.5)
                                font.weight: Font.DemiBold
                            }
                            Row {
                                objectName: "sessionPills"
                                width: parent.width
                                spacing: 6 * page._s
                                PillBadge {
                                    visible: sessionRow.modelData.absent > 0
                                    text: page.controller.sessionAbsentText(sessionRow.modelData)
                                    color: AppTheme.danger
                                }
                                PillBadge {
                                    visible: sessionRow.modelData.late > 0
                                    text: page.controller.sessionLateText(sessionRow.modelData)
                                    color: AppTheme.warning
                                }
                            }
                        }
                        Item {
                            objectName: "editSession"
                            implicitWidth: 34 * page._s
                            implicitHeight: 34 * page._s
                            ToolTip.text: "ویرایش جلسه"
                            ToolTip.visible: editArea.containsMouse
                            VelkIcon {
                                anchors.centerIn: parent
                                name: "edit"
                                size: ResponsiveContext.f(18)
                                color: AppColors.primary
                            }
                            TapArea {
                                id: editArea
                                name: "ویرایش جلسه"
                                hoverEnabled: true
                                onActivated: page.editSession(sessionRow.modelData)
                            }
                        }
                        Item {
                            objectName: "deleteSession"
                            implicitWidth: 34 * page._s
                            implicitHeight: 34 * page._s
                            ToolTip.text: "حذف جلسه"
                            ToolTip.visible: deleteArea.containsMouse
                            VelkIcon {
                                anchors.centerIn: parent
                                name: "delete"
                                size: ResponsiveContext.f(18)
                                color: AppTheme.danger
                            }
                            TapArea {
                                id: deleteArea
                                name: "حذف جلسه"
                                hoverEnabled: true
                                onActivated: page.askDelete(sessionRow.modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
