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
    readonly property alias watch: grades
    readonly property alias report: report
    readonly property Flickable flickable: pull.flickable

    function showAllGrades(list: var): void {
        Navigation.showSheet(Qt.resolvedUrl("AllGradesSheet.qml"), { grades: list })
    }

    color: AppTheme.pageBackground

    Watch {
        id: grades
        provider: "studentGradesProvider"
    }

    StudentReport {
        id: report
        report: grades.value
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
                color: Qt.rgba(tileCard.modelData.color.r, tileCard.modelData.color.g, tileCard.modelData.color.b, 0.12)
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
                    horizontalAlignment: Text.AlignLeft
                    width: parent.width
                    text: tileCard.modelData.label
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
                VelkText {
                    horizontalAlignment: Text.AlignLeft
                    objectName: "summaryValue_" + tileCard.modelData.key
                    width: parent.width
                    text: tileCard.modelData.value
                    textFormat: Text.PlainText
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
        required property int index
        readonly property color badgeColor: GradeTexts.badgeColor(topRow.index)
        implicitHeight: 44 * topRow._s

        RowLayout {
            anchors.fill: parent
            spacing: 10 * topRow._s

            Rectangle {
                objectName: "topBadge"
                Layout.preferredWidth: 32 * topRow._s
                Layout.preferredHeight: 32 * topRow._s
                radius: 10 * topRow._s
                color: Qt.rgba(topRow.badgeColor.r, topRow.badgeColor.g, topRow.badgeColor.b, 0.14)
                VelkText {
                    anchors.centerIn: parent
                    text: topRow.modelData.rank
                    color: topRow.badgeColor
                    font.pixelSize: ResponsiveContext.textSize(13)
                    font.weight: Font.ExtraBold
                }
            }
            VelkText {
                horizontalAlignment: Text.AlignLeft
                objectName: "topName"
                Layout.fillWidth: true
                text: topRow.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: topRow.modelData.isMe ? AppColors.primary : AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(13.5)
                font.weight: topRow.modelData.isMe ? Font.Black : Font.DemiBold
            }
            PillBadge {
                text: Fmt.num(topRow.modelData.avg)
                color: "#16A34A"
                bold: true
            }
        }
    }

    component CourseTile: VelkCard {
        id: courseCard
        readonly property real _s: ResponsiveContext.scale
        required property courseSummary modelData
        readonly property color statusColor: AppColors.byKey(courseCard.modelData.status.color)
        padding: 14 * courseCard._s

        RowLayout {
            width: parent.width
            spacing: 12 * courseCard._s

            Rectangle {
                Layout.preferredWidth: 50 * courseCard._s
                Layout.preferredHeight: 50 * courseCard._s
                radius: 16 * courseCard._s
                color: Qt.rgba(courseCard.statusColor.r, courseCard.statusColor.g, courseCard.statusColor.b, 0.12)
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
                    horizontalAlignment: Text.AlignLeft
                    objectName: "courseName"
                    width: parent.width
                    text: courseCard.modelData.darsName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14)
                    font.weight: Font.Bold
                }
                VelkText {
                    horizontalAlignment: Text.AlignLeft
                    objectName: "courseLine"
                    width: parent.width
                    text: GradeTexts.courseLine(courseCard.modelData)
                    textFormat: Text.PlainText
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
        read: grades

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
                    visible: !grades.hasError && !grades.hasValue
                    rowCount: 4
                    rowHeight: 110
                }

                Item {
                    width: parent.width
                    height: 80 * page._s
                    visible: grades.hasError
                }
                ErrorState {
                    objectName: "reportError"
                    width: parent.width
                    visible: grades.hasError
                    message: grades.errorText
                    retry: () => grades.invalidate()
                }

                Column {
                    id: bodyColumn
                    objectName: "reportBody"
                    width: parent.width
                    visible: grades.hasValue && !grades.hasError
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
                        columns: GradeTexts.summaryColumns(ResponsiveContext.isTablet)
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
                                    width: topRows.width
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
