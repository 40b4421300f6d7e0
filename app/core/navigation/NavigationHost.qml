pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// Presents the Navigation stack: one frame per open route, in the order
// they were opened (PageFrame, SheetFrame or DialogFrame), the route's
// content created inside it. Pages hidden under a later page stay alive but
// are not drawn. `initialPage` becomes the first route.
Item {
    id: host

    property Component initialPage: null
    property var initialProperties: ({})

    property var _frames: ({})

    function frameOf(route: Route): Item {
        return route ? (host._frames[route.routeId] ?? null) : null
    }

    function _updateVisibility(): void {
        const ids = Object.keys(host._frames).map(Number).sort((a, b) => a - b)
        let coveredBelow = false
        for (let i = ids.length - 1; i >= 0; --i) {
            const frame = host._frames[ids[i]]
            frame.visible = !coveredBelow
            if (frame.route.kind === Route.Page)
                coveredBelow = true
        }
        const top = Navigation.top ? host._frames[Navigation.top.routeId] : null
        if (top)
            top.forceActiveFocus()
    }

    function _present(route: Route): void {
        // A tooltip is a popup above every route: one shown for the control
        // that opened this route would stay over it.
        if (Object.keys(host._frames).length > 0)
            host.ToolTip.toolTip.close()
        const frameComponent = route.kind === Route.Sheet ? sheetFrame : route.kind === Route.Dialog ? dialogFrame : pageFrame
        const frame = frameComponent.createObject(host, { route: route, z: route.routeId })
        Navigation.attach(route, frame)
        let component = route.content
        if (!component || typeof component.createObject !== "function")
            component = Qt.createComponent(String(component))
        const properties = route.properties ?? {}
        const item = component && component.status === Component.Ready ? component.createObject(frame.contentHolder, properties) : null
        if (!item) {
            console.warn("velk.navigation: the route's content could not be created:", component ? component.errorString() : route.content)
            frame.destroy()
            Navigation.dismissRoute(route.routeId)
            return
        }
        frame.contentItem = item
        host._frames[route.routeId] = frame
        host._updateVisibility()
    }

    function _remove(route: Route): void {
        const frame = host._frames[route.routeId]
        if (!frame)
            return
        delete host._frames[route.routeId]
        frame.visible = false
        frame.destroy()
        host._updateVisibility()
    }

    Component { id: pageFrame; PageFrame {} }
    Component { id: sheetFrame; SheetFrame {} }
    Component { id: dialogFrame; DialogFrame {} }

    Connections {
        target: Navigation
        function onOpened(route: Route) { host._present(route) }
        function onClosed(route: Route) { host._remove(route) }
    }

    Component.onCompleted: {
        if (host.initialPage)
            Navigation.push(host.initialPage, host.initialProperties)
    }

    // The stack means nothing without the item that presents it.
    Component.onDestruction: Navigation.closeAll()
}
