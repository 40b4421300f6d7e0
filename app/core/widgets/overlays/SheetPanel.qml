pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// The frame of a bottom sheet's content: the white panel with rounded top
// corners, the grab handle, an optional SectionHeader and the content,
// which scrolls when it is taller than the sheet may be. `maxHeightRatio`
// limits the sheet to that share of the window (1: the whole window).
// `holdsHeight` keeps the tallest height the sheet took while it is open, so
// that content shrinking under the pointer (a search narrowing a list)
// does not move the sheet's top. A focus scope: the control marked
// `focus: true` inside has the keyboard focus when the sheet opens.
FocusScope {
    id: panel

    default property alias content: body.data
    property string title
    property string icon
    property real maxHeightRatio: 1
    property bool holdsHeight: false
    // The window height the sheet may use; NavigationHost's SheetFrame sets it.
    property real availableHeight: ResponsiveContext.screenHeight

    readonly property real _s: ResponsiveContext.scale
    // Everything above and below the content: the handle with its margins,
    // the header and the bottom margin.
    readonly property real _chrome: handle.anchors.topMargin + handle.height + 14 * _s + (headerItem.visible ? headerItem.implicitHeight : 0) + 20 * _s
    readonly property real _fitted: _chrome + body.childrenRect.height + 8 * _s
    property real _tallest: 0
    // The tallest the content is shown without the sheet scrolling: a long
    // list makes itself a view of at most this height, which scrolls and
    // makes only the rows in view.
    readonly property real contentMaxHeight: Math.max(0, availableHeight * maxHeightRatio - _chrome)

    // Sampled once the bindings have settled: while a list is rebuilt the
    // empty state and the new rows may stand together for a moment.
    function _hold(): void {
        panel._tallest = Math.max(panel._tallest, panel._fitted)
    }

    on_FittedChanged: Qt.callLater(panel._hold)
    implicitWidth: 360
    implicitHeight: Math.min(availableHeight * maxHeightRatio, holdsHeight ? Math.max(_tallest, _fitted) : _fitted)
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    RoundedBox {
        anchors.fill: parent
        topLeftRadius: AppTheme.sheetRadius * panel._s
        topRightRadius: AppTheme.sheetRadius * panel._s
        bottomLeftRadius: 0
        bottomRightRadius: 0
        color: "white"
    }

    Rectangle {
        id: handle
        objectName: "sheetHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 10 * panel._s
        width: 44 * panel._s
        height: 4 * panel._s
        radius: height / 2
        color: AppTheme.hairline
    }

    SectionHeader {
        id: headerItem
        anchors.top: handle.bottom
        anchors.topMargin: 14 * panel._s
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: ResponsiveContext.pagePadding
        anchors.rightMargin: ResponsiveContext.pagePadding
        visible: panel.title.length > 0
        title: panel.title
        icon: panel.icon
    }

    Flickable {
        id: flick
        anchors.top: headerItem.visible ? headerItem.bottom : handle.bottom
        anchors.topMargin: headerItem.visible ? 0 : 14 * panel._s
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: ResponsiveContext.pagePadding
        anchors.rightMargin: ResponsiveContext.pagePadding
        anchors.bottomMargin: 20 * panel._s
        contentHeight: body.childrenRect.height
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Item {
            id: body
            width: flick.width
        }
    }
}
