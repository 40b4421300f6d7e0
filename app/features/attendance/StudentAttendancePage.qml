pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Attendance

// The student's attendance record: the four totals, the filters (a course
// and a date range), then every record the server sent for them. Each new
// filter loads its record afresh behind the placeholder rows; pulling down
// refreshes the one shown. A filtered load that fails keeps the filters
// beside its error, so the filter can be changed or cleared.
Rectangle {
    id: page
    objectName: "studentAttendancePage"

    readonly property real _s: ResponsiveContext.scale
    readonly property alias screen: screen
    readonly property ScreenRead _record: screen.record

    color: AppTheme.pageBackground

    StudentAttendance {
        id: screen
        state: AppState
    }

    FirstFrameMark {
        page: "studentAttendance"
        ready: page._record.ready
    }

    component SummaryColumn: Column {
        id: summaryColumn
        readonly property real _s: ResponsiveContext.scale
        required property string label
        required property string count
        required property color tone
        spacing: 4 * summaryColumn._s
        VelkText {
            objectName: "summaryCount"
            width: parent.width
            text: summaryColumn.count
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: summaryColumn.tone
            font.pixelSize: ResponsiveContext.textSize(20)
            font.weight: Font.Black
        }
        VelkText {
            width: parent.width
            text: summaryColumn.label
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: AppTheme.muted
            font.pixelSize: ResponsiveContext.textSize(12)
        }
    }

    BrandHeader {
        id: header
        width: parent.width
        title: "حضور و غیاب"
        subtitle: "سوابق حضور، غیبت و تاخیر شما"
    }

    PullToRefresh {
        id: pull
        objectName: "attendancePull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        read: page._record

        ContentWidth {
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                LoadingList {
                    objectName: "recordLoading"
                    width: parent.width
                    visible: page._record.loading
                    rowCount: 5
                    rowHeight: 74
                }

                VelkCard {
                    objectName: "summaryCard"
                    width: parent.width
                    visible: page._record.ready
                    Row {
                        id: summary
                        width: parent.width
                        readonly property real columnWidth: width / 4
                        SummaryColumn {
                            width: summary.columnWidth
                            label: "حاضر"
                            count: String(screen.summary.present)
                            tone: AppTheme.success
                        }
                        SummaryColumn {
                            width: summary.columnWidth
                            label: "غایب"
                            count: String(screen.summary.absent)
                            tone: AppTheme.danger
                        }
                        SummaryColumn {
                            width: summary.columnWidth
                            label: "تاخیر"
                            count: String(screen.summary.late)
                            tone: AppTheme.warning
                        }
                        SummaryColumn {
                            width: summary.columnWidth
                            label: "موجه"
                            count: String(screen.summary.excused)
                            tone: AppTheme.sky
                        }
                    }
                }

                VelkCard {
                    objectName: "filtersCard"
                    width: parent.width
                    visible: screen.filtersShown
                    Column {
                        width: parent.width
                        spacing: 12 * page._s
                        SectionHeader {
                            objectName: "filtersHeader"
                            width: parent.width
                            title: "فیلترها"
                            icon: "filter"
                            actionLabel: screen.filtered ? "حذف فیلتر" : ""
                            action: () => screen.clearFilters()
                        }
                        DropDownField {
                            objectName: "courseField"
                            width: parent.width
                            visible: screen.courseChoices.length > 0
                            label: "درس"
                            icon: "book"
                            model: screen.courseChoices
                            textRole: "darsName"
                            valueRole: "gdid"
                            value: screen.course
                            onChosen: value => screen.setCourse(value)
                        }
                        Row {
                            id: range
                            width: parent.width
                            spacing: 10 * page._s
                            JalaliDateField {
                                objectName: "fromDate"
                                width: (range.width - range.spacing) / 2
                                compact: true
                                label: "از تاریخ"
                                icon: "calendar_event"
                                value: screen.from
                                changedAction: date => screen.setFrom(date)
                            }
                            JalaliDateField {
                                objectName: "toDate"
                                width: (range.width - range.spacing) / 2
                                compact: true
                                label: "تا تاریخ"
                                icon: "calendar_event"
                                value: screen.to
                                changedAction: date => screen.setTo(date)
                            }
                        }
                    }
                }

                ErrorState {
                    objectName: "recordError"
                    width: parent.width
                    visible: page._record.failed
                    message: page._record.errorText
                    retry: () => page._record.retry()
                }

                Column {
                    objectName: "recordBody"
                    width: parent.width
                    visible: page._record.ready
                    spacing: 10 * page._s

                    SectionHeader {
                        objectName: "recordsHeader"
                        width: parent.width
                        title: screen.itemsTitle
                        icon: "checklist"
                    }
                    Repeater {
                        model: screen.items
                        delegate: VelkCard {
                            id: tile
                            required property attendanceItem modelData
                            readonly property color tone: AppColors.byKey(modelData.status.color)
                            objectName: "attendanceTile"
                            width: parent.width
                            padding: 14 * page._s
                            RowLayout {
                                width: parent.width
                                spacing: 12 * page._s
                                Rectangle {
                                    Layout.preferredWidth: 46 * page._s
                                    Layout.preferredHeight: 46 * page._s
                                    Layout.alignment: Qt.AlignTop
                                    radius: 14 * page._s
                                    color: AppColors.withAlpha(tile.tone, 0.12)
                                    VelkIcon {
                                        objectName: "tileIcon"
                                        anchors.centerIn: parent
                                        name: screen.iconFor(tile.modelData.status.key)
                                        size: ResponsiveContext.f(24)
                                        color: tile.tone
                                    }
                                }
                                Column {
                                    Layout.fillWidth: true
                                    spacing: 4 * page._s
                                    VelkText {
                                        objectName: "tileTitle"
                                        width: parent.width
                                        text: screen.itemTitle(tile.modelData)
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: AppTheme.ink
                                        font.pixelSize: ResponsiveContext.textSize(14.5)
                                        font.weight: Font.Bold
                                    }
                                    VelkText {
                                        objectName: "tileWhen"
                                        width: parent.width
                                        text: screen.itemWhen(tile.modelData)
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: AppTheme.muted
                                        font.pixelSize: ResponsiveContext.textSize(12.5)
                                    }
                                    VelkText {
                                        objectName: "tileDescription"
                                        width: parent.width
                                        visible: tile.modelData.description.length > 0
                                        text: tile.modelData.description
                                        wrapMode: Text.Wrap
                                        lineHeight: 1.7
                                        color: AppTheme.secondaryText
                                        font.pixelSize: ResponsiveContext.textSize(12.5)
                                    }
                                }
                                PillBadge {
                                    objectName: "tileStatus"
                                    Layout.alignment: Qt.AlignTop
                                    text: tile.modelData.status.label
                                    color: tile.tone
                                    bold: true
                                }
                            }
                        }
                    }
                    VelkCard {
                        objectName: "noRecords"
                        width: parent.width
                        visible: screen.items.length === 0
                        EmptyState {
                            width: parent.width
                            compact: true
                            icon: "inbox"
                            message: "در این بازه موردی ثبت نشده است"
                        }
                    }
                }
            }
        }
    }
}
