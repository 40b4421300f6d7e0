// Not bound: its components are instantiated by loaders and the navigation
// host of other files.
// Their ids are found by context there, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import Velk.Core
import Velk.Features.Update

// Lays the server's update notice over the page: an optional update is
// offered once in a dialog; a forced one takes the page's input away (the
// window's overlay covers everything, pushed routes included).
Item {
    id: gate

    property Component child: null
    property bool dialogShown: false

    readonly property updateState updateState: AppState.update.state
    // Read by the dialog's close callback: the gate may be gone by then.
    readonly property var _life: ({ alive: true })

    function consider(): void {
        if (gate.updateState.showOptional && !gate.dialogShown) {
            gate.dialogShown = true
            Qt.callLater(gate.offer)
        }
    }

    function offer(): void {
        const state = AppState.update.state
        if (!gate._life.alive || !state.hasInfo)
            return
        const life = gate._life
        const route = Navigation.showDialog(dialogComponent, { info: state.info }, { dismissible: true })
        route.then(() => {
            if (life.alive)
                AppState.update.dismiss()
        })
    }

    Connections {
        target: AppState.update
        function onStateChanged() { gate.consider() }
    }
    Component.onCompleted: gate.consider()
    Component.onDestruction: gate._life.alive = false

    Loader {
        objectName: "updateGateContent"
        anchors.fill: parent
        sourceComponent: gate.child
        enabled: !gate.updateState.showForced
    }

    Component {
        id: dialogComponent
        UpdateDialog {}
    }
}
