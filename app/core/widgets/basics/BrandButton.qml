pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The main call to action: the brand gradient with an icon and a label, or
// a spinner while loading. It acts only with an action and while not
// loading; otherwise it is drawn at 65 % opacity and takes no input.
// Enter, Return or Space run it from the keyboard focus, which draws the
// kit's FocusFrame.
FocusScope {
    id: button

    property string label
    property var action: null
    property bool loading: false
    property string icon
    property var gradientColors: AppColors.brandGradient
    property point gradientStart: AppColors.brandGradientStart
    property point gradientEnd: AppColors.brandGradientEnd
    property real buttonHeight: 54

    readonly property bool active: typeof action === "function" && !loading

    function trigger(): void {
        if (button.active)
            // A callback in a var property: qmllint cannot know that it is a function.
            button.action() // qmllint disable type
    }

    implicitHeight: buttonHeight * ResponsiveContext.scale
    implicitWidth: content.implicitWidth + 48
    opacity: active ? 1 : 0.65
    // Reached while loading too: the focus stays on a button that is saving.
    activeFocusOnTab: typeof action === "function"

    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: button.trigger()
    Keys.onEnterPressed: button.trigger()
    Keys.onSpacePressed: button.trigger()

    CardShadow {
        boxRadius: background.radius
        blur: 16
        verticalOffset: 6
        color: AppColors.withAlpha(AppColors.primary, 0.28)
    }

    RoundedBox {
        id: background
        anchors.fill: parent
        radius: 16
        gradientColors: button.gradientColors
        gradientStart: button.gradientStart
        gradientEnd: button.gradientEnd
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "black"
        opacity: tapArea.pressed ? 0.08 : 0
    }

    Row {
        id: content
        objectName: "buttonContent"
        anchors.centerIn: parent
        spacing: 8
        visible: !button.loading

        VelkIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon.length > 0
            name: button.icon
            size: 20
            color: "white"
        }
        VelkText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: "white"
            font.pixelSize: ResponsiveContext.textSize(15)
            font.weight: Font.Bold
        }
    }

    VelkSpinner {
        objectName: "buttonSpinner"
        anchors.centerIn: parent
        visible: button.loading
        size: 22
        color: "white"
    }

    MouseArea {
        id: tapArea
        anchors.fill: parent
        enabled: button.active
        cursorShape: Qt.PointingHandCursor
        onClicked: button.trigger()
    }

    FocusFrame {
        shown: button.activeFocus
        radius: 16
    }
}
