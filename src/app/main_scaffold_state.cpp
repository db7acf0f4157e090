/*
 * Backs the tab shell. A fixed table of four tab entries is handed to QML as maps. Picking an
 * entry records it as selected and sends the router to that entry's location. The router is held
 * through a QPointer, so a pick after the router is destroyed only updates the selection.
 */
#include "main_scaffold_state.h"

namespace {
struct Entry {
    const char16_t* label;
    const char* icon;
    const char* selectedIcon;
    const char16_t* location;
};
// The order here is the tab order: the index given to pick and the selected index are both
// positions in this array.
constexpr Entry kEntries[] = {
    {u"Accueil", "home", "home-filled", u"/home"},
    {u"Streaming", "play-circle", "play-circle-filled", u"/streaming"},
    {u"Location", "videocam", "videocam-filled", u"/rental"},
    {u"Plus", "menu", "menu-open", u"/plus"},
};
}  // namespace

QVariantList MainScaffoldState::entries() {
    QVariantList list;
    for (const Entry& e : kEntries) {
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf16(e.label)},
                                {QStringLiteral("icon"), QLatin1String(e.icon)},
                                {QStringLiteral("selectedIcon"), QLatin1String(e.selectedIcon)},
                                {QStringLiteral("location"), QString::fromUtf16(e.location)}});
    }
    return list;
}

void MainScaffoldState::setRouter(Router* router) {
    if (m_router == router) return;
    m_router = router;
    Q_EMIT routerChanged();
}

void MainScaffoldState::pick(int index) {
    if (index < 0 || index >= int(std::size(kEntries))) return;
    if (m_selectedIndex != index) {
        m_selectedIndex = index;
        Q_EMIT selectedIndexChanged();
    }
    if (m_router) m_router->go(QString::fromUtf16(kEntries[index].location));
}
