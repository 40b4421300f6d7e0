pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Velk.Core

// The toast's drop shadow. A file of its own, made only where the renderer
// draws effects: the effects' module and the shader compiler behind it are
// read with it, not with every start.
DropShadow {
    color: AppColors.withAlpha("black", 0.22)
    radius: 18
    samples: 25
    verticalOffset: 8
    transparentBorder: true
}
