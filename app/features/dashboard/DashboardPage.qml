// Not bound: the body is made by a Loader inside the pull-to-refresh
// column, which the engine counts as another creation context.
// Their ids are found by context there, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// The home tab: the dashboard reply as a column of sections, its skeleton
// before the first reply, the error with its retry, and pull-to-refresh
// over all three. Its screen is DashboardController.
Rectangle {
    id: page
    objectName: "dashboardTab"

    readonly property DashboardController controller: controller
    readonly property bool hasBody: body.status === Loader.Ready
    readonly property real _s: ResponsiveContext.scale

    // Reported once the first frame holding the filled dashboard was shown
    // (for the timing of the screen).
    signal firstFilledFrame()

    color: AppTheme.pageBackground

    DashboardController {
        id: controller
        state: AppState
    }

    // The start-up report's mark (velk.startup.frame): the dashboard is
    // drawn with its data.
    FirstFrameMark {
        page: "dashboard"
        ready: page.visible && body.status === Loader.Ready
    }

    PullToRefresh {
        id: pull
        objectName: "dashboardPull"
        anchors.fill: parent
        read: controller.board

        DashboardSkeleton {
            width: parent.width
            visible: controller.board.loading
        }

        ErrorState {
            objectName: "dashboardError"
            width: parent.width
            height: visible ? Math.max(implicitHeight, pull.height - 1) : 0
            visible: controller.board.failed
            message: controller.board.errorText
            retry: () => controller.board.retry()
        }

        Loader {
            id: body
            objectName: "dashboardBody"
            width: parent.width
            active: controller.board.ready
            visible: active
            sourceComponent: DashboardBody {
                width: body.width
                view: controller.view
                instagram: controller.instagram
                eitaa: controller.eitaa
                viewport: pull.flickable
                onNotificationsClosed: controller.board.retry()
            }
            onLoaded: page._watchFirstFrame()
        }
    }

    function _watchFirstFrame(): void {
        const window = page.Window.window
        if (window)
            window.frameSwapped.connect(page._frameShown)
    }
    function _frameShown(): void {
        page.Window.window.frameSwapped.disconnect(page._frameShown)
        page.firstFilledFrame()
    }
}
