# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES providers/authstate.h providers/authstate.cpp providers/authcontroller.h providers/authcontroller.cpp
    providers/sessionprovider.h providers/sessionprovider.cpp providers/connectivitycontroller.h providers/connectivitycontroller.cpp
    providers/updatecontroller.h providers/updatecontroller.cpp
    providers/accountpasswords.h providers/accountpasswords.cpp providers/webtickets.h providers/webtickets.cpp)
list(APPEND VELK_CORE_SOURCES providers/repositories.h providers/repositories.cpp providers/providerkeys.h providers/providertable.h providers/dataproviders.h providers/dataproviders.cpp providers/watch.h providers/watch.cpp)
# The generated QML type registrations include these headers by their bare names.
include_directories(${CMAKE_CURRENT_LIST_DIR})
