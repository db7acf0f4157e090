import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Shown in place of a page whose address matches no screen.
ScreenPage {
    id: page
    header: ScreenHeader { title: "Page introuvable"; showBack: page.StackView.index > 0 }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16
        AppIcon { Layout.alignment: Qt.AlignHCenter; glyph: "error-outline"; size: 64; color: AppTheme.secondaryText }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Cette page n'existe pas."
            font.pixelSize: 20
        }
        Label {
            objectName: "notFoundLocation"
            Layout.alignment: Qt.AlignHCenter
            text: page.routeArgument !== undefined ? String(page.routeArgument) : ""
            color: AppTheme.secondaryText
        }
        Button {
            objectName: "homeButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Retour à l'accueil"
            font.capitalization: Font.MixedCase
            highlighted: true
            onClicked: Router.go("/home")
        }
    }
}
