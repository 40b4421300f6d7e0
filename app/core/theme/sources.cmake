# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES
    core/theme/responsivemetrics.h core/theme/responsivemetrics.cpp
    core/theme/appcolors.h core/theme/appcolors.cpp
    core/theme/localization.h core/theme/localization.cpp
    core/theme/sceneeffects.h core/theme/sceneeffects.cpp)
list(APPEND VELK_CORE_QML core/theme/AppTheme.qml core/theme/ResponsiveContext.qml)
list(APPEND VELK_CORE_QML_SINGLETONS core/theme/AppTheme.qml core/theme/ResponsiveContext.qml)
# The type registrations include headers by bare name.
include_directories(${CMAKE_CURRENT_LIST_DIR})
