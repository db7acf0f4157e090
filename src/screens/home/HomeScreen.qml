import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The home tab: featured titles and three rows of the catalogue.
ScreenPage {
    id: page

    HomeController {
        id: controller
    }

    // A card of the home rows, for films and folded series alike.
    component RowCard: MovieCard {
        required property int index
        required property var model
        title: model.title
        type: model.type
        picture: model.picture
        priceLine: model.priceLine
        badgeLabel: model.badgeLabel
        badgeColor: model.badgeColor
        badgeIcon: model.badgeIcon
        width: 120
        pictureHeight: 180
    }

    component RowSection: ColumnLayout {
        id: section
        property string heading
        property MovieListModel rowModel
        property string seeAllLocation

        visible: rowModel.count > 0
        spacing: 8
        width: parent ? parent.width : 0

        SectionTitle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            text: section.heading
            onSeeAll: Router.push(section.seeAllLocation)
        }
        ListView {
            objectName: "row:" + section.heading
            Layout.fillWidth: true
            Layout.preferredHeight: 250
            orientation: ListView.Horizontal
            spacing: 12
            leftMargin: 16
            rightMargin: 16
            clip: true
            model: section.rowModel
            boundsBehavior: Flickable.StopAtBounds
            delegate: RowCard {
                onTapped: controller.open(section.rowModel, index)
            }
            ScrollBar.horizontal: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
        }
    }

    component FeaturedCarousel: PathView {
        id: carousel
        objectName: "carousel"
        height: 220
        model: controller.featured
        pathItemCount: count
        snapMode: PathView.SnapOneItem
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        highlightMoveDuration: 800
        clip: true

        path: Path {
            startX: carousel.width / 2 - carousel.count * carousel.width / 2
            startY: carousel.height / 2
            PathLine {
                x: carousel.width / 2 + carousel.count * carousel.width / 2
                y: carousel.height / 2
            }
        }

        Connections {
            target: controller
            function onAdvance() {
                if (!carousel.moving && !carousel.dragging)
                    carousel.incrementCurrentIndex();
            }
        }

        delegate: Item {
            id: slide
            required property int index
            required property var model
            width: carousel.width
            height: carousel.height

            NetworkPicture {
                anchors.fill: parent
                source: slide.model.picture
                decodeSize: Qt.size(360, 220)
                failureGlyph: ""
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop {
                        position: 0.0
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1.0
                        color: AppTheme.background
                    }
                }
            }
            TapHandler {
                onTapped: controller.open(controller.featured, slide.index)
            }
            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    text: slide.model.title
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                RowLayout {
                    spacing: 8
                    Rectangle {
                        visible: slide.model.type.length > 0
                        radius: 4
                        color: AppTheme.accent
                        implicitWidth: typeTag.implicitWidth + 12
                        implicitHeight: typeTag.implicitHeight + 6
                        Label {
                            id: typeTag
                            anchors.centerIn: parent
                            text: slide.model.type
                            font.pixelSize: 11
                            color: AppTheme.onAccent
                        }
                    }
                    Button {
                        objectName: "watchButton"
                        text: "Regarder"
                        font.capitalization: Font.MixedCase
                        highlighted: true
                        icon.source: "qrc:/Orvanta/icons/play.svg"
                        icon.width: 18
                        icon.height: 18
                        topInset: 0
                        bottomInset: 0
                        implicitHeight: 34
                        onClicked: controller.open(controller.featured, slide.index)
                    }
                }
            }
        }
    }

    LoadingView {
        anchors.fill: parent
        visible: controller.catalogue.loading
    }

    // The error view and the body exist only in their state: nothing of the body is built
    // (or drawn) before the catalogue is there.
    Loader {
        anchors.fill: parent
        active: controller.catalogue.hasError
        sourceComponent: ErrorView {
            canRetry: true
            onRetry: controller.retry()
        }
    }

    Loader {
        anchors.fill: parent
        active: controller.catalogue.hasValue
        sourceComponent: homeBody
    }

    Component {
        id: homeBody

        Item {
            Flickable {
                id: body
                objectName: "homeBody"
                anchors.fill: parent
                contentWidth: width
                contentHeight: Math.max(content.implicitHeight, height + 1)  // always scrolls
                boundsBehavior: Flickable.DragOverBounds
                focus: true
                ScrollBar.vertical: ScrollBar {
                }

                ColumnLayout {
                    id: content
                    width: body.width
                    spacing: 20

                    Item {
                        Layout.preferredHeight: topBar.height - 12
                    }

                    FeaturedCarousel {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 220
                        visible: controller.featured.count > 0
                    }
                    RowSection {
                        Layout.fillWidth: true
                        heading: "En streaming"
                        rowModel: controller.streamingRow
                        seeAllLocation: "/streaming"
                    }
                    RowSection {
                        Layout.fillWidth: true
                        heading: "En location"
                        rowModel: controller.rentalRow
                        seeAllLocation: "/rental-catalog"
                    }
                    RowSection {
                        Layout.fillWidth: true
                        heading: "Essai gratuit"
                        rowModel: controller.freeRow
                        seeAllLocation: "/free"
                    }
                    Item {
                        Layout.preferredHeight: 24
                    }
                }

                // The floating top bar hides while scrolling down and comes back on the way up.
                property real lastY: 0
                onContentYChanged: {
                    const delta = contentY - lastY;
                    lastY = contentY;
                    if (contentY <= 0)
                        topBar.shown = true;
                    else if (delta > 2)
                        topBar.shown = false;
                    else if (delta < -2)
                        topBar.shown = true;
                }
            }

            PullToRefresh {
                target: body
                topOffset: topBar.y + topBar.height
                onRefresh: controller.refresh()
            }

            ToolBar {
                id: topBar
                objectName: "homeTopBar"
                property bool shown: true
                width: parent.width
                height: 64
                y: shown ? 0 : -height
                Behavior on y  {
                    NumberAnimation {
                        duration: 180
                        easing.type: Easing.OutCubic
                    }
                }
                background: Rectangle {
                    gradient: Gradient {
                        GradientStop {
                            position: 0.0
                            color: AppTheme.background
                        }
                        GradientStop {
                            position: 1.0
                            color: Qt.rgba(0.078, 0.078, 0.078, 0.85)
                        }
                    }
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 8
                    Label {
                        Layout.fillWidth: true
                        text: "ORVANTA"
                        color: AppTheme.accent
                        font.pixelSize: 26
                        font.weight: Font.Black
                        font.letterSpacing: 2
                    }
                    ToolButton {
                        objectName: "searchButton"
                        icon.source: "qrc:/Orvanta/icons/search.svg"
                        icon.color: AppTheme.onAccent
                        Accessible.name: "Rechercher"
                        ToolTip.text: "Rechercher"
                        ToolTip.visible: hovered
                        onClicked: Router.push("/streaming")
                    }
                    ToolButton {
                        objectName: "notificationsButton"
                        icon.source: "qrc:/Orvanta/icons/notifications.svg"
                        icon.color: AppTheme.onAccent
                        Accessible.name: "Notifications"
                        ToolTip.text: "Notifications"
                        ToolTip.visible: hovered
                        onClicked: Router.push("/notifications")
                    }
                }
            }
        }
    }
}
