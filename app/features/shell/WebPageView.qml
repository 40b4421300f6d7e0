pragma ComponentBehavior: Bound
import Velk.Features.WebView

// The web view page a dashboard shortcut opens. It stands here, in a module
// of the application, so that opening it imports the web view's module,
// which is a plugin of its own with the web engine, loaded on first use.
VelkWebView { }
