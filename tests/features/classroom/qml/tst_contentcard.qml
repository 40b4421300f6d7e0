import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Classroom
import "../../../qml/GateHelpers.js" as H

// Content cards of every kind against the demo school, as the student and
// the teacher see them: what each card reads, its preview and buttons, what
// opening and downloading do (the picture viewer, the media page, the
// system), a picture that fails, and the delete behind its question.
TestCase {
    id: testCase
    name: "ContentCard"
    width: 390
    height: 844
    when: windowShown
    visible: true

    property var host: null

    Component {
        id: hostComponent
        Item {
            id: root
            property bool teacher: false
            anchors.fill: parent
            NavigationHost {
                anchors.fill: parent
                initialPage: Component {
                    ContentListPage {
                        teacher: root.teacher
                        gdid: root.teacher ? 1 : 0
                    }
                }
            }
            SnackOverlay {
                anchors.fill: parent
                z: 10
            }
        }
    }

    function item(name) { return H.find(host, name) }
    function cards() { return H.findAll(host, "contentCard") }
    function cardOfFile(name) { return cards().find(c => c.item.fileName === name) || null }
    function reveal(target) {
        H.reveal(item("contentFlick"), target)
        waitForRendering(host)
        return target
    }
    function buttonLabels(card) {
        return H.findAll(card, "actionLabel").map(l => l.text)
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
    }

    function open(user, teacher) {
        Snack.hide()
        verify(testBackend.signIn(user))
        host = createTemporaryObject(hostComponent, testCase, { teacher: teacher })
        tryVerify(() => cards().length > 0, 5000, "the contents are in")
    }

    function cleanup() {
        Navigation.closeAllAboveFirst()
        testBackend.clearFaults()
    }

    function test_eachKindReadsAsItShould() {
        open("1001", false)
        compare(cards().length, 6)
        // The student's list leads with the course, then class, teacher and date.
        for (const card of cards()) {
            compare(H.find(card, "contentTitle").text, card.item.darsName)
            verify(testBackend.readsRightToLeft(H.find(card, "contentSubtitle"), ["هفتم الف", "علی رضایی", "1403/09/12"]))
        }

        const picture = cardOfFile("azmayesh.png")
        verify(H.find(picture, "contentPicture"))
        compare(H.find(picture, "contentPicture").height, 190 * ResponsiveContext.scale)
        compare(buttonLabels(picture), ["نمایش تصویر", "دانلود"])
        reveal(picture)
        tryVerify(() => H.find(picture, "contentPicture").image.ready, 5000, "the picture loads")

        const video = cardOfFile("charkhe-ab.avi")
        compare(H.find(video, "videoFileName").text, "charkhe-ab.avi")
        compare(buttonLabels(video), ["پخش", "دانلود"])

        // Audio is a file row with a play button; the row reads its name and "WAV • size".
        const audio = cardOfFile("tozih-masale.wav")
        verify(H.find(audio, "contentFileRow"))
        verify(!H.find(audio, "contentVideoPanel"))
        compare(H.find(audio, "fileName").text, "tozih-masale.wav")
        verify(testBackend.readsRightToLeft(H.find(audio, "fileDetails"), ["WAV", audio.item.sizeText]))
        compare(buttonLabels(audio), ["پخش", "دانلود"])

        const pdf = cardOfFile("tamrin.pdf")
        compare(buttonLabels(pdf), ["دانلود"])
        verify(H.find(pdf, "contentText").text.startsWith("تمرین"))

        // A file without a text: no text line; a text without a file: no preview, no buttons.
        const archive = cardOfFile("nemoone-soal.zip")
        verify(!H.find(archive, "contentText"))
        compare(buttonLabels(archive), ["دانلود"])
        const textOnly = cards().find(c => !c.item.hasFile)
        compare(H.find(textOnly, "contentText").text, "آزمون هفته آینده از فصل سوم است.")
        verify(!H.find(textOnly, "contentFileRow"))
        verify(!H.find(textOnly, "contentButtons"))
        // No delete on the student's cards.
        compare(H.findAll(host, "contentDelete").length, 0)
    }

    function test_openingAndDownloading() {
        open("1001", false)
        // The picture full screen, its title the course, its download in the header.
        const picture = cardOfFile("azmayesh.png")
        mouseClick(reveal(H.find(picture, "openButton")))
        tryVerify(() => item("imageViewerPage") !== null, 3000)
        compare(H.find(item("imageViewerPage"), "mediaTitle").text, "علوم تجربی")
        mouseClick(H.find(item("imageViewerPage"), "mediaDownload"))
        compare(testBackend.openedUrls(), [picture.item.url])
        Navigation.back()
        tryVerify(() => item("imageViewerPage") === null)

        // Tapping the picture itself opens it too.
        mouseClick(reveal(H.find(picture, "contentPicture")))
        tryVerify(() => item("imageViewerPage") !== null, 3000)
        Navigation.back()
        tryVerify(() => item("imageViewerPage") === null)

        // The video panel and the audio's play button open the media page.
        const video = cardOfFile("charkhe-ab.avi")
        mouseClick(reveal(H.find(video, "contentVideoPanel")))
        tryVerify(() => item("mediaPlayerPage") !== null, 3000)
        verify(!item("mediaPlayerPage").audio)
        Navigation.back()
        tryVerify(() => item("mediaPlayerPage") === null)
        const audio = cardOfFile("tozih-masale.wav")
        mouseClick(reveal(H.find(audio, "openButton")))
        tryVerify(() => item("mediaPlayerPage") !== null, 3000)
        verify(item("mediaPlayerPage").audio)
        Navigation.back()
        tryVerify(() => item("mediaPlayerPage") === null)

        // A pdf goes to the system; its row does nothing when tapped.
        const pdf = cardOfFile("tamrin.pdf")
        mouseClick(reveal(H.find(pdf, "contentFileRow")))
        wait(100)
        compare(testBackend.openedUrls().length, 1)
        compare(item("imageViewerPage"), null)
        mouseClick(reveal(H.find(pdf, "downloadButton")))
        compare(testBackend.openedUrls(), [picture.item.url, pdf.item.url])
        // The video's download hands its address over, as is.
        mouseClick(reveal(H.find(video, "downloadButton")))
        compare(testBackend.openedUrls()[2], video.item.url)
        compare(Snack.active, false)
    }

    function test_aPictureThatFailsShowsItsBrokenState() {
        verify(testBackend.setFault("GET", "/files/azmayesh.png", "corrupt_body"))
        open("1001", false)
        const picture = cardOfFile("azmayesh.png")
        reveal(picture)
        tryVerify(() => H.find(picture, "imageBroken") !== null, 5000, "the broken picture shows")
        compare(H.find(picture, "contentPicture").height, 190 * ResponsiveContext.scale)
        // The buttons stay.
        compare(buttonLabels(picture), ["نمایش تصویر", "دانلود"])
    }

    function test_deleteAsksFirst() {
        open("t100", true)
        const page = H.find(host, "contentFlick").parent
        const card = cards()[0]
        const control = H.find(card, "contentDelete")
        verify(control)
        compare(cards().length, H.findAll(host, "contentDelete").length)

        // "انصراف" deletes nothing.
        mouseClick(reveal(control))
        tryVerify(() => item("confirmButton") !== null, 3000, "the question is shown")
        compare(item("dialogTitle").text, "حذف محتوا")
        compare(item("dialogText").text, "این محتوا برای همه دانش\u200cآموزان حذف می\u200cشود. ادامه می\u200cدهید؟")
        compare(item("confirmButton").text, "حذف")
        mouseClick(item("cancelButton"))
        tryVerify(() => item("confirmButton") === null)
        compare(page.deleted, [])

        // Escape dismisses it: nothing either.
        mouseClick(control)
        tryVerify(() => item("confirmButton") !== null, 3000)
        keyClick(Qt.Key_Escape)
        tryVerify(() => item("confirmButton") === null)
        compare(page.deleted, [])

        // Yes deletes this content, once; while the page's delete runs the control waits.
        mouseClick(control)
        tryVerify(() => item("confirmButton") !== null, 3000)
        mouseClick(item("confirmButton"))
        tryVerify(() => item("confirmButton") === null)
        compare(page.deleted, [card.item.id])
        verify(card.deleting)
        verify(!control.enabled)
        mouseClick(control)
        wait(200)
        compare(item("confirmButton"), null)
        page.deletingId = -1
        verify(control.enabled)
    }
}
