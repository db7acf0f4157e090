import QtQuick
import QtQuick.Controls
import Orvanta

// What every routed screen is: a page that receives its location and argument.
Page {
    property int pageId: 0
    property string screenName: ""
    property string routeLocation: ""
    property var routeArgument

    background: Rectangle { color: AppTheme.background }
}
