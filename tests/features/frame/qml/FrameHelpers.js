.pragma library
.import "../../../qml/GateHelpers.js" as Gate

// The gate tests' search, shared: the first visible item below `root` with
// that object name.
function find(root, name) {
    return Gate.find(root, name)
}

// Every visible item below `root` for which `test` holds.
function all(root, test, out) {
    out = out || []
    if (!root || root.visible === false)
        return out
    if (test(root))
        out.push(root)
    const kids = root.children || []
    for (let i = 0; i < kids.length; ++i)
        all(kids[i], test, out)
    return out
}

// Text items (Text, Label) carry textFormat and a text.
function isText(item) {
    return item.textFormat !== undefined && typeof item.text === "string" && item.lineCount !== undefined
}
