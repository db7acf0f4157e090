import QtQuick
import QtQuick.Controls
import Orvanta

// Stands in for a screen that this version does not offer yet.
ScreenPage {
    id: page
    header: ScreenHeader { title: page.screenName; showBack: page.StackView.index > 0 }

    Label {
        objectName: "placeholderName"
        anchors.centerIn: parent
        text: page.screenName
        font.pixelSize: 22
        color: AppTheme.secondaryText
    }
}
