pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A scrolling column that refreshes a screen's read: drag it down past
// its top with the mouse or a finger, turn the wheel further up at the top,
// or press F5 / Ctrl+R while its page is the top route. The brand-coloured
// indicator stays until the provider's new result or failure is shown.
// It can always be pulled, even when its content is shorter than the view.
//
//     PullToRefresh {
//         read: controller.board      // the page controller's read
//         SomeSection { width: parent.width }
//     }
//
// Children are laid out top to bottom and take `width: parent.width`.
Item {
    id: root

    // The read a refresh re-runs; without one nothing happens.
    property ScreenRead read: null
    // Gap between the children.
    property real spacing: 0
    default property alias content: column.data
    readonly property bool busy: state.busy
    readonly property Flickable flickable: flick
    readonly property PullRefresh refreshState: state

    readonly property real _s: ResponsiveContext.scale
    // How far the content is pulled past its top, in pixels.
    readonly property real _overshoot: Math.max(0, -flick.contentY - flick.topMargin)
    // Outside any route (a test window) the column counts as on top.
    readonly property bool _isTopRoute: root.parent !== null && Navigation.routeOf(root) === Navigation.top

    // Asks for a refresh as the keys do; false while one runs.
    function refresh(): bool {
        return state.request()
    }

    clip: true

    PullRefresh {
        id: state
        read: root.read
        pullThreshold: 72 * root._s
    }

    Flickable {
        id: flick
        objectName: "pullFlickable"
        anchors.fill: parent
        contentWidth: width
        // One pixel more than the view: the column can always be dragged.
        contentHeight: Math.max(column.implicitHeight, height + 1)
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        pixelAligned: true

        onDraggingChanged: {
            if (!flick.dragging)
                state.release(root._overshoot)
        }

        Column {
            id: column
            width: flick.width
            spacing: root.spacing
        }
    }

    // The wheel past the top; other steps go on to the list.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            wheel.accepted = state.wheel(flick.atYBeginning, wheel.angleDelta.y)
        }
    }

    Shortcut {
        // Not StandardKey.Refresh too: where it is F5 the key would be ambiguous.
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible && root._isTopRoute
        context: Qt.WindowShortcut
        onActivated: state.request()
    }

    // The indicator: follows the pull, then turns until the result is in.
    Rectangle {
        id: indicator
        objectName: "pullIndicator"
        readonly property real _pull: Math.min(1, Math.max(root._overshoot / state.pullThreshold,
                                                           state.wheelGathered / state.wheelThreshold))
        visible: state.busy || (flick.dragging && root._overshoot > 0) || state.wheelGathered > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: state.busy ? 16 * root._s : -height + (height + 16 * root._s) * _pull
        width: 40 * root._s
        height: width
        radius: width / 2
        color: "white"
        border.color: AppTheme.divider
        border.width: 1

        VelkSpinner {
            anchors.centerIn: parent
            size: 24 * root._s
            color: AppColors.primary
            value: state.busy ? -1 : indicator._pull
        }
    }
}
