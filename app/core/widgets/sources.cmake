# C++ and QML of this folder, paths relative to app/.
list(APPEND VELK_CORE_SOURCES core/widgets/snackcontroller.h core/widgets/snackcontroller.cpp
    core/widgets/jalalipicker.h core/widgets/jalalipicker.cpp core/widgets/grouppicker.h core/widgets/grouppicker.cpp
    core/widgets/pickers.h core/widgets/pickers.cpp core/widgets/textrules.h core/widgets/textrules.cpp
    core/widgets/pullrefresh.h core/widgets/pullrefresh.cpp
    core/widgets/networkimages.h core/widgets/networkimages.cpp core/widgets/imagezoom.h core/widgets/imagezoom.cpp
    core/widgets/mediaplayer.h core/widgets/qtmediaplayer.cpp)
list(APPEND VELK_CORE_QML
    core/widgets/RoundedBox.qml core/widgets/VelkText.qml core/widgets/FormField.qml core/widgets/IconPaths.qml core/widgets/VelkIcon.qml core/widgets/VelkSpinner.qml
    core/widgets/VelkCard.qml core/widgets/SectionHeader.qml core/widgets/PillBadge.qml
    core/widgets/EmptyState.qml core/widgets/ErrorState.qml core/widgets/SkeletonBox.qml core/widgets/LoadingList.qml
    core/widgets/BrandButton.qml core/widgets/BrandHeader.qml core/widgets/ContentWidth.qml
    core/widgets/SnackOverlay.qml core/widgets/SheetPanel.qml core/widgets/DialogPanel.qml core/widgets/ConfirmDialog.qml
    core/widgets/TextButton.qml core/widgets/OutlinedButton.qml core/widgets/WheelColumn.qml
    core/widgets/JalaliDateField.qml core/widgets/JalaliPickerSheet.qml core/widgets/TimePickerSheet.qml
    core/widgets/SelectedGroupCard.qml core/widgets/GroupPickerSheet.qml core/widgets/NoteDialog.qml
    core/widgets/PullToRefresh.qml core/widgets/NetworkImage.qml core/widgets/ImageViewerPage.qml core/widgets/MediaPageHeader.qml)
list(APPEND VELK_CORE_QML_SINGLETONS core/widgets/IconPaths.qml)
# The type registrations include headers by bare name.
include_directories(${CMAKE_CURRENT_LIST_DIR})
