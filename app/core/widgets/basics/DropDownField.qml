pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// The kit's drop-down field: a label, then a box with a leading icon, the
// chosen entry's text (or the hint) and an arrow; tapping it, or Space,
// Enter or Alt+Down on it, opens the list of entries under it. Entries are
// the server's records (value types), plain objects or texts: `textRole`
// names the member shown (empty for texts) and `valueRole` the member that
// is the value. The field shows the entry whose value equals `value`, and
// `chosen(value, index)` tells the page what the user picked; the page
// decides what becomes of it, so what is shown and what is sent stay one.
// Give it the column's width.
Column {
    id: field

    property string label
    property string icon
    property string hint
    property var model: []
    property string textRole
    property string valueRole
    property var value: undefined
    property alias box: combo
    readonly property alias popup: combo.popup
    // The entry shown: always the one whose value is `value`, worked out from
    // the value and the entries alone. The combo box's own index is reset by
    // the control when its entries are replaced, so it only follows this one.
    readonly property int currentIndex: indexOfValue(value)

    signal chosen(var value, int index)

    readonly property real _s: ResponsiveContext.scale

    function entryText(entry: var): string {
        if (entry === undefined || entry === null)
            return ""
        return String(field.textRole.length > 0 ? entry[field.textRole] : entry)
    }
    function entryValue(entry: var): var {
        return field.valueRole.length > 0 ? entry[field.valueRole] : entry
    }
    function indexOfValue(wanted: var): int {
        if (wanted === undefined || wanted === null || !field.model)
            return -1
        for (let i = 0; i < field.model.length; ++i) {
            if (field.entryValue(field.model[i]) === wanted)
                return i
        }
        return -1
    }

    function followValue(): void {
        combo.currentIndex = field.currentIndex
    }

    onCurrentIndexChanged: followValue()
    spacing: 6 * _s

    VelkText {
        objectName: "dropDownLabel"
        visible: field.label.length > 0
        text: field.label
        color: AppTheme.fieldLabel
        font.pixelSize: ResponsiveContext.textSize(13)
        font.weight: Font.DemiBold
    }

    ComboBox {
        id: combo
        objectName: "dropDownBox"
        width: parent.width
        height: 52 * field._s
        model: field.model
        font.pixelSize: ResponsiveContext.textSize(14)
        Accessible.name: field.label
        onActivated: index => field.chosen(field.entryValue(field.model[index]), index)
        onModelChanged: field.followValue()
        onCountChanged: field.followValue()
        Component.onCompleted: field.followValue()
        // Enter and Return open the closed list (on the release, which
        // would otherwise close it again); in the open list they take the
        // highlighted entry.
        property bool _keyOpens: false
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !combo.popup.visible) {
                combo._keyOpens = true
                event.accepted = true
            }
        }
        Keys.onReleased: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && combo._keyOpens) {
                combo._keyOpens = false
                event.accepted = true
                combo.popup.open()
            }
        }

        FocusFrame {
            shown: combo.visualFocus
            radius: AppTheme.fieldRadius * field._s
        }

        background: Rectangle {
            radius: AppTheme.fieldRadius * field._s
            color: combo.enabled ? AppTheme.fieldFill : AppTheme.pageBackground
            border.color: combo.visualFocus || combo.popup.visible ? AppColors.primary : AppTheme.fieldBorder
            border.width: combo.visualFocus || combo.popup.visible ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
        }

        // No ids inside: the control's content items are deferred.
        contentItem: Item {
            VelkIcon {
                visible: field.icon.length > 0
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 14 * field._s
                name: field.icon
                color: AppTheme.secondaryText
                size: ResponsiveContext.f(20)
            }
            VelkText {
                objectName: "dropDownText"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: field.icon.length > 0 ? 22 * field._s + ResponsiveContext.f(20) : 14 * field._s
                anchors.right: parent.right
                anchors.rightMargin: 40 * field._s
                elide: Text.ElideRight
                text: field.currentIndex >= 0 ? field.entryText(field.model[field.currentIndex]) : field.hint
                color: field.currentIndex >= 0 ? (combo.enabled ? AppTheme.ink : AppTheme.muted) : AppTheme.fieldHint
                font.pixelSize: ResponsiveContext.textSize(14)
            }
        }

        indicator: VelkIcon {
            objectName: "dropDownArrow"
            x: combo.mirrored ? 12 * field._s : combo.width - width - 12 * field._s
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            size: ResponsiveContext.f(20)
            color: combo.enabled ? AppTheme.secondaryText : AppTheme.muted
            rotation: combo.popup.visible ? 180 : 0
        }

        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            objectName: "dropDownEntry"
            width: ListView.view ? ListView.view.width : combo.width
            height: Math.max(44 * field._s, implicitContentHeight + 16 * field._s)
            highlighted: combo.highlightedIndex === index
            background: Rectangle {
                color: entry.highlighted || entry.down ? AppColors.withAlpha(AppColors.primary, 0.08) : "transparent"
                radius: 10 * field._s
            }
            contentItem: VelkText {
                objectName: "dropDownEntryText"
                text: field.entryText(entry.modelData)
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: entry.index === field.currentIndex ? AppColors.primary : AppTheme.ink
                font.weight: entry.index === field.currentIndex ? Font.DemiBold : Font.Normal
                font.pixelSize: ResponsiveContext.textSize(14)
            }
        }

        popup: Popup {
            objectName: "dropDownPopup"
            onAboutToShow: field.followValue()
            y: combo.height + 4 * field._s
            width: combo.width
            height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320 * field._s)
            padding: 6 * field._s
            contentItem: ListView {
                objectName: "dropDownList"
                // The list lies in the window's overlay, outside the page's
                // mirroring: it takes the field's direction, so its rows
                // start at the same edge as the field.
                LayoutMirroring.enabled: combo.mirrored
                LayoutMirroring.childrenInherit: true
                clip: true
                implicitHeight: contentHeight
                // Qt 6.4's type information lacks the delegate model's type.
                model: combo.popup.visible ? combo.delegateModel : null // qmllint disable type
                currentIndex: combo.highlightedIndex
                boundsBehavior: Flickable.StopAtBounds
                ScrollIndicator.vertical: ScrollIndicator {}
            }
            background: Rectangle {
                radius: 14 * field._s
                color: AppTheme.surface
                border.color: AppTheme.hairline
                border.width: 1
            }
        }
    }
}
