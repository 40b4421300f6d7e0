pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Startup
import Velk.Features.Update

// The application frame: title, Persian locale, right-to-left layout, the
// Vazirmatn font at the clamped text scale, the theme's colours for the
// standard controls, a white background, the navigation stack and, above
// everything, the forced-update overlay and the toast.
ApplicationWindow {
    id: root

    // The first page under the navigation stack: the start-up gates.
    property Component rootPage: authGate

    // Shown maximised after the first frame on the desktop (main.cpp); this
    // is the size it returns to.
    width: 1280
    height: 720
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
        // A forced update blocks every page, sheet and dialog.
        enabled: !forceUpdate.active
    }

    ForceUpdateOverlay {
        id: forceUpdate
        anchors.fill: parent
        z: 900
        source: navigation
    }

    SnackOverlay {
        anchors.fill: parent
        z: 1000
    }

    // The back key goes to the top route. Escape goes there from the
    // route's frame, after the control holding the focus (an open list, a
    // field) had the chance to take it.
    Shortcut {
        // Qt 6.4's qmllint does not resolve StandardKey, a value type's enum.
        sequences: [StandardKey.Back] // qmllint disable unqualified
        enabled: !forceUpdate.active
        onActivated: Navigation.back()
    }

    Component {
        id: authGate
        AuthGate {}
    }
}
