# Shared build helpers.

# The Vazirmatn TTF files come from the npm package that scripts/bootstrap
# fetches into a cache outside git; the build embeds them.
function(velk_find_font)
    set(dir "$ENV{VELK_FONT_DIR}")
    if(NOT dir AND EXISTS "${CMAKE_SOURCE_DIR}/.font-dir")
        file(STRINGS "${CMAKE_SOURCE_DIR}/.font-dir" dir LIMIT_COUNT 1)
    endif()
    if(NOT dir OR NOT EXISTS "${dir}/Vazirmatn-Regular.ttf")
        message(FATAL_ERROR
            "The Vazirmatn font is missing. Run ./scripts/bootstrap, which fetches it, "
            "or point VELK_FONT_DIR at a folder holding Vazirmatn-*.ttf.")
    endif()
    set(VELK_FONT_DIR "${dir}" PARENT_SCOPE)
endfunction()

# velk_gtest(name SOURCES ... [LIBS ...]): one GoogleTest executable, each
# test registered with CTest.
function(velk_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE velk_test_support GTest::gtest ${ARG_LIBS})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
