pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// The application frame: title, Persian locale, right-to-left layout, the
// Vazirmatn font at the clamped text scale, the theme's colours for the
// standard controls, a white background, the navigation stack and, above
// everything, the toast.
ApplicationWindow {
    id: root

    // The first page under the navigation stack; the start-up gates replace
    // the placeholder.
    property Component rootPage: placeholderPage

    width: 1100
    height: 760
    minimumWidth: 320
    minimumHeight: 480
    color: "white"
    locale: Qt.locale("fa_IR")
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    font.family: AppTheme.fontFamily
    font.pixelSize: ResponsiveContext.textSize(AppTheme.bodyMedium)

    palette.window: "white"
    palette.windowText: AppTheme.ink
    palette.base: AppTheme.fieldFill
    palette.text: AppTheme.ink
    palette.button: AppColors.primary
    palette.buttonText: "white"
    palette.highlight: AppColors.primary
    palette.highlightedText: "white"
    palette.placeholderText: AppTheme.muted
    palette.mid: AppTheme.hairline
    palette.dark: AppColors.primary
    palette.light: AppColors.primarySoft

    Binding {
        target: ResponsiveContext
        property: "screenWidth"
        value: root.width
    }
    Binding {
        target: ResponsiveContext
        property: "screenHeight"
        value: root.height
    }

    NavigationHost {
        id: navigation
        anchors.fill: parent
        initialPage: root.rootPage
    }

    SnackOverlay {
        anchors.fill: parent
        z: 1000
    }

    // The back key (and Escape on the desktop) goes to the top route.
    Shortcut {
        sequences: [StandardKey.Back, "Escape"]
        onActivated: Navigation.back()
    }

    Component {
        id: placeholderPage

        Rectangle {
            color: AppTheme.pageBackground

            Column {
                anchors.centerIn: parent
                spacing: 8 * ResponsiveContext.scale

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.title
                    color: AppTheme.ink
                    font.family: AppTheme.fontFamily
                    font.pixelSize: ResponsiveContext.textSize(28)
                    font.weight: Font.Bold
                }
                VelkSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 28
                }
            }
        }
    }
}
