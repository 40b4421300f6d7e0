# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/services/appinfo.h core/services/pushservice.h core/services/pushservice.cpp
    core/services/connectivityprobe.h core/services/connectivityprobe.cpp core/services/singleinstance.h core/services/singleinstance.cpp
    core/services/websessionhost.h core/services/websessionhost.cpp)
# The generated QML type registrations include these headers by their bare names.
include_directories(${CMAKE_CURRENT_LIST_DIR})
