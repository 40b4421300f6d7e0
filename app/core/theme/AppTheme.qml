pragma Singleton
import QtQuick

// The light theme: the palette by role and the fixed radii and sizes of the
// standard controls. Radii and sizes here are not scaled. Brand colours
// (focused field borders, buttons, progress) come from AppColors.
QtObject {
    readonly property string fontFamily: "Vazirmatn"

    // Palette by role.
    readonly property color ink: "#15192E"
    readonly property color secondaryText: "#5B6178"
    readonly property color muted: "#98A0B5"
    readonly property color hairline: "#E7E9F2"
    readonly property color pageBackground: "#F4F5FA"
    readonly property color fieldFill: "#F8F9FC"
    readonly property color danger: "#EF4444"
    readonly property color dangerTint: "#FDECEC"
    readonly property color accentOrange: "#FF7A18"
    readonly property color success: "#16A34A"
    readonly property color warning: "#F59E0B"
    readonly property color toastDark: "#1F2430"
    readonly property color accentOrangeTint: "#FFF1E6"
    // Notices on a page: a warning (why the last sign-in failed) and a
    // success (where the recovery code went).
    readonly property color warningTint: "#FFF8E6"
    readonly property color warningBorder: "#F5C26B"
    readonly property color warningIcon: "#D98E04"
    readonly property color warningText: "#8A5A00"
    readonly property color successTint: "#ECFDF3"
    readonly property color successBorder: "#86D9A8"
    readonly property color successText: "#166534"
    readonly property color surface: "white"
    readonly property color textOnBrand: "white"
    // Disciplinary cases: rose on its tint; a case's description on a light box.
    readonly property color rose: "#F43F6E"
    readonly property color roseTint: "#FFE9EF"
    readonly property color lightBox: "#F8F9FC"
    // The accents of the account page's rows.
    readonly property color accountsAccent: "#00C2A8"
    readonly property color webAppAccent: accentOrange
    readonly property color siteAccent: "#0EA5E9"
    readonly property color supportAccent: success
    readonly property color menuLinkAccent: "#8B5CF6"
    readonly property color aboutAccent: secondaryText
    readonly property color signOutAccent: danger
    // Dark tiles behind media (a video before it plays).
    readonly property color mediaTile: "#141826"
    // A classroom video's panel, a gradient from its top right to its bottom left.
    readonly property color videoPanelTop: "#2B2F55"
    readonly property color videoPanelBottom: "#10132C"
    // The social networks' own colours, on their banners.
    readonly property var instagramGradient: ["#F58529", "#DD2A7B", "#8134AF"]
    readonly property var eitaaGradient: ["#F7A233", "#EF7D22", "#E0611B"]
    // The forced update's orange, and its gradient.
    readonly property var forcedUpdateGradient: ["#FF9A44", "#FF7A18"]
    // Loading placeholders and the sheen that runs over them.
    readonly property color skeletonBase: "#E9EBF3"
    readonly property color skeletonSheen: "#F7F8FC"

    // A notice box: amber, for what the client does on its own.
    readonly property color noticeFill: "#FFF7E6"
    readonly property color noticeBorder: "#FCD34D"
    readonly property color noticeIcon: "#B45309"
    readonly property color noticeText: "#92400E"

    // Cards, dividers, sheets.
    readonly property real cardRadius: 20
    readonly property color divider: hairline
    readonly property real dividerThickness: 1
    readonly property real sheetRadius: 26

    // Text fields.
    readonly property color fieldBorder: hairline
    readonly property color fieldErrorBorder: danger
    readonly property real fieldBorderWidth: 1
    readonly property real fieldFocusedBorderWidth: 1.6
    readonly property real fieldRadius: 16
    readonly property real fieldPadding: 16
    readonly property color fieldLabel: secondaryText
    readonly property color fieldHint: muted

    // Buttons.
    readonly property real buttonRadius: 16
    readonly property real elevatedButtonHeight: 54
    readonly property real outlinedButtonHeight: 52
    readonly property color outlinedButtonBorder: hairline
    readonly property int buttonWeight: Font.Bold
    readonly property int textButtonWeight: Font.DemiBold

    // Chips, snack bars of the standard controls, progress.
    readonly property real chipRadius: 12
    readonly property color snackBackground: ink
    readonly property real snackRadius: 14

    // Text sizes of the theme's roles, before ResponsiveContext.textSize.
    readonly property real titleMedium: 16
    readonly property real titleSmall: 14
    readonly property real bodyMedium: 14
    readonly property real bodySmall: 12

    // Duration of a theme change.
    readonly property int themeChangeDuration: 200
}
