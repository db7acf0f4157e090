import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// The failure state of a list: an icon, the message and, only when a retry is offered, a
// "Réessayer" button.
Item {
    id: view
    objectName: "errorView"

    property string message: "Erreur de chargement"
    property bool canRetry: false

    signal retry()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            glyph: "error-outline"
            size: 64
            color: AppTheme.error
        }
        Label {
            objectName: "errorMessage"
            Layout.fillWidth: true
            text: view.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
        }
        Button {
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            visible: view.canRetry
            text: "Réessayer"
            font.capitalization: Font.MixedCase
            highlighted: true
            onClicked: view.retry()
        }
    }
}
