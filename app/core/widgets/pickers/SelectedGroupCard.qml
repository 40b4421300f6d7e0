pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// The group a page works on, at its top; a tap runs `tapAction` (the pages
// open the group picker from it). Its second line is `subtitle` (the
// group's class and teacher, TeacherGroupState.groupSubtitle), or the
// prompt while no group is chosen.
VelkCard {
    id: card

    // A groupOption, or undefined when none is chosen.
    property var group
    property string subtitle

    readonly property bool hasGroup: group !== undefined && group !== null
    readonly property real _s: ResponsiveContext.scale

    objectName: "selectedGroupCard"

    RowLayout {
        width: parent.width
        spacing: 12 * card._s

        Rectangle {
            Layout.preferredWidth: 44 * card._s
            Layout.preferredHeight: 44 * card._s
            radius: 14 * card._s
            color: AppColors.towardWhite(AppColors.primary, 0.92)
            VelkIcon {
                anchors.centerIn: parent
                name: "school"
                size: ResponsiveContext.f(22)
                color: AppColors.primary
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 3 * card._s
            VelkText {
                objectName: "groupTitle"
                width: parent.width
                text: card.hasGroup ? card.group.darsName : "انتخاب گروه درسی"
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(15)
                font.weight: Font.Bold
            }
            VelkText {
                objectName: "groupSubtitle"
                width: parent.width
                text: card.hasGroup ? card.subtitle : "برای شروع، درس مورد نظر را انتخاب کنید"
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(12)
            }
        }
        VelkIcon {
            name: "unfold_more"
            size: ResponsiveContext.f(20)
            color: AppTheme.muted
        }
    }
}
