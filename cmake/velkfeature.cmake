# velk_feature(): one feature area of the application as a QML module
# (Velk.Features.<Area>). Each folder under app/features/ with a
# CMakeLists.txt calls it once; app/CMakeLists.txt finds the folders.
#
# A static module lands in VELK_FEATURE_PLUGINS and is linked into `app`.
# PAGES key file ...: pages other features open by key (PageRegistry); they
# land in VELK_FEATURE_PAGES.
# DEPENDENCIES uri ...: QML modules beside QtQuick and Velk.Core whose types
# the area's C++ uses in properties (so that the QML tools know them).
# PLUGIN: the module is a QML plugin of its own, loaded from the qml folder
# beside `app` when QML first imports it, instead of being built into `app`
# (the web view: its engine is loaded with it); it lands in
# VELK_LOADED_PLUGINS.
set(VELK_FEATURE_PLUGINS "" CACHE INTERNAL "")
set(VELK_LOADED_PLUGINS "" CACHE INTERNAL "")
set(VELK_FEATURE_PAGES "" CACHE INTERNAL "")
function(velk_feature area)
    cmake_parse_arguments(ARG "PLUGIN" "" "QML_FILES;SOURCES;SINGLETONS;PAGES;DEPENDENCIES" ${ARGN})
    string(TOLOWER "${area}" lower)
    set(target velk_feature_${lower})
    set(output ${CMAKE_BINARY_DIR}/qml/Velk/Features/${area})
    if(ARG_PLUGIN)
        # The module's library and its plugin lie side by side in the
        # module's folder, and link `app` rather than a copy of the core.
        qt_add_library(${target} SHARED)
        target_link_libraries(${target} PUBLIC velk_app_interface)
        add_dependencies(${target} app)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${output})
    else()
        qt_add_library(${target} STATIC)
        target_link_libraries(${target} PUBLIC velk_core)
    endif()
    if(ARG_SOURCES)
        target_sources(${target} PRIVATE ${ARG_SOURCES})
    endif()
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_SINGLETONS)
        set_source_files_properties(${ARG_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
    qt_add_qml_module(${target}
        URI Velk.Features.${area}
        VERSION 1.0
        RESOURCE_PREFIX /
    # The compiler sees the client's own modules (Velk.Core, the other
    # features), so bindings and functions on their types compile to C++.
    IMPORT_PATH ${CMAKE_BINARY_DIR}/qml
        OUTPUT_DIRECTORY ${output}
        QML_FILES ${ARG_QML_FILES}
        IMPORTS Velk.Core
        DEPENDENCIES QtQuick Velk.Core ${ARG_DEPENDENCIES}
    )
    if(ARG_PLUGIN)
        set(VELK_LOADED_PLUGINS ${VELK_LOADED_PLUGINS} ${target}plugin CACHE INTERNAL "")
        # Installed in the qml folder beside the installed library, as in
        # the build; each finds the other and `app` relative to itself.
        set(destination ${VELK_INSTALL_DATA_DIR}/qml/Velk/Features/${area})
        set_target_properties(${target} ${target}plugin PROPERTIES INSTALL_RPATH "$ORIGIN;$ORIGIN/../../../..")
        install(TARGETS ${target} ${target}plugin LIBRARY DESTINATION ${destination})
        install(FILES ${output}/qmldir ${output}/${target}.qmltypes DESTINATION ${destination})
        return()
    endif()
    set(VELK_FEATURE_PLUGINS ${VELK_FEATURE_PLUGINS} "${target}|Velk_Features_${area}Plugin" CACHE INTERNAL "")
    set(pages ${VELK_FEATURE_PAGES})
    while(ARG_PAGES)
        list(POP_FRONT ARG_PAGES key file)
        list(APPEND pages "${key}|qrc:/Velk/Features/${area}/${file}")
    endwhile()
    set(VELK_FEATURE_PAGES ${pages} CACHE INTERNAL "")
endfunction()

