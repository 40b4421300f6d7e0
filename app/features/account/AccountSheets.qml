pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The account page's sheets. Each returns its route at once; nothing waits
// for the sheet to close.
QtObject {
    readonly property url _accounts: Qt.resolvedUrl("AccountsSheet.qml")
    readonly property url _addAccount: Qt.resolvedUrl("AddAccountSheet.qml")
    readonly property url _changePassword: Qt.resolvedUrl("ChangePasswordSheet.qml")

    function showAccountsSheet(): Route {
        return Navigation.showSheet(_accounts, {}, { dismissible: true })
    }

    // Over the saved-accounts sheet.
    function showAddAccount(): Route {
        return Navigation.showSheet(_addAccount, {}, { dismissible: true })
    }

    function showChangePasswordSheet(): Route {
        return Navigation.showSheet(_changePassword, {}, { dismissible: true })
    }
}
