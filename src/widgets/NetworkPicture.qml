import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Orvanta

// A network picture decoded at a bounded size, cropped to fill its box. While it loads and
// when it fails, a dark grey box of the same size stands in: a failing picture never changes
// the layout.
Item {
    id: picture

    property string source: ""          // an image://media source
    property size decodeSize: Qt.size(width, height)
    property bool showProgress: false   // a thin ring while loading
    property string failureGlyph: "movie"
    property real radius: 0
    // What lies behind the picture: its rounded corners are cut in that colour.
    property color cornerColor: AppTheme.background

    readonly property bool ready: image.status === Image.Ready
    readonly property bool failed: image.status === Image.Error || source.length === 0

    clip: true

    Rectangle {
        anchors.fill: parent
        visible: !picture.ready
        color: AppTheme.inputFill
        radius: picture.radius

        Loader {
            anchors.centerIn: parent
            active: picture.failed && picture.failureGlyph.length > 0
            sourceComponent: AppIcon {
                glyph: picture.failureGlyph
                size: Math.min(32, Math.max(16, Math.min(picture.width, picture.height) / 3))
                color: AppTheme.secondaryText
            }
        }
        // Created only while a picture loads: a ring per card would cost more than the card.
        Loader {
            anchors.centerIn: parent
            active: picture.showProgress && image.status === Image.Loading
            sourceComponent: BusyIndicator {
                running: true
                width: 28
                height: 28
                Material.accent: AppTheme.accent
            }
        }
    }

    Image {
        id: image
        anchors.fill: parent
        source: picture.source
        sourceSize: picture.decodeSize
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false  // the picture cache is ours
        visible: picture.ready
        smooth: true
        mipmap: false
    }

    Rectangle {
        visible: picture.radius > 0 && picture.ready
        anchors.fill: parent
        anchors.margins: -picture.radius
        radius: 2 * picture.radius
        color: "transparent"
        border.width: picture.radius
        border.color: picture.cornerColor
    }
}
