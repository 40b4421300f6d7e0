pragma ComponentBehavior: Bound
import QtQml
import Velk.Core

// A screen's use of Watch: a keyed family member, an unkeyed provider and a
// key given as a plain object.
QtObject {
    id: page

    property int gdid: 5
    property int refreshedCount: 0

    property Watch recent: Watch {
        provider: "recentGradesProvider"
        key: page.gdid
        onRefreshed: page.refreshedCount++
    }
    property Watch profile: Watch {
        provider: "profileProvider"
    }
    property Watch attendance: Watch {
        provider: "studentAttendanceProvider"
        key: ({ gdid: 3, from: "", to: "1403/09/01" })
    }

    readonly property int recentCount: recent.value ? recent.value.length : 0
    readonly property string firstDisplay: recentCount > 0 ? recent.value[0].display : ""
    readonly property string schoolName: profile.value ? profile.value.schoolName : "-"
}
