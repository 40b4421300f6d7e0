pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Account

// The account tab: who is signed in, the profile the server holds, and the
// entries for the password, the saved accounts, the web application, the
// brand's site, the support chat, the server's links, the version and the
// sign-out. Its screen is AccountPageController; pulling down re-reads the
// profile and the session.
Rectangle {
    id: page
    objectName: "accountTab"

    readonly property AccountPageController controller: AccountPageController {
        state: AppState
    }
    readonly property real _s: ResponsiveContext.scale

    function openSupportChat(): void {
        Navigation.push(page.controller.webPage, page.controller.supportChatPage())
    }

    function openMenuLink(link: menuLink): void {
        const action = page.controller.linkAction(link)
        if (action === MenuLinkAction.SupportChat)
            page.openSupportChat()
        else if (action === MenuLinkAction.WebView)
            Navigation.push(page.controller.webPage, page.controller.menuLinkPage(link))
        else if (action === MenuLinkAction.Browser)
            page.controller.openExternal(link.url)
    }

    function confirmLogout(): void {
        if (page.controller.signingOut)
            return
        Dialogs.confirm("خروج از حساب", "با خروج، این حساب از فهرست حساب‌های دستگاه حذف می‌شود. ادامه می‌دهید؟", "خروج", true).then(outcome => {
            // Only "yes": a tap outside closes without a result.
            if (outcome.hasResult && outcome.value === true)
                page.controller.logout()
        })
    }

    color: AppTheme.pageBackground

    Connections {
        target: pull.refreshState
        function onStarted() {
            page.controller.refreshSession()
        }
    }

    PullToRefresh {
        id: pull
        objectName: "accountPull"
        anchors.fill: parent
        read: page.controller.profile
        spacing: 14 * page._s

        ProfileHeader {
            objectName: "profileHeader"
            width: parent.width
            fullName: page.controller.fullName
            chips: page.controller.chips
        }

        ContentWidth {
            width: parent.width
            height: cards.implicitHeight

            Column {
                id: cards
                x: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                SkeletonBox {
                    objectName: "profileLoading"
                    width: parent.width
                    boxHeight: 120
                    radius: 20
                    visible: page.controller.profile.loading
                }
                InfoCard {
                    width: parent.width
                    visible: page.controller.profile.ready && page.controller.infoLines.length > 0
                    lines: page.controller.infoLines
                }

                VelkCard {
                    objectName: "accountCard"
                    width: parent.width
                    padding: 6 * page._s
                    Column {
                        width: parent.width
                        MenuRow {
                            objectName: "changePasswordRow"
                            width: parent.width
                            icon: "lock_reset"
                            accent: AppColors.primary
                            title: "تغییر رمز عبور"
                            subtitle: "رمز ورود خود را به‌روز کنید"
                            action: () => AccountSheets.showChangePasswordSheet()
                        }
                        MenuRow {
                            objectName: "accountsRow"
                            width: parent.width
                            icon: "switch_account"
                            accent: AppTheme.accountsAccent
                            title: "حساب‌های کاربری"
                            subtitle: page.controller.accountsSubtitle
                            action: () => AccountSheets.showAccountsSheet()
                        }
                        MenuRow {
                            objectName: "webAppRow"
                            width: parent.width
                            icon: "open_in_new"
                            accent: AppTheme.webAppAccent
                            title: "ورود به وب اپلیکیشن"
                            subtitle: "باز کردن پنل در مرورگر گوشی"
                            action: () => page.controller.openWebApp()
                        }
                        MenuRow {
                            objectName: "siteRow"
                            width: parent.width
                            icon: "globe"
                            accent: AppTheme.siteAccent
                            title: page.controller.siteTitle
                            subtitle: page.controller.siteSubtitle
                            action: () => page.controller.openSite()
                        }
                    }
                }

                VelkCard {
                    objectName: "supportCard"
                    width: parent.width
                    padding: 6 * page._s
                    MenuRow {
                        objectName: "supportRow"
                        width: parent.width
                        icon: "support_agent"
                        accent: AppTheme.supportAccent
                        title: page.controller.supportTitle
                        subtitle: "گفتگو آنلاین با پشتیبانی"
                        action: () => page.openSupportChat()
                    }
                }

                VelkCard {
                    objectName: "menuLinksCard"
                    width: parent.width
                    padding: 6 * page._s
                    visible: page.controller.profile.ready && page.controller.menuLinks.length > 0
                    Column {
                        width: parent.width
                        Repeater {
                            model: page.controller.menuLinks
                            delegate: MenuRow {
                                id: linkRow
                                objectName: "menuLinkRow"
                                required property menuLink modelData
                                width: parent.width
                                icon: page.controller.menuIcon(modelData.icon)
                                accent: AppTheme.menuLinkAccent
                                title: modelData.title
                                subtitle: modelData.subtitle
                                action: () => page.openMenuLink(linkRow.modelData)
                            }
                        }
                    }
                }

                VelkCard {
                    objectName: "aboutCard"
                    width: parent.width
                    padding: 6 * page._s
                    Column {
                        width: parent.width
                        MenuRow {
                            objectName: "aboutRow"
                            width: parent.width
                            icon: "info"
                            accent: AppTheme.aboutAccent
                            title: "درباره برنامه"
                            subtitle: page.controller.aboutSubtitle
                        }
                        MenuRow {
                            objectName: "signOutRow"
                            width: parent.width
                            icon: "logout"
                            accent: AppTheme.signOutAccent
                            title: "خروج از حساب"
                            subtitle: "حساب فعلی از این دستگاه حذف می‌شود"
                            action: () => page.confirmLogout()
                        }
                    }
                }

                // Room for the shell's tab bar.
                Item {
                    width: parent.width
                    height: 110 * page._s
                }
            }
        }
    }
}
