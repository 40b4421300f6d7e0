pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Account

// The accounts saved on this machine: a tap switches to one, the delete
// button forgets one, and "افزودن حساب جدید" opens the add-account sheet
// over this one. It follows the sign-in state: the active mark moves with
// the session.
SheetPanel {
    id: sheet
    objectName: "accountsSheet"

    readonly property AccountsSheetState sheetState: AccountsSheetState {
        state: AppState
        onSwitched: Navigation.dismiss(sheet)
    }
    readonly property real _s2: ResponsiveContext.scale

    maxHeightRatio: 0.85
    title: "حساب‌های کاربری"
    icon: "switch_account"

    Column {
        id: list
        width: parent.width
        spacing: 9 * sheet._s2

        Repeater {
            model: sheet.sheetState.rows
            delegate: SavedAccountRow {
                id: accountRow
                objectName: "savedAccountRow"
                required property accountRow modelData
                width: list.width
                account: modelData
                busy: sheet.sheetState.busy
                onSwitchRequested: sheet.sheetState.switchTo(accountRow.modelData.username)
                onForgetRequested: sheet.sheetState.forget(accountRow.modelData.username)
            }
        }

        Item {
            width: parent.width
            height: 4 * sheet._s2
        }

        BrandButton {
            objectName: "addAccountButton"
            width: parent.width
            label: "افزودن حساب جدید"
            icon: "person_add"
            action: () => AccountSheets.showAddAccount()
        }
        // Room under the button, so that its rounded foot is not clipped.
        Item {
            width: parent.width
            height: 4 * sheet._s2
        }
    }
}
