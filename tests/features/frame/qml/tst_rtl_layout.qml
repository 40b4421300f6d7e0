import QtQuick
import QtTest
import Velk.Core
import "FrameHelpers.js" as H

// The sign-in and recovery pages in right to left: labels, typed text and
// the recovery badge at the right edge, icons in the middle of their
// buttons, and the whole sign-in form without scrolling in a maximised
// desktop window.
TestCase {
    id: testCase
    name: "RightToLeftLayout"
    when: windowShown
    visible: true

    property var window: null

    function initTestCase() {
        verify(testBackend.prepare({}))
    }

    function open(width, height) {
        if (window) {
            window.close()
            window.destroy()
            wait(50)
        }
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: width, height: height })
        window.show()
        tryVerify(() => item("loginPage") !== null, 15000, "the sign-in page is shown")
        waitForRendering(window.contentItem)
    }

    function cleanupTestCase() {
        if (window)
            window.close()
    }

    function item(name) {
        return window ? H.find(window.contentItem, name) : null
    }

    // The right edge of the item's painted text, in window coordinates.
    function textRight(text) {
        const left = text.effectiveHorizontalAlignment === Text.AlignRight ? text.width - text.contentWidth
            : text.effectiveHorizontalAlignment === Text.AlignHCenter ? (text.width - text.contentWidth) / 2 : 0
        return text.mapToItem(null, left + text.contentWidth, 0).x
    }

    function rightEdge(item) {
        return item.mapToItem(null, item.width, 0).x
    }

    function centre(item) {
        return item.mapToItem(null, item.width / 2, item.height / 2)
    }

    function test_1_signInLabelsAndTextStartAtTheRight() {
        open(390, 844)
        const card = item("usernameField").parent
        const title = item("signInTitle")
        compare(title.effectiveHorizontalAlignment, Text.AlignRight)
        fuzzyCompare(textRight(title), rightEdge(card), 1.5)
        const label = H.find(item("usernameField"), "fieldLabel")
        fuzzyCompare(textRight(label), rightEdge(card), 1.5)

        // Typed Latin text and password dots start at the right, like the hint.
        for (const name of ["usernameField", "passwordField"]) {
            const input = H.find(item(name), "fieldInput")
            input.text = "1001"
            compare(input.effectiveHorizontalAlignment, TextInput.AlignRight, name)
            const first = input.positionToRectangle(0).x
            const gap = input.width - (first + input.contentWidth)
            verify(gap >= 0 && gap < 24, name + ": the text ends at the right edge, not " + gap + " before it")
            input.text = ""
        }

        const eye = item("eyeButton")
        const icon = H.find(eye, "eyeIcon")
        fuzzyCompare(centre(icon).x, centre(eye).x, 1)
        fuzzyCompare(centre(icon).y, centre(eye).y, 1)
        // The eye stands in the middle of the password box, not at its top:
        // the glyph keeps its own square (a stretched icon draws its glyph
        // from the corner of the larger box on the desktop's renderer).
        const box = H.find(item("passwordField"), "fieldInput").parent
        compare(icon.width, icon.size)
        compare(icon.height, icon.size)
        fuzzyCompare(centre(eye).y, centre(box).y, 1)
        fuzzyCompare(centre(icon).y, centre(box).y, 1)
    }

    function test_2_recoveryBadgeAndTitleAtTheRight() {
        mouseClick(item("forgotButton"))
        tryVerify(() => item("forgotPasswordPage") !== null)
        const page = item("forgotPasswordPage")
        waitForRendering(page)
        const badge = H.find(page, "recoveryBadge")
        const column = badge.parent
        fuzzyCompare(rightEdge(badge), rightEdge(column), 1)
        const label = H.find(page, "fieldLabel")
        fuzzyCompare(textRight(label), rightEdge(column), 1.5)
        Navigation.back()
        tryVerify(() => item("forgotPasswordPage") === null)
    }

    function test_3_theFormFitsAMaximisedDesktopWindow_data() {
        // The client area of a maximised window under a panel and a title bar.
        return [
            { tag: "1366x768 screen", width: 1366, height: 690 },
            { tag: "1280x800 screen", width: 1280, height: 722 },
        ]
    }

    function test_3_theFormFitsAMaximisedDesktopWindow(data) {
        open(data.width, data.height)
        const scroll = item("signInScroll")
        verify(scroll.contentHeight <= scroll.height + 0.5, "no scrolling: " + scroll.contentHeight + " > " + scroll.height)
        for (const name of ["signInTitle", "loginButton", "signInFooter"]) {
            const shown = item(name)
            const top = shown.mapToItem(scroll, 0, 0).y
            verify(top >= 0 && top + shown.height <= scroll.height, name + " is inside the window")
        }
    }

    function test_4_aSmallWindowScrolls() {
        open(900, 500)
        const scroll = item("signInScroll")
        verify(scroll.contentHeight > scroll.height)
    }
}
