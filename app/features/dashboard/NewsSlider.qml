pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// The featured news, one slide per page. With two or more slides when it
// is created, it moves on by itself every 6 s (550 ms, ease in and out);
// that decision holds for its whole life, while each tick counts the
// slides on screen then. Dots under it mark the current slide.
Item {
    id: slider
    objectName: "newsSlider"

    required property var slides

    readonly property int count: slides.length
    readonly property int currentIndex: pager.shownIndex
    readonly property bool timerRuns: sliderState.timerRuns
    readonly property real _s: ResponsiveContext.scale
    readonly property real _pictureHeight: 150 * _s

    implicitHeight: pager.height + (dots.visible ? dots.height + 10 * _s : 0)

    // Moves to the next slide as a tick does (tests call it instead of waiting).
    function advance(): void {
        if (!pager.visible || slider.count === 0)
            return
        pager.animateTo(sliderState.next(pager.shownIndex))
    }

    NewsSliderState {
        id: sliderState
        count: slider.count
    }

    Timer {
        id: ticker
        objectName: "sliderTimer"
        // Decided once, at creation: later refreshes neither start nor stop it.
        interval: 6000
        repeat: true
        running: sliderState.timerRuns
        onTriggered: slider.advance()
    }

    ListView {
        id: pager
        objectName: "sliderPager"
        // The page that the user or the animation settled on.
        property int shownIndex: 0

        width: parent.width
        height: slider._pictureHeight + 78 * slider._s
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        highlightRangeMode: ListView.NoHighlightRange
        clip: true
        model: slider.slides
        cacheBuffer: width * 2

        function settle(): void {
            const index = pager.indexAt(pager.contentX + pager.width / 2, 10)
            if (index >= 0)
                pager.shownIndex = index
        }

        function animateTo(index: int): void {
            const from = pager.contentX
            pager.positionViewAtIndex(index, ListView.Beginning)
            const to = pager.contentX
            pager.contentX = from
            move.from = from
            move.to = to
            move.destination = index
            move.restart()
        }

        onMovementEnded: pager.settle()

        NumberAnimation {
            id: move
            property int destination: 0
            target: pager
            property: "contentX"
            duration: 550
            easing.type: Easing.InOutCubic
            onFinished: pager.shownIndex = move.destination
        }

        delegate: Item {
            id: page
            required property var modelData
            required property int index
            width: pager.width * 0.995
            height: pager.height

            VelkCard {
                id: slide
                objectName: "slideCard"
                anchors.fill: parent
                anchors.leftMargin: 4 * slider._s
                anchors.rightMargin: 4 * slider._s
                anchors.bottomMargin: 6 * slider._s
                padding: 10 * slider._s
                tapAction: () => Dashboard.showNewsDetail(page.modelData)

                Column {
                    width: parent.width
                    spacing: 8 * slider._s

                    Item {
                        id: pictureBox
                        width: parent.width
                        height: slider._pictureHeight
                        readonly property bool hasImage: page.modelData.image.length > 0

                        // The brand gradient stands in for a missing or broken picture.
                        RoundedBox {
                            anchors.fill: parent
                            radius: 14 * slider._s
                            visible: !pictureBox.hasImage || picture.failed
                            gradientColors: AppColors.brandGradient
                            gradientStart: AppColors.brandGradientStart
                            gradientEnd: AppColors.brandGradientEnd
                            VelkIcon {
                                anchors.centerIn: parent
                                name: pictureBox.hasImage ? "image" : "campaign"
                                size: 44 * slider._s
                                color: AppColors.withAlpha(AppTheme.textOnBrand, 0.9)
                            }
                        }
                        NetworkImage {
                            id: picture
                            anchors.fill: parent
                            visible: pictureBox.hasImage
                            source: page.modelData.image
                            spinner: true
                            showBroken: false
                        }
                    }

                    VelkText {
                        objectName: "slideTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: page.modelData.title
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppTheme.ink
                        font.pixelSize: ResponsiveContext.textSize(14)
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    // One dot per slide, inside the card's width whatever the count: a
    // strip that makes only the dots in view and keeps the current one in
    // sight.
    ListView {
        id: dots
        objectName: "sliderDots"
        readonly property real dotSize: 7 * slider._s
        readonly property real fullWidth: slider.count > 0 ? (slider.count - 1) * (dotSize + spacing) + dotSize * 3.2 : 0
        visible: sliderState.dotsShown
        anchors.top: pager.bottom
        anchors.topMargin: 10 * slider._s
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(fullWidth, slider.width - 16 * slider._s)
        height: dotSize
        orientation: ListView.Horizontal
        spacing: 6 * slider._s
        interactive: false
        clip: fullWidth > width
        currentIndex: -1
        model: slider.count

        function follow(): void {
            if (dots.clip)
                dots.positionViewAtIndex(slider.currentIndex, ListView.Center)
        }
        onWidthChanged: dots.follow()
        onCountChanged: Qt.callLater(dots.follow)
        Connections {
            target: slider
            function onCurrentIndexChanged() { dots.follow() }
        }

        delegate: Rectangle {
            required property int index
            readonly property bool current: index === slider.currentIndex
            height: dots.dotSize
            width: current ? height * 3.2 : height
            radius: height / 2
            color: current ? AppColors.primary : AppTheme.hairline
            Behavior on width { NumberAnimation { duration: 200 } }
        }
    }
}
