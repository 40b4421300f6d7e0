# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/brand/brandconfig.h core/brand/brandconfig.cpp core/brand/appbrand.h core/brand/appbrand.cpp)
# The generated QML type registrations include these headers by their bare names.
include_directories(${CMAKE_CURRENT_LIST_DIR})
