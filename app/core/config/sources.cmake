# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/config/appconfig.h core/config/appconfig.cpp)
