import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The portrait card of one title. Every text it shows comes ready-made from the model
// (price line, badge), so the card only lays out.
Item {
    id: card

    property string title: ""
    property string type: ""
    property string picture: ""
    property string priceLine: ""
    property string badgeLabel: ""
    property color badgeColor: "transparent"
    property string badgeIcon: ""
    // A card in a grid fills its cell; its width is then "unbounded" for decoding.
    property bool fillsCell: false
    property real pictureHeight: 180

    signal tapped()

    implicitWidth: 120
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: card.title

    component PlanBadge: Rectangle {
        id: badge
        property string label
        property color tint
        property string icon
        implicitWidth: badgeRow.implicitWidth + 10
        implicitHeight: badgeRow.implicitHeight + 6
        radius: 4
        color: Qt.rgba(0, 0, 0, 0.6)
        border.color: tint
        border.width: 1
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 3
            AppIcon { glyph: badge.icon; size: 12; color: badge.tint; anchors.verticalCenter: parent.verticalCenter }
            Label { text: badge.label; color: badge.tint; font.pixelSize: 9; font.weight: Font.Bold }
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 4

        NetworkPicture {
            id: poster
            objectName: "cardPicture"
            Layout.fillWidth: true
            Layout.preferredHeight: card.pictureHeight
            source: card.picture
            radius: 8
            showProgress: true
            decodeSize: Qt.size(card.fillsCell ? 120 : 2 * card.width, 2 * card.pictureHeight)

            PlanBadge {
                objectName: "planBadge"
                visible: card.badgeLabel.length > 0
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 6
                label: card.badgeLabel
                tint: card.badgeColor
                icon: card.badgeIcon
            }
        }
        Label {
            objectName: "cardTitle"
            Layout.fillWidth: true
            text: card.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "cardType"
            Layout.fillWidth: true
            visible: card.type.length > 0
            text: card.type
            elide: Text.ElideRight
            font.pixelSize: 11
            color: AppTheme.secondaryText
        }
        Label {
            objectName: "cardPrice"
            Layout.fillWidth: true
            visible: card.priceLine.length > 0
            text: card.priceLine
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: AppTheme.gold
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 10
        color: "transparent"
        border.color: AppTheme.accent
        border.width: 2
        visible: card.activeFocus
    }

    TapHandler { onTapped: card.tapped() }
    Keys.onReturnPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
}
