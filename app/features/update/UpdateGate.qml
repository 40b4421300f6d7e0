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

    readonly property updateState updateState: AppState.update.state

    UpdateOffer {
        id: offer
        update: AppState.update
        onOfferRequested: info => offer.watchDialog(Navigation.showDialog(dialogComponent, { info: info }, { dismissible: true }))
    }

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
