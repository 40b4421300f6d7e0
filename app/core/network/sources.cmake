# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/network/json.h core/network/json.cpp)
list(APPEND VELK_CORE_SOURCES core/network/apiexception.h core/network/apiexception.cpp core/network/apiclient.h core/network/apiclient.cpp)
