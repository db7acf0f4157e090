import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// Pull-to-refresh for a Flickable: dragging the content down past its top (mouse or touch)
// and letting go asks for a refresh, which completes at once — the previous content stays
// until the new one arrives. F5 and Ctrl+R do the same while the list is shown, since a
// wheel cannot pull.
Item {
    id: pull

    property Flickable target
    // A drag past the top is damped: 50 of overshoot is a deliberate pull of about 200.
    property real threshold: 50
    // Where the indicator comes out, below anything covering the list's top.
    property real topOffset: 0
    readonly property real distance: target ? Math.max(0, -target.verticalOvershoot) : 0
    property bool armed: false
    // One pull, one refresh: a gesture that lets go and takes hold again while the list is
    // still pulled down (a child grabbing the drag for a moment) must not refresh twice.
    property bool spent: false

    signal refresh()

    anchors.top: target ? target.top : undefined
    anchors.horizontalCenter: target ? target.horizontalCenter : undefined
    width: 40
    height: 40
    z: 10

    Connections {
        target: pull.target
        function onDraggingChanged() {
            if (!pull.target.dragging && pull.armed) {
                pull.armed = false
                pull.spent = true
                pull.refresh()
            }
        }
        function onVerticalOvershootChanged() {
            if (pull.distance === 0)
                pull.spent = false
            if (pull.target.dragging)
                pull.armed = !pull.spent && pull.distance >= pull.threshold
        }
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: pull.enabled && pull.target !== null && pull.target.visible
        context: Qt.WindowShortcut
        onActivated: pull.refresh()
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: pull.topOffset + Math.min(pull.distance, pull.threshold) * 1.5 - height + 8
        width: 40
        height: 40
        radius: 20
        visible: pull.distance > 0
        color: AppTheme.surface
        opacity: Math.min(1, pull.distance / pull.threshold)

        AppIcon {
            anchors.centerIn: parent
            glyph: "refresh"
            size: 22
            color: AppTheme.accent
            rotation: 360 * Math.min(1, pull.distance / pull.threshold)
        }
    }
}
