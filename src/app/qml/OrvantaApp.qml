import QtQuick
import QtQuick.Controls
import Orvanta

// The root view: the root stack of pages, mirrored from the router.
Item {
    id: app

    RouteStack {
        id: rootStack
        objectName: "rootStack"
        anchors.fill: parent
        focus: true
        keepsShell: true
    }

    Connections {
        target: Router
        function onRootReset(pages) { rootStack.resetTo(pages) }
        function onRootPushed(page) { rootStack.pushPage(page) }
        function onRootPopped() { rootStack.popPage() }
    }

    Shortcut {
        sequences: [StandardKey.Back, "Esc"]
        enabled: Router.canPop
        onActivated: Router.pop()
    }

    Component.onCompleted: Router.go(Router.startLocation("/"))
}
