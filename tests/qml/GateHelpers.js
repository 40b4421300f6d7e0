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
