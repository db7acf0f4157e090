import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// A pinned collapsing top bar over a Flickable: a picture with a fading gradient and the
// title, shrinking to a plain bar as the content scrolls up, with the back control.
Item {
    id: header

    property Flickable flickable
    property string title: ""
    property string picture: ""
    property size decodeSize: Qt.size(360, expandedHeight)
    property real expandedHeight: 220
    readonly property real collapsedHeight: 56
    // How far the content has scrolled from its top (a list's header included).
    readonly property real scrolled: flickable
        ? flickable.contentY - flickable.originY + flickable.topMargin : 0
    readonly property real progress: Math.min(1, Math.max(0, scrolled / (expandedHeight - collapsedHeight)))

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.top: parent.top
    height: Math.max(collapsedHeight, expandedHeight - Math.max(0, scrolled))
    clip: true
    z: 5

    Rectangle { anchors.fill: parent; color: AppTheme.background }

    NetworkPicture {
        objectName: "headerPicture"
        width: parent.width
        height: header.expandedHeight
        anchors.bottom: parent.bottom
        source: header.picture
        decodeSize: header.decodeSize
        failureGlyph: ""
        opacity: 1 - header.progress
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: AppTheme.background }
        }
    }

    ToolButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 4
        icon.source: "qrc:/Orvanta/icons/arrow-back.svg"
        icon.color: AppTheme.onAccent
        Accessible.name: "Retour"
        onClicked: Router.pop()
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.4 * (1 - header.progress))
        }
    }

    Label {
        objectName: "headerTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16 + 44 * header.progress
        anchors.rightMargin: 16
        anchors.bottomMargin: 14 + 2 * (1 - header.progress)
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 20 + 6 * (1 - header.progress)
        font.weight: Font.Bold
    }
}
