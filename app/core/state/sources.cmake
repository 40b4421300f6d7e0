# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/state/asyncprovider.h
    core/state/asyncprovider.cpp core/state/screenwrite.h core/state/screenwrite.cpp
    core/state/screenread.h core/state/screenread.cpp core/state/sessionscope.h)
# The generated QML type registrations include these headers by their bare names.
include_directories(${CMAKE_CURRENT_LIST_DIR})
