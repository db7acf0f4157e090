import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// The one window. It is shown (still empty) before the interface starts; start-up sets
// interfaceStarted once the offline clean-up is done.
ApplicationWindow {
    id: window

    property bool interfaceStarted: false

    title: "ORVANTA"
    width: 1280
    height: 800
    minimumWidth: 800
    minimumHeight: 600
    visible: false
    color: AppTheme.background

    Material.theme: Material.Dark
    Material.accent: AppTheme.accent
    Material.primary: AppTheme.background
    Material.background: AppTheme.background
    Material.foreground: AppTheme.onAccent

    Loader {
        objectName: "interfaceLoader"
        anchors.fill: parent
        active: window.interfaceStarted
        focus: true
        sourceComponent: OrvantaApp {}
    }
}
