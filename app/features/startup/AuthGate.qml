// Not bound: its components are instantiated by loaders and the navigation
// host of other files.
// Their ids are found by context there, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import Velk.Core
import Velk.Features.Startup
import Velk.Features.Auth
import Velk.Features.Connectivity
import Velk.Features.Splash
import Velk.Features.Update

// The root page: the page for the sign-in status inside the update gate,
// inside the connectivity gate. It drives the start-up (the first check,
// the re-sign-in, the network's return, the window's resume) through the
// start-up decisions, and closes every route above it when the session ends.
Item {
    id: gate
    objectName: "authGate"

    readonly property int status: AppState.auth.state.status
    property int _lastStatus: AppState.auth.state.status
    // The main shell's component. The start-up pages do not import the
    // shell's module (nor what its tabs import): it is compiled in the
    // background after the root's first frame, or when first needed.
    property Component _shell: null

    function _prepareShell(): Component {
        if (gate._shell === null)
            gate._shell = Qt.createComponent("qrc:/Velk/Features/Shell/MainShell.qml", Component.Asynchronous)
        return gate._shell
    }

    onStatusChanged: {
        // No page of the previous session may stay above the sign-in page.
        if (gate._lastStatus === AuthStatus.Authenticated && gate.status !== AuthStatus.Authenticated)
            Navigation.closeAllAboveFirst()
        gate._lastStatus = gate.status
    }

    Connections {
        target: AppState.connectivity
        function onStatusChanged() {
            // The offline page replaces the page under the gates; nothing
            // pushed over it may hide it.
            if (AppState.connectivity.status === ConnectivityController.Offline)
                Navigation.closeAllAboveFirst()
        }
    }

    StartupDriver {
        id: driver
    }

    WindowResumeWatcher {
        window: gate.Window.window
        onResumed: driver.resumed()
    }

    // The first-frame step runs once the root's first frame is on screen.
    Connections {
        id: firstFrame
        target: gate.Window.window
        enabled: target !== null
        function onFrameSwapped() {
            firstFrame.enabled = false
            driver.firstFrame()
        }
    }
    // Compiles the shell a moment after a frame showed the sign-in page,
    // while the user reads it, so that a sign-in does not wait for it; a
    // start that signs in by itself asks for it as soon as the re-sign-in
    // of the saved account goes out, so that it is ready by the answer.
    Connections {
        target: AppState.auth
        function onRestoreStarted() {
            gate._prepareShell()
        }
    }
    Connections {
        target: gate.Window.window
        enabled: target !== null && gate._shell === null && gate.status === AuthStatus.Unauthenticated && !shellSoon.running
        function onFrameSwapped() {
            shellSoon.start()
        }
    }
    Timer {
        id: shellSoon
        interval: 250
        onTriggered: gate._prepareShell()
    }

    ConnectivityGate {
        anchors.fill: parent
        onRestored: driver.connectivityRestored()
        child: Component {
            UpdateGate {
                child: gate.status === AuthStatus.Authenticated ? signedIn
                       : gate.status === AuthStatus.Unauthenticated ? login : splash
            }
        }
    }

    Component {
        id: splash
        SplashPage {}
    }
    Component {
        id: login
        LoginPage {}
    }
    Component {
        id: signedIn
        SignedInPage {
            id: signedInPage
            // Set once, not bound: preparing writes the gate's component.
            Component.onCompleted: signedInPage.shell = gate._prepareShell()
        }
    }
}
