import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The loading state of a list: a progress ring in the accent colour, centred.
Item {
    objectName: "loadingView"

    BusyIndicator {
        anchors.centerIn: parent
        running: parent.visible
        Material.accent: AppTheme.accent
        Accessible.name: "Chargement"
    }
}
