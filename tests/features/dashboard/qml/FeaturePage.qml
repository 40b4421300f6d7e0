import QtQuick

// Stands in for a feature page registered by key.
Rectangle {
    objectName: "registeredFeaturePage"
    color: "white"
}
