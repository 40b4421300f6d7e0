pragma Singleton
import QtQuick

// Line icons drawn on a 24 × 24 grid, stroked with round ends: each name
// says what the icon shows. Screens may add the names they need.
QtObject {
    readonly property var paths: ({
        "check_circle": "M 21 12 A 9 9 0 1 1 3 12 A 9 9 0 1 1 21 12 M 8 12.5 L 11 15.5 L 16.5 9.5",
        "error_outline": "M 21 12 A 9 9 0 1 1 3 12 A 9 9 0 1 1 21 12 M 12 7.5 L 12 13 M 12 16.4 L 12 16.6",
        "info": "M 21 12 A 9 9 0 1 1 3 12 A 9 9 0 1 1 21 12 M 12 11 L 12 16.5 M 12 7.6 L 12 7.8",
        "refresh": "M 19 12 A 7 7 0 1 1 16.95 7.05 M 17.5 3.5 L 17.5 7.5 L 13.5 7.5",
        "chevron_left": "M 14.5 5.5 L 8 12 L 14.5 18.5",
        "chevron_right": "M 9.5 5.5 L 16 12 L 9.5 18.5",
        "arrow_forward": "M 4.5 12 L 19 12 M 13 6 L 19 12 L 13 18",
        "arrow_back": "M 19.5 12 L 5 12 M 11 6 L 5 12 L 11 18",
        "wifi_off": "M 2.5 9 A 13.5 13.5 0 0 1 21.5 9 M 5.5 12.5 A 9 9 0 0 1 18.5 12.5 M 8.5 16 A 4.5 4.5 0 0 1 15.5 16 M 12 19.4 L 12 19.6 M 3.5 3.5 L 20.5 20.5",
        "inbox": "M 3.5 13.5 L 6.5 5.5 L 17.5 5.5 L 20.5 13.5 L 20.5 19 L 3.5 19 Z M 3.5 13.5 L 8.5 13.5 L 9.5 15.5 L 14.5 15.5 L 15.5 13.5 L 20.5 13.5",
        "close": "M 6 6 L 18 18 M 18 6 L 6 18",
        "check": "M 5 12.5 L 9.5 17 L 19 7.5",
        "person": "M 16 8 A 4 4 0 1 1 8 8 A 4 4 0 1 1 16 8 M 4.5 20 A 7.5 7.5 0 0 1 19.5 20",
        "home": "M 3.5 11 L 12 4 L 20.5 11 M 6 9 L 6 20 L 18 20 L 18 9 M 10 20 L 10 14.5 L 14 14.5 L 14 20",
        "download": "M 12 4 L 12 15 M 7 10.5 L 12 15.5 L 17 10.5 M 5 19.5 L 19 19.5",
        "lock": "M 6 11 L 18 11 L 18 20 L 6 20 Z M 8.5 11 L 8.5 8 A 3.5 3.5 0 0 1 15.5 8 L 15.5 11 M 12 14.5 L 12 16.5",
        "visibility": "M 2.5 12 Q 12 3 21.5 12 Q 12 21 2.5 12 Z M 15 12 A 3 3 0 1 1 9 12 A 3 3 0 1 1 15 12",
        "visibility_off": "M 2.5 12 Q 12 3 21.5 12 Q 12 21 2.5 12 Z M 15 12 A 3 3 0 1 1 9 12 A 3 3 0 1 1 15 12 M 4 4 L 20 20",
        "login": "M 13.5 4.5 L 19.5 4.5 L 19.5 19.5 L 13.5 19.5 M 3.5 12 L 14.5 12 M 10.5 8 L 14.5 12 L 10.5 16",
        "send": "M 3.5 11.5 L 20.5 4 L 14 20.5 L 11 13 Z M 11 13 L 20.5 4",
        "sms": "M 4 5 L 20 5 L 20 16 L 9 16 L 5 19.5 L 5 16 L 4 16 Z M 8 10.5 L 8 10.7 M 12 10.5 L 12 10.7 M 16 10.5 L 16 10.7",
        "delete": "M 4.5 6.5 L 19.5 6.5 M 9.5 6.5 L 9.5 4 L 14.5 4 L 14.5 6.5 M 6.5 6.5 L 7.5 20 L 16.5 20 L 17.5 6.5 M 10 10 L 10 16.5 M 14 10 L 14 16.5",
        "switch_account": "M 14 7.5 A 3 3 0 1 1 8 7.5 A 3 3 0 1 1 14 7.5 M 4.5 18.5 A 6.5 6.5 0 0 1 14 13 M 15 16 L 21 16 M 18.5 13.5 L 21 16 L 18.5 18.5 M 21 20.5 L 15 20.5"
    })

    function path(name: string): string {
        const p = paths[name]
        return p === undefined ? "" : p
    }
}
