import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The seasons of one series; a season opens its episodes.
ScreenPage {
    id: page

    SeriesSeasonsController {
        id: controller
        pageId: page.pageId
    }

    component SeasonCard: ItemDelegate {
        id: card
        required property int index
        required property var model
        width: ListView.view.width
        implicitHeight: 74
        padding: 12
        onClicked: controller.open(card.index)
        background: Rectangle {
            radius: 10
            color: card.down ? Qt.lighter(AppTheme.surface, 1.3)
                             : card.hovered || card.visualFocus ? Qt.lighter(AppTheme.surface, 1.15) : AppTheme.surface
            border.color: card.visualFocus ? AppTheme.accent : "transparent"
            border.width: 2
        }
        contentItem: RowLayout {
            spacing: 14
            NetworkPicture {
                Layout.preferredWidth: 70
                Layout.preferredHeight: 50
                source: card.model.picture
                decodeSize: Qt.size(70, 50)
                radius: 6
                cornerColor: AppTheme.surface
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "seasonLabel"
                    Layout.fillWidth: true
                    text: card.model.label
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.fillWidth: true
                    text: card.model.episodeCount
                    font.pixelSize: 13
                    color: AppTheme.secondaryText
                }
            }
            AppIcon { glyph: "chevron-right"; color: AppTheme.secondaryText }
        }
    }

    ListView {
        id: seasons
        objectName: "seasonsList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: 220 + 8
        bottomMargin: 16
        spacing: 10
        focus: true
        model: controller.seasons
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        header: ColumnLayout {
            width: seasons.width
            spacing: 4
            Label {
                text: "Choisissez une saison"
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Label {
                objectName: "seasonsAvailable"
                Layout.bottomMargin: 12
                text: controller.availableText
                color: AppTheme.secondaryText
            }
        }
        delegate: SeasonCard {}
    }

    CollapsingHeader {
        flickable: seasons
        title: controller.title
        picture: controller.picture
        expandedHeight: 220
        decodeSize: Qt.size(360, 220)
    }
}
