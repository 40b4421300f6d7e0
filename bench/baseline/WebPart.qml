import QtQuick
import QtWebEngine

// The web engine as the client starts it before a web tab is shown: a
// persistent profile and, when an address is given, a hidden view loading it.
Item {
    id: part

    property string url

    WebEngineProfile {
        id: profile
        storageName: "baseline"
        persistentCookiesPolicy: WebEngineProfile.AllowPersistentCookies
    }

    Loader {
        anchors.fill: parent
        active: part.url.length > 0
        visible: false
        sourceComponent: WebEngineView {
            profile: profile
            url: part.url
        }
    }
}
