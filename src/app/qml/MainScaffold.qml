import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta

// The tab shell: the current tab's stack beside a navigation rail (wide window) or above a
// bottom bar (narrow window).
ScreenPage {
    id: scaffold

    readonly property bool rail: scaffoldState.useRail(width)

    MainScaffoldState {
        id: scaffoldState
        router: Router
    }

    Connections {
        target: Router
        function onShellReset(pages) { shellStack.resetTo(pages) }
        function onShellPushed(page) { shellStack.pushPage(page) }
        function onShellPopped() { shellStack.popPage() }
    }

    component NavEntry: ItemDelegate {
        id: entry
        required property int index
        required property var modelData
        readonly property bool selected: scaffoldState.selectedIndex === index
        property bool vertical: true

        objectName: "navEntry" + index
        Accessible.name: modelData.label
        Accessible.role: Accessible.PageTab
        focusPolicy: Qt.StrongFocus
        onClicked: scaffoldState.pick(index)

        contentItem: Column {
            spacing: 4
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 32
                radius: 16
                color: entry.selected ? Qt.rgba(AppTheme.accent.r, AppTheme.accent.g, AppTheme.accent.b, 0.2)
                                      : "transparent"
                AppIcon {
                    anchors.centerIn: parent
                    glyph: entry.selected ? entry.modelData.selectedIcon : entry.modelData.icon
                    color: entry.selected ? AppTheme.accent : AppTheme.secondaryText
                }
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: entry.modelData.label
                font.pixelSize: 12
                font.weight: entry.selected ? Font.DemiBold : Font.Normal
                color: entry.selected ? AppTheme.onAccent : AppTheme.secondaryText
            }
        }
        background: Rectangle {
            color: entry.visualFocus ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Only the control the width calls for exists: the other is not built at all.
        Loader {
            active: scaffold.rail
            visible: active
            Layout.fillHeight: true
            Layout.preferredWidth: 88
            sourceComponent: Rectangle {
                objectName: "navigationRail"
                color: AppTheme.surface

                Column {
                    anchors.top: parent.top
                    anchors.topMargin: 24
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: scaffoldState.entries
                        delegate: NavEntry { width: 88 }
                    }
                }
            }
        }
        Rectangle {
            visible: scaffold.rail
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: AppTheme.inputFill
        }
        RouteStack {
            id: shellStack
            objectName: "shellStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            Component.onCompleted: resetTo(Router.shellPages())
        }
    }

    footer: Loader {
        active: !scaffold.rail
        visible: active
        height: active ? 72 : 0
        sourceComponent: Rectangle {
            objectName: "bottomBar"
            color: AppTheme.surface

            Row {
                anchors.fill: parent
                Repeater {
                    model: scaffoldState.entries
                    delegate: NavEntry { width: scaffold.width / 4; height: 72 }
                }
            }
        }
    }
}
