pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// The first three news items, each opening its detail; "مشاهده همه" lists
// them all.
VelkCard {
    id: card
    objectName: "latestNews"

    required property var news
    required property var latest

    readonly property real _s: ResponsiveContext.scale

    Column {
        id: newsColumn
        width: parent.width
        spacing: 6 * card._s

        SectionHeader {
            width: parent.width
            title: "آخرین اخبار"
            actionLabel: "مشاهده همه"
            action: () => Dashboard.showAllNews(card.news)
        }

        Repeater {
            model: card.latest
            delegate: Item {
                id: row
                objectName: "latestNewsRow"
                required property var modelData
                required property int index
                readonly property iconLook look: NewsTexts.rowIcon(index)
                width: newsColumn.width
                height: Math.max(48 * card._s, texts.implicitHeight) + 14 * card._s

                Rectangle {
                    anchors.fill: parent
                    radius: 12 * card._s
                    color: AppTheme.ink
                    opacity: rowArea.pressed ? 0.05 : 0
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.topMargin: 7 * card._s
                    anchors.bottomMargin: 7 * card._s
                    spacing: 12 * card._s
                    Rectangle {
                        objectName: "newsRowIcon"
                        property string icon: row.look.icon
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 46 * card._s
                        Layout.preferredHeight: 46 * card._s
                        radius: 14 * card._s
                        color: AppColors.withAlpha(row.look.color, 0.12)
                        VelkIcon {
                            anchors.centerIn: parent
                            name: row.look.icon
                            size: 24 * card._s
                            color: row.look.color
                        }
                    }
                    Column {
                        id: texts
                        Layout.fillWidth: true
                        spacing: 4 * card._s
                        VelkText {
                            width: parent.width
                            text: row.modelData.title
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppTheme.ink
                            font.pixelSize: ResponsiveContext.textSize(13.5)
                            font.weight: Font.DemiBold
                        }
                        Row {
                            spacing: 4 * card._s
                            anchors.left: parent.left
                            VelkIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "schedule"
                                size: 14 * card._s
                                color: AppTheme.muted
                            }
                            VelkText {
                                objectName: "latestNewsTime"
                                anchors.verticalCenter: parent.verticalCenter
                                text: NewsTexts.time(row.modelData.ago, row.modelData.date)
                                color: AppTheme.muted
                                font.pixelSize: ResponsiveContext.textSize(11.5)
                            }
                        }
                    }
                }
                TapArea {
                    id: rowArea
                    onActivated: Dashboard.showNewsDetail(row.modelData)
                }
            }
        }
    }
}
