pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// The placeholder of a list that failed to load: the failure's text and
// the retry button, which is always shown.
Item {
    id: state

    required property string message
    required property var retry

    readonly property real _s: ResponsiveContext.scale

    implicitWidth: column.implicitWidth + 48 * _s
    implicitHeight: column.implicitHeight + 48 * _s

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48 * state._s

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72 * state._s
            height: width
            radius: width / 2
            color: AppTheme.dangerTint
            VelkIcon {
                anchors.centerIn: parent
                name: "wifi_off"
                size: 34 * state._s
                color: AppTheme.danger
            }
        }

        Item { width: 1; height: 16 * state._s }

        VelkText {
            objectName: "errorMessage"
            width: parent.width
            text: state.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(14)
            font.weight: Font.DemiBold
        }

        Item { width: 1; height: 18 * state._s }

        ButtonBase {
            id: retryButton
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180 * state._s
            height: AppTheme.elevatedButtonHeight
            onClicked: {
                if (typeof state.retry === "function")
                    // A callback in a var property: qmllint cannot know that it is a function.
                    state.retry() // qmllint disable type
            }
            background: Rectangle {
                radius: AppTheme.buttonRadius
                color: AppColors.primary
                opacity: retryButton.down ? 0.85 : 1
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    VelkIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "refresh"
                        size: 20
                        color: "white"
                    }
                    VelkText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "تلاش مجدد"
                        color: "white"
                        font.pixelSize: ResponsiveContext.textSize(AppTheme.titleSmall)
                        font.weight: AppTheme.buttonWeight
                    }
                }
            }
        }
    }
}
