pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Splash

// The page while signed in: the main shell. The shell and everything its
// tabs import (the dashboard, the grades, ...) load here and not with the
// start-up pages; the component is usually compiled already (`shell`,
// prepared in the background while the sign-in page shows), so only the
// objects are made here. They are made at once rather than incubated over
// several frames: with Qt 6.4 an incubating shell raced the default tab its
// first frame applies (the deputy's tab tests failed one run in two). The
// splash stays until the shell is ready.
Item {
    id: page
    objectName: "signedInPage"

    // The shell's component, possibly still loading; set by the gate.
    property Component shell: null

    Loader {
        id: loader
        objectName: "shellLoader"
        anchors.fill: parent
        asynchronous: false
        sourceComponent: page.shell
    }

    // Gone once the shell is there: a painted full-window page keeps its
    // picture in memory while it exists, even hidden. A repeater of one, not
    // a Loader: Qt 6.4's Loader makes its item in a context of its own, which
    // a component of a bound file refuses, and the splash never showed.
    Repeater {
        model: loader.status !== Loader.Ready ? 1 : 0
        delegate: SplashPage {
            objectName: "shellSplash"
            width: page.width
            height: page.height
        }
    }
}
