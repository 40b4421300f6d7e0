import QtQuick
import QtTest
import Velk.Core

TestCase {
    id: testCase
    name: "Kit"
    width: 390
    height: 800
    when: windowShown
    visible: true

    Component { id: errorState; ErrorState {} }
    Component { id: brandButton; BrandButton { width: 300 } }
    Component { id: sectionHeader; SectionHeader { width: 350 } }
    Component { id: loadingList; LoadingList { width: 300 } }
    Component { id: card; VelkCard { width: 300 } }
    Component { id: header; BrandHeader { width: 390 } }
    Component { id: contentWidth; ContentWidth { width: 1280; height: 100 } }
    Component { id: pill; PillBadge {} }
    Component { id: mediaHeader; MediaPageHeader { width: 390 } }
    Component {
        id: row
        Row {
            width: 300
            property alias label: label
            VelkText {
                id: label
                width: parent.width
            }
        }
    }

    function cleanup() {
        ResponsiveContext.screenWidth = 390
        ResponsiveContext.screenHeight = 844
    }

    // The focus mark is drawn: the brand ring just outside the button,
    // nothing there without the focus.
    function test_focusMarkIsDrawn() {
        const button = createTemporaryObject(brandButton, testCase, { x: 40, y: 40, label: "ورود", action: () => {} })
        waitForRendering(button)
        const ringAt = (image) => image.pixel(40 - 2, 40 + button.height / 2)
        let image = grabImage(testCase)
        verify(!Qt.colorEqual(ringAt(image), AppColors.primary), "no mark without the focus")
        button.forceActiveFocus(Qt.TabFocusReason)
        waitForRendering(button)
        image = grabImage(testCase)
        verify(Qt.colorEqual(ringAt(image), AppColors.primary), "the brand ring beside the button: " + ringAt(image))
        button.focus = false
        waitForRendering(button)
        verify(!Qt.colorEqual(ringAt(grabImage(testCase)), AppColors.primary), "gone with the focus")
    }

    function test_errorStateRetries() {
        let retries = 0
        const state = createTemporaryObject(errorState, testCase, {
            width: 390, message: "خطایی در عملیات مورد نظر رخ داد. با پشتیبانی تماس بگیرید", retry: () => retries++
        })
        verify(state)
        compare(findChild(state, "errorMessage").text, "خطایی در عملیات مورد نظر رخ داد. با پشتیبانی تماس بگیرید")
        const button = findChild(state, "retryButton")
        verify(button.visible)
        compare(button.width, 180)
        mouseClick(button)
        mouseClick(button)
        compare(retries, 2)
    }

    function test_brandButtonRules_data() {
        return [
            { tag: "action, not loading", hasAction: true, loading: false, acts: true, spinner: false, opacity: 1 },
            { tag: "action, loading", hasAction: true, loading: true, acts: false, spinner: true, opacity: 0.65 },
            { tag: "no action", hasAction: false, loading: false, acts: false, spinner: false, opacity: 0.65 },
            { tag: "no action, loading", hasAction: false, loading: true, acts: false, spinner: true, opacity: 0.65 },
        ]
    }

    function test_brandButtonRules(data) {
        let presses = 0
        const props = { label: "ورود", icon: "check", loading: data.loading }
        if (data.hasAction)
            props.action = () => presses++
        const button = createTemporaryObject(brandButton, testCase, props)
        compare(button.active, data.acts)
        compare(button.opacity, data.opacity)
        compare(findChild(button, "buttonSpinner").visible, data.spinner)
        compare(findChild(button, "buttonContent").visible, !data.spinner)
        compare(button.height, 54)
        mouseClick(button)
        compare(presses, data.acts ? 1 : 0)
    }

    function test_sectionHeaderActionNeedsCallback_data() {
        return [
            { tag: "label and callback", label: "همه", callback: true, shown: true },
            { tag: "label only", label: "همه", callback: false, shown: false },
            { tag: "callback only", label: "", callback: true, shown: false },
            { tag: "neither", label: "", callback: false, shown: false },
        ]
    }

    function test_sectionHeaderActionNeedsCallback(data) {
        let taps = 0
        const props = { title: "اعلان‌ها", actionLabel: data.label }
        if (data.callback)
            props.action = () => taps++
        const item = createTemporaryObject(sectionHeader, testCase, props)
        const action = findChild(item, "sectionAction")
        compare(action.visible, data.shown)
        if (data.shown) {
            mouseClick(action)
            compare(taps, 1)
        }
    }

    function test_loadingListScales() {
        ResponsiveContext.screenWidth = 468 // 468 / 390 = 1.2
        const list = createTemporaryObject(loadingList, testCase, { rowCount: 4, rowHeight: 74 })
        const boxes = []
        for (let i = 0; i < list.children.length; ++i) {
            const row = list.children[i]
            if (row.height > 0 && row.children.length > 0)
                boxes.push(row.children[0])
        }
        compare(boxes.length, 4)
        for (const box of boxes) {
            fuzzyCompare(box.height, 88.8, 0.001)
            fuzzyCompare(box.children[0].radius, 21.6, 0.001)
        }
        fuzzyCompare(list.height, 4 * (88.8 + 14.4), 0.01)
    }

    function test_cardPrefersGradient() {
        // The card's box (beneath it only its shadow).
        const boxOf = card => Array.from(card.children).find(k => k.hasGradient !== undefined)
        const c = createTemporaryObject(card, testCase, { color: "red", gradientColors: AppColors.brandGradient })
        const box = boxOf(c)
        verify(box.hasGradient)
        const plain = createTemporaryObject(card, testCase, { color: "red" })
        verify(!boxOf(plain).hasGradient)
        compare(plain.tappable, false)
        let taps = 0
        const tappable = createTemporaryObject(card, testCase, { height: 80, tapAction: () => taps++ })
        mouseClick(tappable)
        compare(taps, 1)
    }

    function test_headerSubtitleOnlyWhenGiven() {
        const bare = createTemporaryObject(header, testCase, { title: "نمرات" })
        verify(!findChild(bare, "headerSubtitle").visible)
        verify(findChild(bare, "backControl").visible)
        const full = createTemporaryObject(header, testCase, { title: "نمرات", subtitle: "ریاضی" })
        verify(findChild(full, "headerSubtitle").visible)
    }

    function test_contentWidthCapsOnTablets() {
        ResponsiveContext.screenWidth = 1280
        ResponsiveContext.screenHeight = 720
        const tablet = createTemporaryObject(contentWidth, testCase)
        const inner = findChild(tablet, "contentWidthInner")
        compare(inner.width, 760)
        compare(inner.x, (1280 - 760) / 2)
        ResponsiveContext.screenWidth = 390
        ResponsiveContext.screenHeight = 844
        compare(inner.width, 1280)
    }

    function test_byKeyFromQml() {
        compare(AppColors.byKey("green"), Qt.color("#16A34A"))
        compare(AppColors.byKey("Green"), Qt.color("#98A0B5"))
        compare(AppColors.byKey("primary"), AppColors.primary)
    }

    // A server's 1e308 written out: 309 digits. Every single-line text ends
    // in an ellipsis inside its box, pills and headers included.
    function test_longTextsStayInsideTheirBox() {
        const huge = "1" + "0".repeat(308)
        const badge = createTemporaryObject(pill, testCase, { text: huge })
        verify(badge.width <= 220 * ResponsiveContext.scale + 0.5, "pill " + badge.width)
        verify(badge.truncated)
        const small = createTemporaryObject(pill, testCase, { text: "18.5" })
        verify(!small.truncated)
        verify(small.width < 80)

        const line = createTemporaryObject(row, testCase)
        line.label.text = huge
        compare(line.label.width, 300)
        verify(line.label.truncated)

        const section = createTemporaryObject(sectionHeader, testCase, { title: huge, actionLabel: "مشاهده همه", action: () => {} })
        verify(findChild(section, "sectionTitle").truncated)
        verify(section.childrenRect.width <= 350.5, "section " + section.childrenRect.width)

        const brand = createTemporaryObject(header, testCase, { title: huge, subtitle: huge })
        verify(findChild(brand, "headerTitle").truncated)
        verify(findChild(brand, "headerSubtitle").truncated)
        verify(brand.childrenRect.width <= 390.5, "header " + brand.childrenRect.width)

        const media = createTemporaryObject(mediaHeader, testCase, { title: huge })
        verify(findChild(media, "mediaTitle").truncated)
        verify(media.childrenRect.width <= 390.5, "media header " + media.childrenRect.width)
    }
}
