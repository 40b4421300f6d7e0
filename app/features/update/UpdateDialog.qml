pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Update

// The optional update, offered in a white rounded dialog.
Item {
    id: dialog
    objectName: "updateDialog"

    required property appUpdateInfo info

    implicitWidth: Math.min(420 * ResponsiveContext.scale, ResponsiveContext.screenWidth - 32 * ResponsiveContext.scale)
    implicitHeight: box.height

    Rectangle {
        id: box
        width: parent.width
        height: content.implicitHeight + 48 * ResponsiveContext.scale
        radius: 24 * ResponsiveContext.scale
        color: "white"

        UpdateContent {
            id: content
            x: 24 * ResponsiveContext.scale
            y: 24 * ResponsiveContext.scale
            width: parent.width - 48 * ResponsiveContext.scale
            info: dialog.info
            updateAction: () => {
                const url = dialog.info.updateUrl
                Navigation.dismiss(dialog)
                const failure = UpdateLink.open(url)
                if (failure.length > 0)
                    Snack.show(failure, true)
            }
            laterAction: () => Navigation.dismiss(dialog)
        }
    }
}
