import QtQuick
import QtQuick.Controls.impl as Impl
import Orvanta

// A one-colour icon from the application's icon set.
Impl.IconImage {
    property string glyph: ""
    property int size: 24

    source: glyph.length > 0 ? "qrc:/Orvanta/icons/" + glyph + ".svg" : ""
    sourceSize: Qt.size(size, size)
    width: size
    height: size
    color: AppTheme.onAccent
}
