import QtQuick
import QtQuick.Controls
import Orvanta

// The titles for rent, films and series.
ScreenPage {
    id: page
    header: ScreenHeader { title: "En location"; showBack: page.StackView.index > 0 }

    CatalogueList {
        anchors.fill: parent
        kind: CatalogueListController.RentalCatalog
    }
}
