import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The horizontal card of a series or a rental: picture, title, type, a line in the accent
// colour (the subtitle when given, else the genre) and the price line of rentals.
ItemDelegate {
    id: card

    property string movieTitle: ""
    property string type: ""
    property string categorie: ""
    property string subtitle: ""
    property string picture: ""
    property string priceLine: ""

    signal tapped()

    implicitHeight: 136
    padding: 8
    onClicked: card.tapped()
    Accessible.name: card.movieTitle

    background: Rectangle {
        radius: 10
        color: card.down ? Qt.lighter(AppTheme.surface, 1.3)
                         : card.hovered || card.visualFocus ? Qt.lighter(AppTheme.surface, 1.15)
                                                            : AppTheme.surface
        border.color: card.visualFocus ? AppTheme.accent : "transparent"
        border.width: 2
    }

    contentItem: RowLayout {
        spacing: 12

        NetworkPicture {
            objectName: "widePicture"
            Layout.preferredWidth: 90
            Layout.preferredHeight: 120
            source: card.picture
            radius: 6
            cornerColor: AppTheme.surface
            decodeSize: Qt.size(90, 120)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            Label {
                objectName: "wideTitle"
                Layout.fillWidth: true
                text: card.movieTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Label {
                objectName: "wideType"
                Layout.fillWidth: true
                text: card.type
                elide: Text.ElideRight
                font.pixelSize: 12
                color: AppTheme.secondaryText
            }
            Label {
                objectName: "wideSubtitle"
                Layout.fillWidth: true
                text: card.subtitle.length > 0 ? card.subtitle : card.categorie
                elide: Text.ElideRight
                font.pixelSize: 12
                color: AppTheme.accent
            }
            Label {
                objectName: "widePrice"
                Layout.fillWidth: true
                visible: card.priceLine.length > 0
                text: card.priceLine
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: AppTheme.gold
            }
        }
        AppIcon {
            glyph: "chevron-right"
            color: AppTheme.secondaryText
        }
    }
}
