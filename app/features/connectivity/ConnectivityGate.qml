// Not bound: its components are instantiated by loaders and the navigation
// host of other files.
// Their ids are found by context there, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import Velk.Core
import Velk.Features.Connectivity
import Velk.Features.Splash

// Decides by the network status whether the protected page is shown at all:
// the splash while a check runs, the page while online, the offline page
// while offline. The page is created afresh each time the network is back.
Item {
    id: gate

    property Component child: null

    // The network came back: offline turned online, or a retry found it.
    signal restored()

    readonly property int status: AppState.connectivity.status
    property int _lastSeen: -1

    onStatusChanged: {
        if (gate._lastSeen === ConnectivityController.Offline && gate.status === ConnectivityController.Online)
            Qt.callLater(gate.restored)
        gate._lastSeen = gate.status
    }
    Component.onCompleted: gate._lastSeen = gate.status

    ConnectivityRetry {
        id: retryRun
        onRestored: gate.restored()
    }

    Loader {
        id: shown
        objectName: "connectivityContent"
        anchors.fill: parent
        sourceComponent: gate.status === ConnectivityController.Online ? gate.child
                         : gate.status === ConnectivityController.Offline ? offlinePage : splashPage
    }

    Component {
        id: splashPage
        SplashPage {}
    }
    Component {
        id: offlinePage
        OfflinePage {
            objectName: "offlinePage"
            busy: retryRun.busy
            retry: () => retryRun.run()
        }
    }
}
