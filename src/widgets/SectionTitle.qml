import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Orvanta

// The heading of a home row, with its "Voir tout" link.
RowLayout {
    id: section

    property string text: ""
    signal seeAll()

    spacing: 8

    Label {
        objectName: "sectionHeading"
        Layout.fillWidth: true
        text: section.text
        font.pixelSize: 20
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
    Button {
        objectName: "seeAllButton"
        text: "Voir tout"
        flat: true
        font.capitalization: Font.MixedCase
        Material.foreground: AppTheme.accent
        onClicked: section.seeAll()
    }
}
