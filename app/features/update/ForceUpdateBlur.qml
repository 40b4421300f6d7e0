pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects

// The forced update's blur of the page below. A file of its own, loaded by
// address only where the renderer draws effects: the effects' module and
// the shader compiler behind it are read with it, not with every start.
GaussianBlur {
    radius: 28
    samples: 57
    deviation: 14
}
