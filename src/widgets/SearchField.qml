import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The search field of the lists: each keystroke is the search text; the cross, shown only
// while there is text, empties it.
TextField {
    id: field
    objectName: "searchField"

    placeholderText: "Rechercher..."
    leftPadding: 44
    rightPadding: clearButton.visible ? 44 : 12
    selectByMouse: true
    Material.accent: AppTheme.accent
    background: Rectangle {
        implicitHeight: 48
        radius: 12
        color: AppTheme.inputFill
        border.color: field.activeFocus ? AppTheme.accent : "transparent"
        border.width: 2
    }

    AppIcon {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        glyph: "search"
        color: AppTheme.secondaryText
    }
    ToolButton {
        id: clearButton
        objectName: "clearSearchButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text.length > 0
        icon.source: "qrc:/Orvanta/icons/close.svg"
        icon.color: AppTheme.secondaryText
        Accessible.name: "Effacer la recherche"
        focusPolicy: Qt.NoFocus
        onClicked: field.clear()
    }
    Keys.onEscapePressed: function(event) {
        if (field.text.length > 0) {
            field.clear()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }
}
