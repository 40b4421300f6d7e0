import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The account tab and its sheets in the real root against the demo school,
// as the demo student who saved her account on this machine.
TestCase {
    id: testCase
    name: "AccountPage"
    when: windowShown
    visible: true

    property var window: null

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "1001" }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 420, height: 860 })
        window.show()
        tryVerify(() => item("mainShell") !== null, 10000, "the shell is shown")
    }

    function cleanupTestCase() {
        window.close()
    }

    function init() {
        Navigation.closeAllAboveFirst()
        tryCompare(Navigation, "count", 1)
        AppState.shellTab = 0
        tryVerify(() => item("accountTab") !== null)
        flick().contentY = 0
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function flick() {
        return H.find(item("accountPull"), "pullFlickable")
    }

    function reveal(target) {
        verify(target)
        H.reveal(flick(), target)
        waitForRendering(target)
        return target
    }

    function texts(name) {
        return H.findAll(window.contentItem, name).map(found => found.text)
    }

    function type(field, text) {
        mouseClick(field.input)
        for (const ch of text)
            keyClick(ch)
    }

    function sheet(name) {
        tryVerify(() => item(name) !== null, 3000, name + " is shown")
        waitForRendering(item(name))
        return item(name)
    }

    function test_1_theHeaderTheProfileAndTheRows() {
        compare(item("profileName").text, "زهرا محمدی")
        compare(H.findAll(item("profileHeader"), "profileChip").map(c => c.text), ["دانش‌آموز", "هفتم الف", "دبیرستان دخترانه فرزانگان"])
        tryVerify(() => item("infoCard") !== null, 5000, "the profile card is shown")
        compare(H.findAll(item("infoCard"), "infoLine").map(l => l.label), ["نام کاربری", "شماره موبایل", "نوع کاربر", "کلاس", "مدرسه"])
        // Two numbers on the mobile line, one under the other.
        const values = texts("infoValue")
        compare(values[1], "09121234567")
        compare(values[2], "09127654321")
        const mobile = H.findAll(item("infoCard"), "infoValue")
        verify(mobile[2].mapToItem(null, 0, 0).y > mobile[1].mapToItem(null, 0, 0).y)
        // The server's links without the support link, in its order.
        tryVerify(() => item("menuLinksCard") !== null)
        compare(H.findAll(item("menuLinksCard"), "menuRowTitle").map(t => t.text),
                ["سامانه‌ها", "راهنمای سامانه", "وب‌سایت مدرسه", "فیلم‌های آموزشی", "تماس با دفتر مدرسه"])
        compare(H.find(item("accountsRow"), "menuRowSubtitle").text, "افزودن و جابجایی بین حساب‌ها")
        verify(H.find(item("aboutRow"), "menuRowSubtitle").text.indexOf("9.2.2 (210)") > 0)
    }

    function test_2_theWebApplicationOpensInTheBrowserByTicket() {
        const opened = testBackend.openedUrls().length
        mouseClick(reveal(item("webAppRow")))
        tryVerify(() => testBackend.openedUrls().length === opened + 1, 5000)
        verify(testBackend.openedUrls()[opened].startsWith(testBackend.webBase + "weblogin.php?ticket="), testBackend.openedUrls()[opened])
        compare(Navigation.count, 1, "nothing opens inside the client")
    }

    function test_3_supportChatAndWebLinksOpenInside() {
        mouseClick(reveal(item("supportRow")))
        tryCompare(Navigation, "count", 2)
        tryVerify(() => Navigation.top.properties.path === "chatroom.php?contactid=-4", 5000)
        Navigation.back()
        tryCompare(Navigation, "count", 1)

        // The telephone entry of the server's menu opens the support chat too.
        const rows = H.findAll(item("menuLinksCard"), "menuLinkRow")
        mouseClick(reveal(rows[rows.length - 1]))
        tryCompare(Navigation, "count", 2)
        tryVerify(() => Navigation.top.properties.path === "chatroom.php?contactid=-4", 5000)
        Navigation.back()
        tryCompare(Navigation, "count", 1)

        // A browser link leaves through the system.
        const opened = testBackend.openedUrls().length
        mouseClick(reveal(H.findAll(item("menuLinksCard"), "menuLinkRow")[2]))
        tryVerify(() => testBackend.openedUrls().length === opened + 1)
        compare(testBackend.openedUrls()[opened], testBackend.webBase + "index.php")
    }

    function test_4_savedAccountsAddSwitchAndForget() {
        mouseClick(reveal(item("accountsRow")))
        let accounts = sheet("accountsSheet")
        compare(H.findAll(accounts, "savedAccountRow").length, 1)
        verify(H.find(accounts, "activeBadge"))

        mouseClick(H.find(accounts, "addAccountButton"))
        const add = sheet("addAccountSheet")
        // Nothing typed: a toast, nothing sent.
        const logins = testBackend.requestCount("auth.php", "login")
        mouseClick(H.find(add, "addButton"))
        tryCompare(Snack, "message", "نام کاربری و رمز عبور را وارد کنید")
        type(H.find(add, "addUsernameField"), "1002")
        type(H.find(add, "addPasswordField"), "1234")
        mouseClick(H.find(add, "makeActiveSwitch"))
        verify(!add.form.makeActive)
        mouseClick(H.find(add, "addButton"))
        tryVerify(() => item("addAccountSheet") === null, 5000, "only the add sheet closes")
        compare(testBackend.requestCount("auth.php", "login"), logins + 1)
        compare(Snack.message, "حساب کاربری اضافه شد")
        compare(AppState.auth.state.session.user.fullname, "زهرا محمدی")
        accounts = item("accountsSheet")
        tryCompare(H.findAll(accounts, "savedAccountRow"), "length", 2)
        compare(H.find(item("accountsRow"), "menuRowSubtitle").text, "2 حساب ثبت شده")

        // A tap on the other row switches without a password.
        const rows = H.findAll(accounts, "savedAccountRow")
        mouseClick(rows[1])
        tryVerify(() => AppState.auth.state.session.user.fullname === "امیرحسین کریمی", 5000)
        tryCompare(Navigation, "count", 1)
        verify(Snack.message.indexOf("امیرحسین کریمی") > 0)

        // Forget the first account from the sheet; the session's row has no delete button.
        AppState.shellTab = 0
        tryVerify(() => item("accountTab") !== null)
        mouseClick(reveal(item("accountsRow")))
        accounts = sheet("accountsSheet")
        const now = H.findAll(accounts, "savedAccountRow")
        compare(now.length, 2)
        verify(!H.find(now[1], "forgetButton"), "the active row cannot be forgotten")
        mouseClick(H.find(now[0], "forgetButton"))
        tryCompare(H.findAll(accounts, "savedAccountRow"), "length", 1)
        compare(AppState.auth.state.session.user.fullname, "امیرحسین کریمی")
    }

    function test_5_thePasswordChange() {
        mouseClick(reveal(item("changePasswordRow")))
        const form = sheet("changePasswordSheet")
        mouseClick(H.find(form, "savePasswordButton"))
        compare(H.find(form, "currentPasswordField").error, "رمز فعلی را وارد کنید")
        compare(H.find(form, "newPasswordField").error, "رمز جدید باید حداقل ۵ کاراکتر باشد")
        compare(testBackend.requestCount("auth.php", "change_password"), 0)
        type(H.find(form, "currentPasswordField"), "1234")
        type(H.find(form, "newPasswordField"), "secret9")
        type(H.find(form, "repeatPasswordField"), "secret9")
        // The fields never show what was typed.
        compare(H.find(form, "newPasswordField").input.displayText.indexOf("secret"), -1)
        keyClick(Qt.Key_Return)
        tryVerify(() => item("changePasswordSheet") === null, 5000, "the sheet closes")
        compare(testBackend.requestCount("auth.php", "change_password"), 1)
        compare(Snack.message, "رمز عبور با موفقیت تغییر کرد")
    }

    function test_6_signOutAsksFirst() {
        mouseClick(reveal(item("signOutRow")))
        tryVerify(() => item("dialogScrim") !== null, 3000)
        mouseClick(item("dialogScrim"), 5, 5)
        tryCompare(Navigation, "count", 1)
        compare(AppState.auth.state.status, AuthStatus.Authenticated, "a tap outside does not sign out")
        compare(testBackend.requestCount("auth.php", "logout"), 0)
    }
}
