import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Shown when a page is opened without the information it needs to build itself.
ScreenPage {
    id: page
    header: ScreenHeader { title: "Page indisponible"; showBack: page.StackView.index > 0 }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 16
        AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: "error-outline"; size: 64; color: AppTheme.error }
        Label {
            objectName: "missingArgumentMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Cette page ne peut pas s'ouvrir : les informations nécessaires à son affichage sont manquantes."
            font.pixelSize: 16
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            text: page.StackView.index > 0 ? "Retour" : "Retour à l'accueil"
            font.capitalization: Font.MixedCase
            highlighted: true
            onClicked: page.StackView.index > 0 ? Router.pop() : Router.go("/home")
        }
    }
}
