pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// The student's grade report: the monthly chart, the summary tiles, the
// class's best students, the courses and the latest grades. Every figure is
// the server's; the page only lays them out.
Rectangle {
    id: page
    objectName: "studentGradesPage"

    readonly property real _s: ResponsiveContext.scale
    readonly property alias report: report
    readonly property Flickable flickable: pull.flickable

    function showAllGrades(list: var): void {
        Navigation.showSheet(Qt.resolvedUrl("AllGradesSheet.qml"), { grades: list })
    }

    color: AppTheme.pageBackground

    StudentReport {
        id: report
        state: AppState
        brand: AppColors.primary
    }

    component SummaryTileCard: VelkCard {
        id: tileCard
        readonly property real _s: ResponsiveContext.scale
        required property summaryTile modelData
        padding: 14 * tileCard._s

        Column {
            width: parent.width
            spacing: 8 * tileCard._s

            Rectangle {
                // The start side: right in right to left.
                anchors.left: parent.left
                width: 38 * tileCard._s
                height: 38 * tileCard._s
                radius: 12 * tileCard._s
                color: AppColors.withAlpha(tileCard.modelData.color, 0.12)
                VelkIcon {
                    anchors.centerIn: parent
                    name: tileCard.modelData.icon
                    size: ResponsiveContext.f(20)
                    color: tileCard.modelData.color
                }
            }
            Column {
                width: parent.width
                spacing: 2 * tileCard._s
                VelkText {
                    width: parent.width
                    text: tileCard.modelData.label
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
                VelkText {
                    objectName: "summaryValue_" + tileCard.modelData.key
                    width: parent.width
                    text: tileCard.modelData.value
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(16)
                    font.weight: Font.Black
                }
            }
        }
    }

    component TopStudentRow: Item {
        id: topRow
        readonly property real _s: ResponsiveContext.scale
        required property topStudent modelData
        // The badge's colour by the row's place in the list.
        required property color badgeColor
        implicitHeight: 44 * topRow._s

        RowLayout {
            anchors.fill: parent
            spacing: 10 * topRow._s

            Rectangle {
                objectName: "topBadge"
                Layout.preferredWidth: 32 * topRow._s
                Layout.preferredHeight: 32 * topRow._s
                radius: 10 * topRow._s
                color: AppColors.withAlpha(topRow.badgeColor, 0.14)
                VelkText {
                    anchors.centerIn: parent
                    text: topRow.modelData.rank
                    color: topRow.badgeColor
                    font.pixelSize: ResponsiveContext.textSize(13)
                    font.weight: Font.ExtraBold
                }
            }
            VelkText {
                objectName: "topName"
                Layout.fillWidth: true
                text: topRow.modelData.name
                elide: Text.ElideRight
                maximumLineCount: 1
                color: topRow.modelData.isMe ? AppColors.primary : AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(13.5)
                font.weight: topRow.modelData.isMe ? Font.Black : Font.DemiBold
            }
            PillBadge {
                text: Fmt.num(topRow.modelData.avg)
                color: AppColors.byKey("green")
                bold: true
            }
        }
    }

    component CourseTile: VelkCard {
        id: courseCard
        readonly property real _s: ResponsiveContext.scale
        required property courseSummary modelData
        // "<teacher> • <n> نمره" under the name.
        required property string line
        readonly property color statusColor: AppColors.byKey(courseCard.modelData.status.color)
        padding: 14 * courseCard._s

        RowLayout {
            width: parent.width
            spacing: 12 * courseCard._s

            Rectangle {
                Layout.preferredWidth: 50 * courseCard._s
                Layout.preferredHeight: 50 * courseCard._s
                radius: 16 * courseCard._s
                color: AppColors.withAlpha(courseCard.statusColor, 0.12)
                VelkText {
                    anchors.centerIn: parent
                    text: Fmt.num(courseCard.modelData.avg)
                    color: courseCard.statusColor
                    font.pixelSize: ResponsiveContext.textSize(15)
                    font.weight: Font.Black
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 3 * courseCard._s
                VelkText {
                    objectName: "courseName"
                    width: parent.width
                    text: courseCard.modelData.darsName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14)
                    font.weight: Font.Bold
                }
                VelkText {
                    objectName: "courseLine"
                    width: parent.width
                    text: courseCard.line
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
            }
            PillBadge {
                text: courseCard.modelData.status.label
                color: courseCard.statusColor
            }
            VelkIcon {
                name: "chevron_left"
                size: ResponsiveContext.f(20)
                color: AppTheme.muted
            }
        }
    }

    BrandHeader {
        id: header
        width: parent.width
        title: "سامانه نمرات"
        subtitle: "کارنامه و روند تحصیلی شما"
    }

    PullToRefresh {
        id: pull
        objectName: "reportPull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Pulled in every state: a failed report is refreshed the same way.
        read: report.grades

        ContentWidth {
            id: content
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                LoadingList {
                    objectName: "reportLoading"
                    width: parent.width
                    visible: report.grades.loading
                    rowCount: 4
                    rowHeight: 110
                }

                Item {
                    width: parent.width
                    height: 80 * page._s
                    visible: report.grades.failed
                }
                ErrorState {
                    objectName: "reportError"
                    width: parent.width
                    visible: report.grades.failed
                    message: report.grades.errorText
                    retry: () => report.grades.retry()
                }

                Column {
                    id: bodyColumn
                    objectName: "reportBody"
                    width: parent.width
                    visible: report.grades.ready
                    spacing: 14 * page._s

                    VelkCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            SectionHeader {
                                width: parent.width
                                title: "نمودار معدل ماهانه"
                                icon: "show_chart"
                            }
                            GradeChart {
                                objectName: "reportChart"
                                width: parent.width
                                chartHeight: 190
                                points: report.monthlyChart
                            }
                        }
                    }

                    Grid {
                        id: summaryGrid
                        objectName: "summaryGrid"
                        width: parent.width
                        columns: report.summaryColumns(ResponsiveContext.isTablet)
                        spacing: 10 * page._s
                        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns

                        Repeater {
                            model: report.summaryTiles
                            delegate: SummaryTileCard {
                                width: summaryGrid.tileWidth
                            }
                        }
                    }

                    VelkCard {
                        objectName: "topStudentsCard"
                        width: parent.width
                        visible: report.sections.topStudents
                        Column {
                            width: parent.width
                            SectionHeader {
                                id: topRows
                                width: parent.width
                                title: "برترین‌های کلاس"
                                icon: "trophy"
                            }
                            Repeater {
                                model: report.topStudents
                                delegate: TopStudentRow {
                                    id: topRowItem
                                    required property int index
                                    width: topRows.width
                                    badgeColor: report.badgeColor(topRowItem.index)
                                }
                            }
                        }
                    }

                    SectionHeader {
                        width: parent.width
                        title: "دروس شما"
                        icon: "book"
                    }
                    Column {
                        id: courseRows
                        objectName: "courseList"
                        width: parent.width
                        visible: report.sections.courses
                        spacing: 10 * page._s
                        Repeater {
                            model: report.courses
                            delegate: CourseTile {
                                id: courseRow
                                width: courseRows.width
                                line: report.courseLine(courseRow.modelData)
                                tapAction: () => Navigation.push(Qt.resolvedUrl("CourseDetailPage.qml"), { course: courseRow.modelData })
                            }
                        }
                    }
                    VelkCard {
                        width: parent.width
                        visible: !report.sections.courses
                        EmptyState {
                            width: parent.width
                            compact: true
                            message: "درسی ثبت نشده است"
                        }
                    }

                    SectionHeader {
                        objectName: "latestHeader"
                        width: parent.width
                        title: "آخرین نمرات"
                        icon: "history"
                        actionLabel: report.sections.allGradesAction ? "همه نمرات" : ""
                        action: () => page.showAllGrades(report.allGrades)
                    }
                    VelkCard {
                        objectName: "latestCard"
                        width: parent.width
                        padding: 8 * page._s
                        Column {
                            id: latestRows
                            width: parent.width
                            Repeater {
                                model: report.latestGrades
                                delegate: Column {
                                    id: latestEntry
                                    required property gradeItem modelData
                                    required property int index
                                    width: latestRows.width
                                    Rectangle {
                                        visible: latestEntry.index > 0
                                        width: parent.width
                                        height: 1
                                        color: AppTheme.hairline
                                    }
                                    GradeTile {
                                        width: parent.width
                                        grade: latestEntry.modelData
                                        showCourse: true
                                    }
                                }
                            }
                            EmptyState {
                                width: parent.width
                                visible: !report.sections.grades
                                compact: true
                                message: "نمره‌ای ثبت نشده است"
                            }
                        }
                    }
                }
            }
        }
    }
}
