pragma ComponentBehavior: Bound
import Velk.Features.Shell
import Velk.Features.WebView

// The chat tab's web view, made when the tab is first shown.
VelkWebView {
    objectName: "chatView"
    path: ShellDisplay.chatPath
}
