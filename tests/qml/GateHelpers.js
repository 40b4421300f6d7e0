.pragma library

// Finds the first visible item below `root` with that object name.
function find(root, name) {
    if (!root)
        return null
    if (root.objectName === name && root.visible !== false)
        return root
    const kids = root.children || []
    for (let i = 0; i < kids.length; ++i) {
        const hit = find(kids[i], name)
        if (hit)
            return hit
    }
    return null
}
