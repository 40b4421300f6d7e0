pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Splash

// The page while signed in: the main shell, made without holding up the
// window. The shell and everything its tabs import (the dashboard, the
// grades, ...) load here and not with the start-up pages; the component
// is usually compiled already (`shell`, prepared after the root's first
// frame), and the shell is incubated between frames, so input and drawing
// go on meanwhile. The splash stays until the shell is ready.
Item {
    id: page
    objectName: "signedInPage"

    // The shell's component, possibly still loading; set by the gate.
    property Component shell: null

    Loader {
        id: loader
        objectName: "shellLoader"
        anchors.fill: parent
        asynchronous: true
        sourceComponent: page.shell
    }

    // Gone once the shell is there: a painted full-window page keeps its
    // picture in memory while it exists, even hidden.
    Loader {
        anchors.fill: parent
        active: loader.status !== Loader.Ready
        sourceComponent: Component {
            SplashPage {
                objectName: "shellSplash"
            }
        }
    }
}
