# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES models/session.h models/session.cpp)
list(APPEND VELK_CORE_SOURCES models/reader.h models/reader.cpp models/shared.h models/shared.cpp models/grades.h models/grades.cpp models/attendance.h models/attendance.cpp models/disciplinary.h models/disciplinary.cpp models/dashboard.h models/dashboard.cpp models/classroom.h models/classroom.cpp models/bundles.h models/bundles.cpp)
# The group sheet's state: the kit draws the sheet, the rules run over the
# shared group records.
list(APPEND VELK_CORE_SOURCES models/grouppicker.h models/grouppicker.cpp)
# The group a teacher's screen works on, shared by every such screen.
list(APPEND VELK_CORE_SOURCES models/teachergroupstate.h models/teachergroupstate.cpp)
# The generated QML type registrations include these headers by their bare names.
include_directories(${CMAKE_CURRENT_LIST_DIR})
