// Not bound: the engine refuses to make its components where other files'
// items (the header, the frames) instantiate them. Their ids are found by
// context there, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import QtWebEngine
import Velk.Core
import Velk.Features.WebView

// A server page inside the client, signed in by a one-time ticket. The view
// fetches the ticket (or takes `url` as it is), shows the page in a native
// view named by the preparation's generation, and sends whatever must not
// load here to the system. As a page of its own (`showHeader`) it has a
// header with a refresh control and goes back in its history before it
// closes.
Item {
    id: view
    objectName: "velkWebView"

    // The server page opened through a ticket ("chatroom.php").
    property string path
    // A complete address opened directly instead, without a ticket.
    property string url
    // A page of its own with a header and its own back handling.
    property bool showHeader: false
    property string title
    // Ask for desktop pages instead of mobile pages.
    property bool desktopMode: false

    // Told every non-empty address the view reaches.
    signal urlReported(string address)

    readonly property VelkWebViewState viewState: viewState
    // The native view of the current generation, null before it exists.
    readonly property WebEngineView webView: nativeLoader.item as WebEngineView
    // The load progress, 0 to 1.
    property real progress: 0

    readonly property real _s: ResponsiveContext.scale

    // Goes back in the page history; false when there is none.
    function handleBack(): bool {
        const web = view.webView
        if (!web || !web.canGoBack)
            return false
        web.goBack()
        return true
    }
    // The address on screen, "" before there is one.
    function currentUrl(): string {
        return view.webView ? view.webView.url.toString() : ""
    }
    function isOnMenuApp(): bool {
        return WebNavigation.onMenuApp(view.currentUrl())
    }
    function isMenuAppUrl(address: string): bool {
        return WebNavigation.menuAppUrl(address)
    }
    function reloadSession() {
        viewState.reloadSession()
    }
    function reload() {
        if (view.webView)
            view.webView.reload()
    }

    function _report(address: string) {
        if (address.length > 0)
            view.urlReported(address)
    }

    VelkWebViewState {
        id: viewState
        path: view.path
        url: view.url
        desktopMode: view.desktopMode
        // Camera, microphone and location: the page of an allowed host gets
        // them after the user agreed (VelkWebViewState.permissionRequested).
        askUser: question => Navigation.showDialog(permissionDialog, question)
        // Every successful preparation replaces the native view with a
        // fresh one, with an empty history, that loads the new address. A
        // new path names a new view before its ticket is there: the old one
        // goes at once, and the new one waits for its own address rather
        // than loading the previous, spent one.
        onViewKeyChanged: {
            nativeLoader.sourceComponent = null
            view.progress = 0
            if (viewState.generation > 0 && !viewState.preparing)
                nativeLoader.sourceComponent = nativeView
        }
    }

    // Nothing is downloaded inside the client: the first view of the profile
    // to hear of a download cancels it and hands its address on.
    Connections {
        target: viewState.profile
        function onDownloadRequested(download) {
            if (download.state !== WebEngineDownloadRequest.DownloadRequested)
                return
            download.cancel()
            WebSession.downloadRequested(download.url)
        }
    }

    // Page mode: the page refuses to be popped; back goes through the history
    // first.
    Loader {
        active: view.showHeader
        sourceComponent: Item {
            BackHandler {
                onActivated: {
                    if (!view.handleBack())
                        Navigation.dismiss(view)
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: view.showHeader
        color: "white"
    }

    BrandHeader {
        id: header
        objectName: "webHeader"
        visible: view.showHeader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: view.showHeader ? implicitHeight : 0
        title: view.title
        trailing: Component {
            Item {
                objectName: "refreshButton"
                width: 40 * view._s
                height: 40 * view._s
                Accessible.role: Accessible.Button
                Accessible.name: "بارگذاری دوباره"
                VelkIcon {
                    anchors.centerIn: parent
                    name: "refresh"
                    size: 22
                    color: "white"
                }
                TapArea {
                    onActivated: view.reload()
                }
            }
        }
    }

    Item {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: view.showHeader ? header.bottom : parent.top
        anchors.bottom: parent.bottom

        readonly property bool showsPage: !viewState.preparing && viewState.errorText.length === 0

        Loader {
            id: nativeLoader
            anchors.fill: parent
            visible: content.showsPage
        }

        // The progress bar and the veil take no input, so the page below
        // stays usable while it loads.
        Item {
            id: progressDisplay
            objectName: "webProgress"
            anchors.fill: parent
            visible: content.showsPage && nativeLoader.item !== null && view.progress < 1

            Rectangle {
                anchors.fill: parent
                color: "white"
                opacity: 0.55
            }
            Rectangle {
                id: box
                anchors.centerIn: parent
                width: 64 * view._s
                height: width
                radius: 18 * view._s
                color: "white"
                border.width: 1
                border.color: AppColors.withAlpha(AppColors.primary, 0.12)
                VelkSpinner {
                    anchors.centerIn: parent
                    size: 30 * view._s
                    lineWidth: 3.2
                    color: AppColors.primary
                    value: view.progress > 0.05 ? view.progress : -1
                }
            }
            Rectangle {
                id: track
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 3.5
                color: AppColors.towardWhite(AppColors.primary, 0.92)
                clip: true
                Rectangle {
                    id: bar
                    height: parent.height
                    color: AppColors.primary
                    width: view.progress > 0 ? parent.width * view.progress : parent.width * 0.3
                    x: view.progress > 0 ? (view.LayoutMirroring.enabled ? parent.width - width : 0) : 0
                    NumberAnimation on x {
                        running: progressDisplay.visible && view.progress === 0
                        from: -track.width * 0.3
                        to: track.width
                        duration: 1100
                        loops: Animation.Infinite
                    }
                }
            }
        }

        Column {
            objectName: "webLoading"
            anchors.centerIn: parent
            visible: viewState.preparing
            spacing: 14 * view._s
            VelkSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 48 * view._s
                lineWidth: 3.2
            }
            VelkText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: viewState.loadingText
                color: AppTheme.secondaryText
                font.pixelSize: ResponsiveContext.textSize(13)
            }
        }

        ErrorState {
            objectName: "webError"
            anchors.fill: parent
            visible: !viewState.preparing && viewState.errorText.length > 0
            message: viewState.errorText
            retry: () => viewState.reloadSession()
        }
    }

    Component {
        id: nativeView
        WebEngineView {
            id: web
            profile: viewState.profile
            settings.javascriptEnabled: true
            settings.javascriptCanOpenWindows: true
            settings.playbackRequiresUserGesture: false
            settings.localContentCanAccessFileUrls: false
            settings.showScrollBars: viewState.desktopMode

            // Each native view loads its generation's address once, after its
            // profile is in place. Not a binding: the preparation notifies on
            // every change of its state (errors set and cleared included), and
            // re-assigning the address would load it again each time, so a
            // failed page would reload for ever with a spent ticket.
            Component.onCompleted: web.url = viewState.resolvedUrl

            onNavigationRequested: request => {
                if (!viewState.navigationRequested(request.url, request.isMainFrame))
                    request.reject()
            }
            // No new window is ever created: an allowed address loads here,
            // any other goes to the system.
            onNewWindowRequested: request => {
                if (viewState.newWindowRequested(request.requestedUrl))
                    web.url = request.requestedUrl
            }
            onLoadingChanged: info => {
                const address = info.url.toString()
                switch (info.status) {
                case WebEngineView.LoadStartedStatus:
                    viewState.loadStarted()
                    view.progress = 0
                    view._report(address)
                    break
                case WebEngineView.LoadSucceededStatus:
                    view.progress = 1
                    view._report(address)
                    viewState.loadStopped(address)
                    break
                case WebEngineView.LoadStoppedStatus:
                    view.progress = 1
                    break
                case WebEngineView.LoadFailedStatus:
                    view.progress = 1
                    // An HTTP error status is the server's own page: it shows,
                    // and only a load that failed gives the error display.
                    if (viewState.loadFailed(info.errorDomain)) {
                        view._report(address)
                        viewState.loadStopped(address)
                    }
                    break
                }
            }
            // The engine now and then leaves the first request of a new view
            // unsent; a load that has not moved at all is started again.
            property int _restarts: 0
            Timer {
                interval: 2500
                repeat: true
                running: content.showsPage && web.loading && web.loadProgress === 0 && web._restarts < 3
                onTriggered: {
                    web._restarts++
                    const address = web.url
                    web.stop()
                    web.url = address
                }
            }

            onLoadProgressChanged: view.progress = Math.min(web.loadProgress, 99) / 100
            onUrlChanged: view._report(web.url.toString())
            onFeaturePermissionRequested: (securityOrigin, feature) => {
                viewState.permissionRequested(web, securityOrigin, feature, granted => web.grantFeaturePermission(securityOrigin, feature, granted))
            }
        }
    }

    Component {
        id: permissionDialog
        ConfirmDialog {}
    }
}
