# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/navigation/routestack.h core/navigation/routestack.cpp
    core/navigation/pageregistry.h core/navigation/pageregistry.cpp core/navigation/keyfocus.h core/navigation/keyfocus.cpp)
list(APPEND VELK_CORE_QML
    core/navigation/NavigationHost.qml core/navigation/PageFrame.qml core/navigation/SheetFrame.qml core/navigation/DialogFrame.qml)
# The type registrations include headers by bare name.
include_directories(${CMAKE_CURRENT_LIST_DIR})
