# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/brand/brandconfig.h core/brand/brandconfig.cpp)
