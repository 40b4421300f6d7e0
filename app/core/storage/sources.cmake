# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/storage/securestore.h core/storage/securestore.cpp core/storage/serialqueue.h
    core/storage/accountstore.h core/storage/accountstore.cpp)
if(WIN32)
    list(APPEND VELK_CORE_SOURCES core/storage/dpapistore.cpp)
endif()
