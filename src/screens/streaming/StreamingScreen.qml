import QtQuick
import QtQuick.Controls
import Orvanta

// The streaming tab: what the subscription plans open, films and series.
ScreenPage {
    id: page
    header: ScreenHeader { title: "En streaming"; showBack: page.StackView.index > 0 }

    CatalogueList {
        anchors.fill: parent
        kind: CatalogueListController.Streaming
    }
}
