pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The white card: rounded, a hairline border, a soft brand-tinted shadow.
// Children go inside the padding and should take the card's inner width
// (`width: parent.width`). With a tapAction the whole card acts as a
// button: taps, and Enter, Return or Space from the keyboard focus.
Item {
    id: card

    default property alias content: inner.data
    // A padding given by the caller is used as is; the default scales.
    property real padding: 16 * ResponsiveContext.scale
    property real radius: 20
    property color color: "white"
    property color borderColor: AppColors.withAlpha(AppTheme.hairline, 0.75)
    property real borderWidth: 1
    property var gradientColors: []
    property point gradientStart: AppColors.brandGradientStart
    property point gradientEnd: AppColors.brandGradientEnd
    property var tapAction: null

    readonly property bool tappable: typeof tapAction === "function"

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    CardShadow {
        boxRadius: background.radius
        blur: 18
        verticalOffset: 6
        color: Qt.rgba(0x1C / 255, 0x23 / 255, 0xBA / 255, 0.05)
    }

    RoundedBox {
        id: background
        anchors.fill: parent
        radius: card.radius * ResponsiveContext.scale
        color: card.color
        gradientColors: card.gradientColors
        gradientStart: card.gradientStart
        gradientEnd: card.gradientEnd
        borderColor: card.borderColor
        borderWidth: card.borderWidth
    }

    Rectangle {
        anchors.fill: parent
        radius: background.radius
        color: AppTheme.ink
        opacity: tapArea.pressed ? 0.06 : 0
        visible: card.tappable
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: card.padding
    }

    TapArea {
        id: tapArea
        objectName: "cardTap"
        enabled: card.tappable
        visible: card.tappable
        drawsFrame: false
        // A callback in a var property: qmllint cannot know that it is a function.
        onActivated: card.tapAction() // qmllint disable type
        z: -1
    }

    FocusFrame {
        shown: tapArea.activeFocus
        radius: background.radius
    }
}
