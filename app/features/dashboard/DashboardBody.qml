// Not bound: its sections are made by Loaders inside ContentWidth, which
// the engine counts as another creation context.
// Their ids are found by context there, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// The sections in their order; each shows only when it has something.
ContentWidth {
    id: body

    required property dashboardView view
    required property socialBanner instagram
    required property socialBanner eitaa
    // The page's scrolling view: long sections make only what is in it.
    property Flickable viewport: null
    signal notificationsClosed()

    readonly property real _s: ResponsiveContext.scale
    readonly property real _pad: ResponsiveContext.pagePadding

    implicitHeight: column.implicitHeight + 28 * _s

    Column {
        id: column
        width: parent.width
        spacing: 16 * body._s

        DashboardHeader {
            width: parent.width
            view: body.view
            onNotificationsClosed: body.notificationsClosed()
        }

        // Rebuilt only when the slides come and go: the timer's decision
        // belongs to one slider's life.
        Loader {
            objectName: "sliderLoader"
            x: body._pad
            width: parent.width - 2 * body._pad
            active: body.view.showSlider
            visible: active
            sourceComponent: NewsSlider {
                slides: body.view.slides
            }
        }

        Loader {
            objectName: "messagesLoader"
            x: body._pad
            width: parent.width - 2 * body._pad
            active: body.view.showMessages
            visible: active
            sourceComponent: SystemMessageCard {
                message: body.view.messages[0]
                fullText: false
                more: true
                moreAction: () => Dashboard.openSystemMessages(body.view.messages)
            }
        }

        Loader {
            objectName: "newsLoader"
            x: body._pad
            width: parent.width - 2 * body._pad
            active: body.view.showNews
            visible: active
            sourceComponent: LatestNewsCard {
                news: body.view.news
                latest: body.view.latestNews
            }
        }

        ShortcutGrid {
            x: body._pad
            width: parent.width - 2 * body._pad
            shortcuts: body.view.shortcuts
            viewport: body.viewport
        }

        Loader {
            objectName: "statsLoader"
            x: body._pad
            width: parent.width - 2 * body._pad
            active: body.view.showStats
            visible: active
            sourceComponent: StatsCard {
                stats: body.view.stats
            }
        }

        SocialBanners {
            x: body._pad
            width: parent.width - 2 * body._pad
            visible: body.view.showSocial
            instagram: body.instagram
            eitaa: body.eitaa
        }

        PromoBanner {
            x: body._pad
            width: parent.width - 2 * body._pad
        }
    }
}
