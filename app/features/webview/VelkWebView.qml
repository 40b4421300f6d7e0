pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.WebView

// A server page inside the client, signed in by a one-time ticket.
Item {
    id: view

    // The server page opened through a ticket ("chatroom.php").
    property string path
    // A complete address opened directly instead, without a ticket.
    property string url
    // A page of its own with a header and its own back handling.
    property bool showHeader: false
    property string title
    // Ask for desktop pages instead of mobile pages.
    property bool desktopMode: false

    // Told every non-empty address the view reaches.
    signal urlReported(string address)

    // Goes back in the page history; false when there is none.
    function handleBack(): bool {
        return false
    }
    // The address on screen, "" before there is one.
    function currentUrl(): string {
        return ""
    }
    function isOnMenuApp(): bool {
        return WebRules.menuAppUrl(view.currentUrl()) || view.currentUrl().length === 0
    }
    function isMenuAppUrl(address: string): bool {
        return WebRules.menuAppUrl(address)
    }
    function reloadSession() {
    }
}
