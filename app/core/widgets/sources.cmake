# C++ and QML of the kit, paths relative to app/. The kit is split by what
# its pieces are: basics (text, icons, cards, buttons, headers, fields, the
# role switch), states (loading, empty, error, pull-to-refresh), overlays
# (sheets, dialogs, the note button, the toast), pickers (dates, times,
# groups, the teacher's group screen) and media (server images, the image
# viewer, the media pages' header). The media player is the module
# Velk.Features.Media, loaded with the first player page.
list(APPEND VELK_CORE_SOURCES
    core/widgets/basics/iconboxlook.h core/widgets/basics/kitimages.cpp core/widgets/basics/kitimages.h core/widgets/basics/textrules.cpp core/widgets/basics/textrules.h core/widgets/basics/roleswitch.cpp core/widgets/basics/roleswitch.h
    core/widgets/states/pullrefresh.cpp core/widgets/states/pullrefresh.h core/widgets/overlays/snackcontroller.cpp
    core/widgets/overlays/snackcontroller.h core/widgets/overlays/dialogs.cpp core/widgets/overlays/dialogs.h core/widgets/overlays/unsavedguard.cpp core/widgets/overlays/unsavedguard.h core/widgets/pickers/jalalipicker.cpp core/widgets/pickers/jalalipicker.h core/widgets/pickers/pickers.cpp
    core/widgets/pickers/pickers.h
    core/widgets/media/imagezoom.cpp core/widgets/media/imagezoom.h
    core/widgets/media/networkimages.cpp core/widgets/media/networkimages.h)
list(APPEND VELK_CORE_QML
    core/widgets/basics/BrandButton.qml core/widgets/basics/BrandHeader.qml core/widgets/basics/ButtonBase.qml core/widgets/basics/CardShadow.qml core/widgets/basics/FocusFrame.qml core/widgets/basics/TapArea.qml core/widgets/basics/ContentWidth.qml core/widgets/basics/DropDownField.qml
    core/widgets/basics/FormField.qml core/widgets/basics/IconPaths.qml core/widgets/basics/OutlinedButton.qml core/widgets/basics/PillBadge.qml
    core/widgets/basics/RolePage.qml core/widgets/basics/RoundedBox.qml core/widgets/basics/SectionHeader.qml core/widgets/basics/TextButton.qml
    core/widgets/basics/VelkCard.qml core/widgets/basics/VelkIcon.qml core/widgets/basics/VelkSpinner.qml core/widgets/basics/VelkText.qml
    core/widgets/states/EmptyState.qml
    core/widgets/states/ErrorState.qml core/widgets/states/LoadingList.qml core/widgets/states/PullToRefresh.qml core/widgets/states/SkeletonBox.qml
    core/widgets/overlays/ConfirmDialog.qml core/widgets/overlays/MessageDialog.qml core/widgets/overlays/DialogPanel.qml core/widgets/overlays/NoteButton.qml
    core/widgets/overlays/NoteDialog.qml core/widgets/overlays/SheetPanel.qml core/widgets/overlays/SnackOverlay.qml core/widgets/overlays/SnackShadow.qml
    core/widgets/pickers/GroupPickerSheet.qml core/widgets/pickers/JalaliDateField.qml core/widgets/pickers/JalaliPickerSheet.qml
    core/widgets/pickers/SelectedGroupCard.qml core/widgets/pickers/TeacherGroupScreen.qml core/widgets/pickers/TimeField.qml
    core/widgets/pickers/TimePickerSheet.qml core/widgets/pickers/WheelColumn.qml core/widgets/media/ImageViewerPage.qml
    core/widgets/media/MediaPageHeader.qml core/widgets/media/NetworkImage.qml)
list(APPEND VELK_CORE_QML_SINGLETONS core/widgets/basics/IconPaths.qml)
# The type registrations include headers by bare name.
foreach(sub basics states overlays pickers media)
    include_directories(${CMAKE_CURRENT_LIST_DIR}/${sub})
endforeach()
