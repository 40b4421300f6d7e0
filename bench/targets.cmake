# The start-up and memory benchmark: the baseline window, the benchmark's
# host of the client, and the reply benchmark. Read by inject.cmake at the end
# of the top-level list, so paths are given from VELK_BENCH_DIR; built only
# by scripts/bench.
set(b "${VELK_BENCH_DIR}")

# The baseline: an empty Qt Quick Controls window with the client's font,
# style, locale and direction. The "_web" variant also starts the web engine
# (and, when asked, one hidden web view), to price what the client pays for
# it before a web tab is shown.
set(bench_font_files)
foreach(weight Thin ExtraLight Light Regular Medium SemiBold Bold ExtraBold Black)
    if(EXISTS "${VELK_FONT_DIR}/Vazirmatn-${weight}.ttf")
        list(APPEND bench_font_files "${VELK_FONT_DIR}/Vazirmatn-${weight}.ttf")
    endif()
endforeach()

foreach(variant velk_baseline velk_baseline_web)
    qt_add_executable(${variant} ${b}/baseline/main.cpp)
    qt_add_resources(${variant} ${variant}_qml PREFIX /baseline BASE ${b}/baseline FILES ${b}/baseline/Baseline.qml ${b}/baseline/WebPart.qml)
    qt_add_resources(${variant} ${variant}_fonts PREFIX /fonts BASE "${VELK_FONT_DIR}" FILES ${bench_font_files})
    target_link_libraries(${variant} PRIVATE Qt6::Gui Qt6::Quick Qt6::QuickControls2)
endforeach()
target_compile_definitions(velk_baseline_web PRIVATE BASELINE_WEB)
target_link_libraries(velk_baseline_web PRIVATE Qt6::WebEngineQuick)

# The client as velk_app starts it, plus what the benchmark drives: the web
# tabs shown one after the other, and the saving of an account.
qt_add_executable(velk_bench_client ${b}/tools/benchclient.cpp)
target_link_libraries(velk_bench_client PRIVATE app)
# The web view's plugin, loaded from the qml folder beside the library.
add_dependencies(velk_bench_client ${VELK_LOADED_PLUGINS})
# The host's web engine set-up, as velk_app does it.
target_include_directories(velk_bench_client PRIVATE ${CMAKE_SOURCE_DIR}/host/linux)

# The 1 MB dashboard reply through ApiClient, the readers and the records.
qt_add_executable(velk_bench_reply ${b}/tools/benchreply.cpp)
target_link_libraries(velk_bench_reply PRIVATE app school_server)
