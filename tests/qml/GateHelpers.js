.pragma library

// The QML tests' search for items, shared by every test file.

// The first visible item below `root` with that object name.
function find(root, name) {
    return first(root, name, true)
}

// The first item below `root` with that object name, shown or not.
function findAny(root, name) {
    return first(root, name, false)
}

function first(root, name, shownOnly) {
    if (!root)
        return null
    if (root.objectName === name && (!shownOnly || root.visible !== false))
        return root
    const kids = root.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = first(kids[i], name, shownOnly)
        if (hit)
            return hit
    }
    return null
}

// Every visible item below `root` with that object name, in tree order.
function findAll(root, name, found) {
    const out = found || []
    if (!root || root.visible === false)
        return out
    if (root.objectName === name)
        out.push(root)
    const kids = root.children || []
    for (let i = 0; i < kids.length; ++i)
        findAll(kids[i], name, out)
    return out
}

// Scrolls `flick` so that `target` (an item inside it) stands a third of
// the way down its view, and returns the target.
function reveal(flick, target) {
    const at = target.mapToItem(flick.contentItem, 0, 0)
    flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, at.y - flick.height / 3))
    return target
}
