import QtQuick
import QtQuick.Controls
import Orvanta

// Every free title, episodes included, in one grid.
ScreenPage {
    id: page
    header: ScreenHeader { title: "Films Gratuits"; showBack: page.StackView.index > 0 }

    CatalogueList {
        anchors.fill: parent
        kind: CatalogueListController.Free
    }
}
