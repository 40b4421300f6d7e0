import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Dashboard
import "../../../qml/GateHelpers.js" as H

// The dashboard of the demo student in the real root: its sections, what
// each opens, the links that leave the client and the refetches.
TestCase {
    id: testCase
    name: "Dashboard"
    when: windowShown
    visible: true

    property var window: null

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "1001" }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 390, height: 844 })
        window.show()
        tryVerify(() => item("dashboardBody") !== null && item("dashboardBody").visible, 15000)
    }

    function cleanupTestCase() {
        window.close()
    }

    function init() {
        Navigation.closeAllAboveFirst()
        AppState.shellTab = 2
        tryVerify(() => item("dashboardBody") !== null && item("dashboardBody").visible, 5000)
        item("pullFlickable").contentY = 0
        compare(Navigation.count, 1)
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function all(name) {
        return H.findAll(window.contentItem, name)
    }

    function scrollTo(target) {
        const flick = item("pullFlickable")
        const y = target.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(y - 80, flick.contentHeight - flick.height))
    }

    // Waits until the sheet holding `content` has risen into its place.
    function risen(content) {
        // The sheet's frame: the content sits in its holder.
        tryCompare(content.parent.parent, "entering", 0, 3000)
    }

    function test_headerAndSections() {
        compare(item("headerTitle").text, "دبیرستان دخترانه فرزانگان")
        compare(item("headerGreeting").text, "روز بخیر زهرا محمدی")
        compare(item("initialsText").text, "زم")
        compare(item("badgeText").text, "4")
        verify(item("notificationBadge").visible)
        // The school's promotion of its Instagram page is left out everywhere.
        const slider = item("newsSlider")
        compare(slider.count, 3)
        verify(slider.timerRuns)
        verify(item("sliderDots").visible)
        compare(all("latestNewsRow").length, 3)
        // The grid makes the tiles near the view: all eight once it is in sight.
        H.reveal(item("pullFlickable"), item("shortcutGrid"))
        tryVerify(() => all("shortcutTile").length === 8)
        verify(item("statsCard").visible)
        verify(item("promoBanner").visible)
        const page = item("dashboardTab")
        compare(item("socialBanners").visible, page.controller.view.showSocial)
        if (page.controller.view.showSocial) {
            // The addresses are isolated where the sentence is built, not in the page.
            const address = H.find(item("instagramBanner"), "bannerAddress").text
            verify(address.startsWith("\u2066") && address.endsWith("\u2069"), address)
            compare(H.find(item("instagramBanner"), "bannerTitle").text, page.controller.instagram.title)
        }
        // The collapsed message card: cut with "…" and the more button.
        const body = item("messageBody").text
        verify(body.endsWith("…"))
        verify(body.length <= 221)
        verify(item("messageMoreButton").visible)
        verify(item("messageLinkButton") === null)
    }

    function test_sliderAdvancesAndWraps() {
        // The timer may have moved it already: steps count from where it is.
        const slider = item("newsSlider")
        const start = slider.currentIndex
        for (let step = 1; step <= 3; ++step) {
            slider.advance()
            tryCompare(slider, "currentIndex", (start + step) % 3, 2000)
        }
    }

    function test_messagesPageShowsEveryMessageWhole() {
        mouseClick(item("messageMoreButton"))
        tryVerify(() => item("systemMessagesPage") !== null, 3000)
        const page = item("systemMessagesPage")
        compare(page.messages.length, 4)
        // Found items are the visible ones: the page has no empty state.
        verify(H.find(page, "messagesEmpty") === null)
        tryVerify(() => H.find(page, "messageBody") !== null, 3000)
        verify(!H.find(page, "messageBody").text.endsWith("…"))
        verify(H.find(page, "messageMoreButton") === null)
        Navigation.back()
        tryVerify(() => item("systemMessagesPage") === null)

        Dashboard.openSystemMessages([])
        tryVerify(() => item("messagesEmpty") !== null && item("messagesEmpty").visible)
        compare(item("messagesEmpty").message, "در حال حاضر پیام سیستمی برای نمایش وجود ندارد.")
    }

    function test_allNewsThenDetailAndItsTrimmedLink() {
        const card = item("latestNews")
        Dashboard.showAllNews(card.news)
        tryVerify(() => item("allNewsSheet") !== null, 3000)
        compare(all("newsRow").length, 6)
        // An item without `ago` shows its date.
        const times = all("newsRowTime").map(t => t.text)
        verify(times.indexOf("1403/07/29") >= 0)
        const before = Navigation.count
        risen(item("allNewsSheet"))
        mouseClick(all("newsRow")[0])
        tryVerify(() => item("allNewsSheet") === null && item("newsDetailSheet") !== null, 3000)
        compare(Navigation.count, before)
        compare(item("newsDetailTitle").text, "برنامه امتحانات میان‌نوبت آبان ماه اعلام شد")
        compare(item("newsDetailDate").text, "1403/08/06")
        // The server sent the link with spaces around it: the trimmed address leaves.
        const link = item("newsLinkButton")
        verify(link.visible)
        const opened = testBackend.openedUrls().length
        link.action()
        compare(testBackend.openedUrls().length, opened + 1)
        compare(testBackend.openedUrls()[opened], testBackend.webBase + "news.php?id=214")
        // The sheet stays open.
        verify(item("newsDetailSheet") !== null)
    }

    function test_newsDetailWithoutTextOrLink() {
        const latest = item("latestNews").news
        const plain = latest.find(n => n.text.length === 0)
        Dashboard.showNewsDetail(plain)
        tryVerify(() => item("newsDetailSheet") !== null)
        compare(item("newsDetailText").text, "متنی برای این خبر ثبت نشده است.")
        verify(item("newsLinkButton") === null)
    }

    function test_onlyWebMailPhoneAndSmsLeave() {
        const opened = testBackend.openedUrls().length
        const refused = ["file:///etc/passwd", "javascript:alert(1)", "whatsapp://send?text=x", "intent://x", "", "   "]
        for (const address of refused)
            verify(DashboardLinks.open(address).length > 0, address)
        compare(testBackend.openedUrls().length, opened)
        for (const address of ["mailto:office@school.example", "tel:+982112345678", "sms:+989121234567", " https://school.example/a "])
            compare(DashboardLinks.open(address), "", address)
        compare(testBackend.openedUrls().length, opened + 4)
        compare(testBackend.openedUrls()[opened + 3], "https://school.example/a")
    }

    function test_shortcutsOpenWhatTheirTypeSays() {
        H.reveal(item("pullFlickable"), item("shortcutGrid"))
        tryVerify(() => all("shortcutTile").length === 8)
        const tiles = all("shortcutTile")
        const byKey = key => tiles.find(t => t.modelData.key === key)
        // A native key whose page has not been registered does nothing.
        const count = Navigation.count
        compare(PageRegistry.resolveShortcut("native", "online_exam", "", "").action, ShortcutAction.None)
        // The classroom's key opens the classroom.
        byKey("virtual_class").tapAction()
        tryVerify(() => item("classroomPage") !== null, 5000)
        compare(Navigation.count, count + 1)
        Navigation.closeAllAboveFirst()
        // A registered one opens its page.
        PageRegistry.add("grades", Qt.resolvedUrl("FeaturePage.qml"))
        byKey("grades").tapAction()
        tryVerify(() => item("registeredFeaturePage") !== null, 3000)
        compare(Navigation.count, count + 1)
        Navigation.closeAllAboveFirst()
        // "tab" switches to the chat tab.
        byKey("chat").tapAction()
        compare(AppState.shellTab, 3)
        AppState.shellTab = 2
        // Any other type opens the server page in the web view.
        byKey("quiz").tapAction()
        tryCompare(Navigation, "count", count + 1, 3000)
        const view = item("velkWebView")
        verify(view)
        compare(view.path, "quiz.php")
        compare(view.showHeader, true)
        compare(view.title, "آزمون آنلاین")
        // Styles follow the icon key.
        compare(byKey("grades").look.icon, "menu_book")
        compare(byKey("library").look.icon, "apps")
    }

    function test_notificationsSheetRefetchesTheDashboard() {
        const indexBefore = testBackend.requestCount("dashboard.php", "index")
        const listBefore = testBackend.requestCount("dashboard.php", "notifications")
        mouseClick(item("notificationBell"))
        tryVerify(() => item("notificationsSheet") !== null, 3000)
        tryVerify(() => all("notificationTile").length === 5, 5000)
        const tiles = all("notificationTile")
        compare(tiles[0].look.icon, "menu_book")
        compare(tiles[4].look.icon, "notifications")
        // A tile with no text and no `ago` shows its date.
        verify(H.find(tiles[4], "notificationText") === null)
        compare(H.find(tiles[4], "notificationTime").text, "1403/08/02")
        Navigation.back()
        tryVerify(() => item("notificationsSheet") === null, 3000)
        tryVerify(() => testBackend.requestCount("dashboard.php", "index") === indexBefore + 1, 5000)
        // A second opening fetches the list again.
        mouseClick(item("notificationBell"))
        tryVerify(() => testBackend.requestCount("dashboard.php", "notifications") === listBefore + 2, 5000)
        // Closed by a tap outside it, it refetches too.
        tryVerify(() => item("notificationsSheet") !== null)
        risen(item("notificationsSheet"))
        mouseClick(window.contentItem, 195, 40)
        tryVerify(() => item("notificationsSheet") === null, 3000)
        tryVerify(() => testBackend.requestCount("dashboard.php", "index") === indexBefore + 2, 5000)
    }

    function test_avatarAndPromoSwitchTabs() {
        mouseClick(item("initialsAvatar"))
        compare(AppState.shellTab, 0)
        AppState.shellTab = 2
        const promo = item("promoButton")
        const flick = item("pullFlickable")
        scrollTo(promo)
        mouseClick(promo)
        compare(AppState.shellTab, 1)
        flick.contentY = 0
    }

    function test_pullRefetchesAndKeepsTheBody() {
        const before = testBackend.requestCount("dashboard.php", "index")
        verify(item("dashboardPull").refresh())
        verify(item("dashboardBody").visible)
        tryVerify(() => testBackend.requestCount("dashboard.php", "index") === before + 1, 5000)
        tryCompare(item("dashboardPull"), "busy", false, 5000)
        verify(item("dashboardBody").visible)
    }
}
