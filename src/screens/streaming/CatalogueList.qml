import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The body shared by the free list, the streaming tab and the rental catalogue: search field,
// then a films grid, or "Films" and "Séries" tabs over one search text.
ColumnLayout {
    id: list

    property alias kind: controller.kind
    readonly property alias controller: controller
    readonly property var metrics: controller.gridMetrics(Window.width)

    spacing: 0

    CatalogueListController { id: controller }

    // Loading, error and empty states of one tab; the content otherwise.
    component TabState: Item {
        id: tabState
        property int count: 0
        property string emptyText: ""
        default property alias content: holderOfContent.data

        LoadingView {
            anchors.fill: parent
            visible: controller.holder !== null && controller.holder.loading
        }
        ErrorView {
            anchors.fill: parent
            visible: controller.holder !== null && controller.holder.hasError
        }
        Label {
            objectName: "emptyText"
            anchors.centerIn: parent
            visible: controller.holder !== null && controller.holder.hasValue && tabState.count === 0
            text: tabState.emptyText
            color: AppTheme.secondaryText
            font.pixelSize: 15
        }
        Item {
            id: holderOfContent
            anchors.fill: parent
            visible: controller.holder !== null && controller.holder.hasValue && tabState.count > 0
        }
    }

    component FilmsGrid: TabState {
        id: filmsTab
        property bool current: true
        count: controller.films.count
        emptyText: controller.filmsEmptyText

        GridView {
            id: grid
            objectName: "filmsGrid"
            anchors.fill: parent
            anchors.leftMargin: 11
            anchors.rightMargin: 11
            clip: true
            focus: filmsTab.current
            model: controller.films
            cellWidth: width / list.metrics.columns
            cellHeight: list.metrics.rowHeight + 10
            boundsBehavior: controller.refreshable ? Flickable.DragOverBounds : Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: cell
                required property int index
                required property var model
                width: grid.cellWidth
                height: grid.cellHeight
                MovieCard {
                    x: 5
                    y: 5
                    width: cell.width - 10
                    height: list.metrics.rowHeight
                    fillsCell: true
                    pictureHeight: list.metrics.pictureHeight
                    title: cell.model.title
                    type: cell.model.type
                    picture: cell.model.picture
                    priceLine: cell.model.priceLine
                    badgeLabel: cell.model.badgeLabel
                    badgeColor: cell.model.badgeColor
                    badgeIcon: cell.model.badgeIcon
                    onTapped: controller.open(controller.films, cell.index)
                }
            }
        }
        PullToRefresh {
            target: grid
            enabled: controller.refreshable && filmsTab.current
            onRefresh: controller.refresh()
        }
    }

    component SeriesList: TabState {
        id: seriesTab
        property bool current: true
        count: controller.series.count
        emptyText: controller.seriesEmptyText

        ListView {
            id: seriesView
            objectName: "seriesList"
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            clip: true
            focus: seriesTab.current
            model: controller.series
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: MovieCardWide {
                required property int index
                required property var model
                width: seriesView.width
                movieTitle: model.title
                type: model.type
                categorie: model.categorie
                subtitle: model.subtitle
                picture: model.picture
                priceLine: model.priceLine
                onTapped: controller.open(controller.series, index)
            }
        }
        PullToRefresh {
            target: seriesView
            enabled: seriesTab.current
            onRefresh: controller.refresh()
        }
    }

    TabBar {
        id: tabs
        objectName: "catalogueTabs"
        Layout.fillWidth: true
        visible: controller.tabbed
        currentIndex: swipe.currentIndex
        Material.accent: AppTheme.accent
        background: Rectangle { color: AppTheme.background }
        TabButton { text: "Films"; font.capitalization: Font.MixedCase }
        TabButton { text: "Séries"; font.capitalization: Font.MixedCase }
    }

    SearchField {
        Layout.fillWidth: true
        Layout.margins: 16
        onTextChanged: controller.search = text
    }

    Loader {
        Layout.fillWidth: true
        Layout.fillHeight: true
        active: !controller.tabbed
        visible: active
        sourceComponent: FilmsGrid {}
    }

    SwipeView {
        id: swipe
        objectName: "catalogueSwipe"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: controller.tabbed
        interactive: controller.tabbed
        currentIndex: tabs.currentIndex
        clip: true

        FilmsGrid { current: SwipeView.isCurrentItem }
        SeriesList { current: SwipeView.isCurrentItem }
    }
}
