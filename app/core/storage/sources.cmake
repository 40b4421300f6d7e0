# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/storage/securestore.h core/storage/securestore.cpp core/storage/serialqueue.h
    core/storage/accountstore.h core/storage/accountstore.cpp)
if(WIN32)
    list(APPEND VELK_CORE_SOURCES core/storage/dpapistore.cpp)
endif()
# The generated QML type registrations include these headers by their bare names.
include_directories(${CMAKE_CURRENT_LIST_DIR})
