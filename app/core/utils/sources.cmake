# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/utils/jalali.h core/utils/jalali.cpp core/utils/fmt.h core/utils/fmt.cpp core/utils/externallinks.h core/utils/externallinks.cpp core/utils/displaytext.h core/utils/displaytext.cpp core/utils/firstframemark.h core/utils/firstframemark.cpp)
# The generated QML type registrations include these headers by their bare names.
include_directories(${CMAKE_CURRENT_LIST_DIR})
