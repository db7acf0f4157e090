import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A flat title bar with a left-aligned title and, when the page has one below it, the back
// control.
ToolBar {
    id: header

    property string title: ""
    property bool showBack: true

    implicitHeight: 56

    background: Rectangle { color: AppTheme.background }

    RowLayout {
        anchors.fill: parent
        spacing: 4

        ToolButton {
            objectName: "backButton"
            visible: header.showBack
            icon.source: "qrc:/Orvanta/icons/arrow-back.svg"
            icon.color: AppTheme.onAccent
            Accessible.name: "Retour"
            ToolTip.text: "Retour"
            ToolTip.visible: hovered
            onClicked: Router.pop()
        }
        Label {
            objectName: "headerTitle"
            Layout.fillWidth: true
            Layout.leftMargin: header.showBack ? 0 : 16
            text: header.title
            font.pixelSize: 20
            font.weight: Font.Medium
            elide: Label.ElideRight
            color: AppTheme.onAccent
        }
    }
}
