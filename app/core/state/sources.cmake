# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/state/statecontainer.h core/state/statecontainer.cpp)
