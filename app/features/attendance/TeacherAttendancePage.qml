pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Attendance

// The teacher's roll call: a group from the picker, the lesson's date and
// time, a status per student (a note for those not present), the counts,
// one save, and the group's recorded sessions with their deletion.
Rectangle {
    id: page

    readonly property real _s: ResponsiveContext.scale
    readonly property alias controller: controller

    objectName: "teacherAttendancePage"
    color: AppTheme.pageBackground

    RollCallController {
        id: controller
        state: AppState
    }

    Watch {
        id: groups
        provider: "teacherAttendanceGroupsProvider"
    }

    function selectGroup(): void {
        if (!groups.hasValue)
            return
        Pickers.pickGroup(groups.value.groups, groups.value.classes, controller.gdid).then(outcome => {
            if (outcome.hasResult)
                controller.chooseGroup(outcome.value)
        })
    }

    function pickTime(): void {
        Pickers.pickTime(controller.hour, controller.minute).then(outcome => {
            if (outcome.hasResult)
                controller.setTime(outcome.value.hour, outcome.value.minute)
        })
    }

    function askDelete(session: var): void {
        Navigation.showDialog("qrc:/Velk/Core/core/widgets/overlays/ConfirmDialog.qml", {
            title: "حذف جلسه",
            text: controller.deleteQuestion(session),
            confirmLabel: "حذف کن",
            destructive: true
        }).then(outcome => {
            if (outcome.hasResult && outcome.value === true)
                controller.deleteSession(session.atdId)
        })
    }

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "ثبت حضور و غیاب"
        subtitle: "انتخاب درس و ثبت سریع وضعیت دانش\u200cآموزان"
    }

    Flickable {
        id: flick
        objectName: "attendanceFlick"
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
                        message: "برای ثبت حضور و غیاب ابتدا درس را انتخاب کنید"
                    }

                    Repeater {
                        model: controller.gdid > 0 ? [controller.gdid] : []
                        delegate: Column {
                            id: section
                            required property var modelData
                            width: column.width
                            spacing: 14 * page._s

                            Watch {
                                id: roll
                                provider: "teacherAttendanceStudentsProvider"
                                key: section.modelData
                            }
                            Watch {
                                id: sessions
                                provider: "attendanceSessionsProvider"
                                key: section.modelData
                            }
                            Binding {
                                target: controller
                                property: "rollData"
                                value: roll.value
                                restoreMode: Binding.RestoreNone
                            }

                            LoadingList {
                                width: parent.width
                                visible: roll.loading
                                rowCount: 5
                                rowHeight: 74
                            }
                            ErrorState {
                                width: parent.width
                                visible: !roll.loading && roll.hasError
                                message: roll.errorText
                                retry: () => roll.invalidate()
                            }

                            Column {
                                objectName: "rollCallForm"
                                width: parent.width
                                spacing: 14 * page._s
                                visible: controller.loaded && !roll.hasError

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
                                                value: controller.date
                                                changedAction: date => controller.date = date
                                            }
                                            Item {
                                                id: timeField
                                                objectName: "rollTime"
                                                width: (parent.width - parent.spacing) / 2
                                                height: timeRow.implicitHeight + 26 * page._s
                                                Rectangle {
                                                    anchors.fill: parent
                                                    radius: 14 * page._s
                                                    color: timeTap.pressed ? AppTheme.hairline : AppTheme.fieldFill
                                                    border.color: AppTheme.hairline
                                                }
                                                RowLayout {
                                                    id: timeRow
                                                    anchors.left: parent.left
                                                    anchors.right: parent.right
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    anchors.leftMargin: 12 * page._s
                                                    anchors.rightMargin: 12 * page._s
                                                    spacing: 10 * page._s
                                                    VelkIcon {
                                                        name: "schedule"
                                                        size: ResponsiveContext.f(20)
                                                        color: AppColors.primary
                                                    }
                                                    Column {
                                                        Layout.fillWidth: true
                                                        spacing: 2 * page._s
                                                        VelkText {
                                                            text: "ساعت"
                                                            color: AppTheme.muted
                                                            font.pixelSize: ResponsiveContext.textSize(11.5)
                                                        }
                                                        VelkText {
                                                            objectName: "rollTimeText"
                                                            text: "\u2066" + controller.timeText + "\u2069"
                                                            color: AppTheme.ink
                                                            font.pixelSize: ResponsiveContext.textSize(14)
                                                            font.weight: Font.Bold
                                                        }
                                                    }
                                                }
                                                MouseArea {
                                                    id: timeTap
                                                    anchors.fill: parent
                                                    cursorShape: Qt.PointingHandCursor
                                                    onClicked: page.pickTime()
                                                }
                                            }
                                        }
                                        Row {
                                            id: quickRow
                                            width: parent.width
                                            spacing: 10 * page._s
                                            Repeater {
                                                model: [
                                                    { name: "allPresent", label: "همه حاضر", icon: "done_all", tone: "#16A34A" },
                                                    { name: "clearMarks", label: "پاک کردن", icon: "restart", tone: "#5B6178" }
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
                                                    color: Qt.rgba(tone.r, tone.g, tone.b, quickTap.pressed ? 0.18 : 0.10)
                                                    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.25)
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
                                                    MouseArea {
                                                        id: quickTap
                                                        anchors.fill: parent
                                                        cursorShape: Qt.PointingHandCursor
                                                        onClicked: {
                                                            if (quick.index === 0)
                                                                controller.model.markAllPresent()
                                                            else
                                                                controller.model.clearMarks()
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                        Rectangle {
                                            objectName: "autoDisciplinaryInfo"
                                            width: parent.width
                                            visible: controller.autoDisciplinary
                                            height: infoRow.implicitHeight + 20 * page._s
                                            radius: 14 * page._s
                                            color: "#FFF7E6"
                                            border.color: "#FCD34D"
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
                                                    color: "#B45309"
                                                }
                                                VelkText {
                                                    Layout.fillWidth: true
                                                    text: "برای غیبت و تاخیر، مورد انضباطی به صورت خودکار ثبت می\u200cشود"
                                                    wrapMode: Text.Wrap
                                                    color: "#92400E"
                                                    font.pixelSize: ResponsiveContext.textSize(12)
                                                }
                                            }
                                        }
                                    }
                                }

                                SectionHeader {
                                    objectName: "rollStudentsHeader"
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
                                            message: "دانش\u200cآموزی یافت نشد"
                                        }
                                        Repeater {
                                            model: controller.model
                                            delegate: StudentStatusRow {
                                                width: parent.width
                                                form: controller.model
                                            }
                                        }
                                    }
                                }

                                Row {
                                    objectName: "countsRow"
                                    visible: controller.model.absentCount > 0 || controller.model.lateCount > 0
                                    spacing: 8 * page._s
                                    PillBadge {
                                        objectName: "absentPill"
                                        visible: controller.model.absentCount > 0
                                        text: controller.absentText
                                        color: "#EF4444"
                                        bold: true
                                    }
                                    PillBadge {
                                        objectName: "latePill"
                                        visible: controller.model.lateCount > 0
                                        text: controller.lateText
                                        color: "#F59E0B"
                                        bold: true
                                    }
                                }

                                BrandButton {
                                    objectName: "saveRollCall"
                                    width: parent.width
                                    buttonHeight: 54
                                    label: "ثبت حضور و غیاب"
                                    icon: "save"
                                    loading: controller.saving
                                    action: () => controller.save()
                                }

                                VelkCard {
                                    id: sessionsCard
                                    objectName: "sessionsCard"
                                    readonly property var shown: sessions.hasValue && !sessions.hasError ? controller.sessionsToShow(sessions.value) : []
                                    width: parent.width
                                    visible: shown.length > 0
                                    Column {
                                        width: parent.width
                                        spacing: 10 * page._s
                                        SectionHeader {
                                            width: parent.width
                                            title: "جلسات ثبت\u200cشده"
                                            icon: "event_note"
                                        }
                                        Repeater {
                                            model: sessionsCard.shown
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
                                                        text: controller.sessionTitle(sessionRow.modelData)
                                                        textFormat: Text.PlainText
                                                        elide: Text.ElideRight
                                                        maximumLineCount: 1
                                                        color: AppTheme.ink
                                                        font.pixelSize: ResponsiveContext.textSize(13.5)
                                                        font.weight: Font.DemiBold
                                                    }
                                                    Row {
                                                        spacing: 6 * page._s
                                                        PillBadge {
                                                            visible: sessionRow.modelData.absent > 0
                                                            text: "غایب " + "\u2068" + sessionRow.modelData.absent + "\u2069"
                                                            color: "#EF4444"
                                                        }
                                                        PillBadge {
                                                            visible: sessionRow.modelData.late > 0
                                                            text: "تاخیر " + "\u2068" + sessionRow.modelData.late + "\u2069"
                                                            color: "#F59E0B"
                                                        }
                                                    }
                                                }
                                                // The session editor is a page still to come: shown disabled.
                                                Item {
                                                    objectName: "editSession"
                                                    implicitWidth: 34 * page._s
                                                    implicitHeight: 34 * page._s
                                                    opacity: 0.4
                                                    ToolTip.text: "ویرایش جلسه"
                                                    ToolTip.visible: editHover.hovered
                                                    HoverHandler {
                                                        id: editHover
                                                    }
                                                    VelkIcon {
                                                        anchors.centerIn: parent
                                                        name: "edit"
                                                        size: ResponsiveContext.f(18)
                                                        color: AppColors.primary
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
                                                    MouseArea {
                                                        id: deleteArea
                                                        anchors.fill: parent
                                                        hoverEnabled: true
                                                        cursorShape: Qt.PointingHandCursor
                                                        onClicked: page.askDelete(sessionRow.modelData)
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
}
