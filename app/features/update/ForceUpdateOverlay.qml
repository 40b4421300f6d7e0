pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Update

// The forced update: covers the whole window (every page, sheet and
// dialog), blurs and tints what is below and offers only the update button.
// Nothing closes it; it goes when the update state no longer forces, and
// stands aside while the network is away.
Item {
    id: overlay
    objectName: "forceUpdateOverlay"

    // What to blur: the window's navigation host.
    property Item source: null
    // The update gate lives only while online: offline (and while checking)
    // the offline page or the splash shows without the overlay.
    readonly property bool active: AppState.update.state.showForced && AppState.connectivity.status === ConnectivityController.Online
    readonly property real _s: ResponsiveContext.scale

    visible: active
    // Keeps the keyboard away from the pages below.
    focus: active

    // Made only while the overlay shows: the blur builds its shaders when it
    // is created, which would otherwise hold up every start.
    Loader {
        id: blur
        anchors.fill: parent
        active: overlay.active && overlay.source !== null && SceneEffects.effects
        source: "ForceUpdateBlur.qml"
    }
    Binding {
        target: blur.item
        when: blur.item !== null
        property: "source"
        value: overlay.source
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.darker(AppColors.primary, 1 / 0.68)
        opacity: 0.34
    }
    // Eats every pointer event and the wheel.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
    Keys.onPressed: event => event.accepted = true

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, card.height + 48 * overlay._s)
        boundsBehavior: Flickable.StopAtBounds

        ContentWidth {
            width: parent.width
            height: parent.height

            Rectangle {
                id: card
                objectName: "forceUpdateCard"
                x: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                y: Math.max(24 * overlay._s, (parent.height - height) / 2)
                height: content.implicitHeight + 48 * overlay._s
                radius: 26 * overlay._s
                // Translucent over the blur; where no blur is drawn (the
                // software renderer) the sign-in page's texts would show through.
                color: SceneEffects.effects ? AppColors.withAlpha(AppTheme.surface, 0.86) : AppTheme.surface
                border.color: AppColors.withAlpha(AppTheme.surface, 0.6)
                border.width: 1

                UpdateContent {
                    id: content
                    x: 24 * overlay._s
                    y: 24 * overlay._s
                    width: parent.width - 48 * overlay._s
                    info: AppState.update.state.info
                    forced: true
                    updateAction: () => {
                        const failure = UpdateLink.open(AppState.update.state.info.updateUrl)
                        if (failure.length > 0)
                            Snack.show(failure, true)
                    }
                }
            }
        }
    }
}
