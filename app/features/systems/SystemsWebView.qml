pragma ComponentBehavior: Bound
import Velk.Features.Systems
import Velk.Features.WebView

// The systems menu page, made once when the tab is first shown; every
// address it reaches tells the panel whether it is the menu.
VelkWebView {
    id: view
    objectName: "systemsView"

    // Set by the tab once the view is made.
    property SystemsPanel panel: null

    path: "menuapp.php"
    onUrlReported: address => {
        if (view.panel)
            view.panel.urlChanged(view.isMenuAppUrl(address))
    }
}
