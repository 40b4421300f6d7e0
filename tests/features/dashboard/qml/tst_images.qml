import QtQuick
import QtTest
import Velk.Core

// Server pictures: loading, loaded, broken, refused addresses, and the
// full-screen page's zoom.
TestCase {
    id: testCase
    name: "NetworkImages"
    width: 390
    height: 700
    when: windowShown
    visible: true

    Component { id: picture; NetworkImage { width: 300; height: 170 } }
    Component { id: viewer; ImageViewerPage { width: 390; height: 700 } }

    function cleanup() {
        testBackend.clearFaults()
    }

    function test_states_data() {
        return [
            { tag: "a picture of the school", path: "media/slide-library.png", ready: true },
            { tag: "a missing picture", path: "media/none.png", ready: false },
            { tag: "a local file", address: "file:///etc/hostname", ready: false },
            { tag: "an empty address", address: "", ready: false },
        ]
    }

    function test_states(data) {
        const address = data.address !== undefined ? data.address : testBackend.webBase + data.path
        const image = createTemporaryObject(picture, testCase, { source: address })
        verify(image)
        if (data.ready) {
            tryVerify(() => image.ready, 5000)
            verify(findChild(image, "networkImage").visible)
            verify(!findChild(image, "imageBroken").visible)
            verify(!findChild(image, "imageSheen").visible)
        } else {
            tryVerify(() => image.failed, 5000)
            verify(findChild(image, "imageBroken").visible)
            verify(!findChild(image, "imageSheen").visible)
        }
        if (data.address !== undefined)
            compare(findChild(image, "networkImage").source.toString(), "")
    }

    function test_sheenOrSpinnerWhileLoading() {
        const image = createTemporaryObject(picture, testCase, { source: testBackend.webBase + "media/slide-olympiad.png" })
        if (image.loading)
            verify(findChild(image, "imageSheen").visible)
        const spinning = createTemporaryObject(picture, testCase, { source: testBackend.webBase + "media/news-camp.png", spinner: true })
        if (spinning.loading) {
            verify(findChild(spinning, "imageSpinner").visible)
            verify(!findChild(spinning, "imageSheen").visible)
        }
        // A caller that draws its own failure hides the broken state.
        const quiet = createTemporaryObject(picture, testCase, { source: "", showBroken: false })
        verify(quiet.failed)
        verify(!findChild(quiet, "imageBroken").visible)
    }

    function test_viewerTitleAndZoom() {
        const page = createTemporaryObject(viewer, testCase, { source: testBackend.webBase + "media/exam-schedule.png", title: "" })
        compare(findChild(page, "mediaTitle").text, "تصویر")
        tryVerify(() => page.picture.ready, 5000)
        compare(page.zoom, 1)
        // Aimed at the view: the zoomed content moves under the pointer.
        const area = findChild(page, "imageFlick")
        mouseWheel(area, 195, 300, 0, 120)
        fuzzyCompare(page.zoom, 1.2, 0.001)
        for (let i = 0; i < 20; ++i)
            mouseWheel(area, 195, 300, 0, 120)
        compare(page.zoom, 5)
        for (let i = 0; i < 40; ++i)
            mouseWheel(area, 195, 300, 0, -120)
        compare(page.zoom, 0.8)
        // A double click makes it whole, then zooms in, then whole again.
        mouseDoubleClickSequence(area, 100, 100)
        compare(page.zoom, 1)
        mouseDoubleClickSequence(area, 100, 100)
        compare(page.zoom, 2.5)
        mouseDoubleClickSequence(area, 100, 100)
        compare(page.zoom, 1)

        const titled = createTemporaryObject(viewer, testCase, { source: "", title: "برنامه امتحانات" })
        compare(findChild(titled, "mediaTitle").text, "برنامه امتحانات")
        tryVerify(() => titled.picture.failed)
    }

    // A server picture that is an SVG (here one drawing a file of this
    // machine) is refused: the broken view, nothing drawn.
    function test_anSvgFromTheServerIsRefused() {
        verify(testBackend.setFault("GET", "/media/slide-library.png", "svg_image"))
        const image = createTemporaryObject(picture, testCase, { source: testBackend.webBase + "media/slide-library.png" })
        tryVerify(() => image.failed, 5000)
        verify(findChild(image, "imageBroken").visible)
        verify(!findChild(image, "networkImage").visible)
    }

    Component {
        id: grid
        Grid {
            columns: 4
            property alias pictures: pictures
            Repeater {
                id: pictures
                model: 20
                NetworkImage {
                    required property int index
                    width: 90
                    height: 60
                    fillMode: Image.PreserveAspectCrop
                    source: testBackend.webBase + "pictures/" + index + ".png"
                }
            }
        }
    }

    // Twenty pictures of 5600 x 5600 (a small file each, 125 MB decoded at
    // full size): decoded at the size shown, they stay under 200 MB
    // together, at their peak too.
    function test_hugePicturesCostWhatTheyShow() {
        testBackend.servePictures(5600, 5600, 20)
        gc()
        wait(100)
        const before = testBackend.residentMiB()
        testBackend.resetPeakMemory()
        const shown = createTemporaryObject(grid, testCase)
        tryVerify(() => {
            for (let i = 0; i < 20; ++i) {
                if (!shown.pictures.itemAt(i).ready)
                    return false
            }
            return true
        }, 60000)
        const peak = testBackend.peakMiB() - before
        const after = testBackend.residentMiB() - before
        console.log("twenty 5600x5600 pictures: peak +" + peak.toFixed(1) + " MiB, resident +" + after.toFixed(1) + " MiB")
        verify(peak < 200, "peak +" + peak + " MiB")
        verify(after < 200, "resident +" + after + " MiB")
        for (let i = 0; i < 20; ++i)
            verify(shown.pictures.itemAt(i).naturalSize.width <= 180, "decoded at " + shown.pictures.itemAt(i).naturalSize.width)
    }
}
