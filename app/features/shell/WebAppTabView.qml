pragma ComponentBehavior: Bound
import Velk.Core
import Velk.Features.Shell
import Velk.Features.WebView

// The web-application tab's web view (desktop pages), made when the tab is
// first shown; its page follows the signed-in user's role.
VelkWebView {
    objectName: "webAppView"
    path: ShellDisplay.webAppPath(AppState.auth.state.session.user.isDeputy)
    desktopMode: true
}
