import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The episodes of one season; an episode opens its details.
ScreenPage {
    id: page

    SeriesEpisodesController {
        id: controller
        pageId: page.pageId
    }

    component EpisodeCard: ItemDelegate {
        id: card
        required property int index
        required property var model
        width: ListView.view.width
        implicitHeight: Math.max(84, column.implicitHeight + 24)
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
                Layout.preferredWidth: 90
                Layout.preferredHeight: 60
                Layout.alignment: Qt.AlignTop
                source: card.model.picture
                decodeSize: Qt.size(90, 60)
                failureGlyph: "play-circle"
                radius: 6
                cornerColor: AppTheme.surface
            }
            ColumnLayout {
                id: column
                Layout.fillWidth: true
                spacing: 4
                Rectangle {
                    radius: 4
                    color: Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.2)
                    implicitWidth: tag.implicitWidth + 10
                    implicitHeight: tag.implicitHeight + 4
                    Label {
                        id: tag
                        objectName: "episodeTag"
                        anchors.centerIn: parent
                        text: card.model.tag
                        color: AppTheme.accent
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: card.model.title
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "episodeSynopsis"
                    Layout.fillWidth: true
                    visible: card.model.synopsis.length > 0
                    text: card.model.synopsis
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: AppTheme.secondaryText
                }
            }
            AppIcon { glyph: "play-circle"; color: AppTheme.onAccent; size: 28 }
        }
    }

    ListView {
        id: episodes
        objectName: "episodesList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: 200 + 8
        bottomMargin: 16
        spacing: 10
        focus: true
        model: controller.episodes
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        header: Label {
            objectName: "episodesCount"
            bottomPadding: 12
            text: controller.countText
            color: AppTheme.secondaryText
        }
        delegate: EpisodeCard {}
    }

    CollapsingHeader {
        flickable: episodes
        title: controller.headerTitle
        picture: controller.picture
        expandedHeight: 200
        decodeSize: Qt.size(360, 200)
    }
}
