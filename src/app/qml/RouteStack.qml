import QtQuick
import QtQuick.Controls
import Orvanta

// A StackView that shows the pages the router describes. Pages are identified by their
// router id, so a reset that names the pages already shown changes nothing.
StackView {
    id: stack

    // The root stack keeps its tab shell across resets: the shell's state lives as long as
    // the process.
    property bool keepsShell: false

    function propertiesFor(page) {
        return {
            pageId: page.pageId,
            screenName: page.screen,
            routeLocation: page.location,
            routeArgument: page.argument
        }
    }

    function pushPage(page) {
        stack.push(Screens.url(page.screen), propertiesFor(page))
    }

    function popPage() {
        if (stack.depth > 1)
            stack.pop()
    }

    function sameAsShown(pages) {
        if (pages.length !== stack.depth)
            return false
        for (let i = 0; i < pages.length; ++i) {
            if (stack.get(i, StackView.DontLoad).pageId !== pages[i].pageId)
                return false
        }
        return true
    }

    function resetTo(pages) {
        if (sameAsShown(pages))
            return
        const bottom = stack.depth > 0 ? stack.get(0, StackView.DontLoad) : null
        if (keepsShell && pages.length > 0 && bottom
                && bottom.screenName === "MainScaffold" && pages[0].screen === "MainScaffold") {
            stack.pop(bottom, StackView.Immediate)
            for (let i = 1; i < pages.length; ++i)
                stack.push(Screens.url(pages[i].screen), propertiesFor(pages[i]), StackView.Immediate)
            return
        }
        stack.clear(StackView.Immediate)
        for (let j = 0; j < pages.length; ++j)
            stack.push(Screens.url(pages[j].screen), propertiesFor(pages[j]), StackView.Immediate)
    }
}
