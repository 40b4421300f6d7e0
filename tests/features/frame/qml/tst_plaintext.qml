import QtQuick
import QtTest
import Velk.Core
import "FrameHelpers.js" as H

// Server text carrying markup and a remote image, on every place that shows
// it: the sign-in page's notice, the optional update dialog and the toast.
// It shows as typed and nothing is fetched from the image's server.
TestCase {
    id: testCase
    name: "PlainServerText"
    when: windowShown
    visible: true

    property var window: null
    property string image: ""
    property string markup: ""

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "1001" }))
        image = testBackend.foreignBase() + "pixel.png"
        markup = "<b>پیام</b> <a href=\"" + testBackend.foreignBase() + "x\">لینک</a> <img src=\"" + image + "\" width=\"40\" height=\"40\">"
        testBackend.setSignInFailure("ورود ممکن نشد " + markup)
        testBackend.setUpdateNotice("optional", "نسخه " + markup, "متن " + markup, "https://example.test/app.exe")
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 1280, height: 800 })
        window.show()
    }

    function cleanupTestCase() {
        window.close()
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function test_1_markupStaysText() {
        // The refused re-sign-in leaves its text in the notice over the saved account.
        tryVerify(() => item("errorText") !== null, 15000, "the sign-in notice is shown")
        compare(item("errorText").text, "ورود ممکن نشد " + markup)
        tryVerify(() => item("updateDialog") !== null, 10000, "the optional update is offered")
        Snack.show("خطا " + markup, true)
        tryVerify(() => item("snackText") !== null)
        compare(item("snackText").text, "خطا " + markup)

        // Give an image request every chance to arrive.
        wait(1500)
        compare(testBackend.foreignRequestCount(), 0)

        const texts = H.all(window.contentItem, H.isText)
        verify(texts.length > 10)
        for (const t of texts) {
            // A field's hint and a standard button's label are the page's own constants.
            if (t.parent && (t.parent.placeholderText === t.text || t.parent.display !== undefined))
                continue
            compare(t.textFormat, Text.PlainText, "plain text: " + t.text)
        }
        const shown = texts.map(t => t.text)
        verify(shown.indexOf("نسخه " + markup) >= 0, "the update title as sent")
        verify(shown.indexOf("متن " + markup) >= 0, "the update message as sent")
    }

    function test_2_aHugeMessageIsCutBeforeTheToast() {
        // A million characters, with a surrogate pair across the cut.
        const huge = "ب".repeat(DisplayText.limit - 2) + "😀" + "ب".repeat(1000000)
        const started = Date.now()
        Snack.show(huge, true)
        tryVerify(() => item("snackText") !== null && item("snackText").text !== "خطا " + testCase.markup)
        const shown = item("snackText").text
        verify(shown.length <= DisplayText.limit, "cut to the limit: " + shown.length)
        compare(shown.slice(-1), "…")
        // The emoji did not fit whole, so none of it stays.
        verify(shown.indexOf("\uD83D") < 0, "no half of a pair")
        verify(Date.now() - started < 2000, "shown at once")
    }
}
