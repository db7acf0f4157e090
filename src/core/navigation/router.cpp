/*
 * Resolves locations against a table of path patterns and keeps two page stacks: a root stack, and
 * a shell stack for tab pages shown inside the shell screen. go replaces both stacks, push adds to
 * whichever stack is on top, and pop removes from it. Each change emits its own signals, followed
 * by stacksChanged. Every page gets a fresh id from one counter, and argumentOf uses that id to
 * find the argument the page was opened with.
 */
#include "router.h"

#include <QUrl>

namespace {
QString pathOf(const QString& location) {
    // Only the path counts for matching, so a query such as "?x=1" or a fragment never changes
    // which route is chosen.
    return QUrl(location).path();
}

bool pathMatches(const QString& pattern, const QString& path) {
    // Splitting keeps empty pieces. "/movie/:id" and "/movie/42" both give three parts and match.
    // "/movie/" has an empty last part and is refused, and "/movie/42/x" has a different part
    // count.
    const QStringList want = pattern.split(u'/');
    const QStringList have = path.split(u'/');
    if (want.size() != have.size()) return false;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(u':')) {
            if (have[i].isEmpty()) return false;
        } else if (want[i] != have[i]) {
            return false;
        }
    }
    return true;
}

Router::ArgumentRule none() {
    return {};
}
Router::ArgumentRule record(const char* type) {
    return {Router::ArgumentRule::Kind::Record, type, {}};
}
Router::ArgumentRule map(QStringList keys) {
    return {Router::ArgumentRule::Kind::Map, {}, std::move(keys)};
}
}  // namespace

QVariantMap Router::Page::toMap() const {
    return {{QStringLiteral("pageId"), id},
            {QStringLiteral("location"), location},
            {QStringLiteral("screen"), screen},
            {QStringLiteral("argument"), argument}};
}

Router::Router(QObject* parent) : Router(defaultTable(), parent) {}

Router::Router(QList<Route> table, QObject* parent) : QObject(parent), m_table(std::move(table)) {}

QList<Router::Route> Router::defaultTable() {
    using S = Stack;
    return {
        {"/home", "HomeScreen", S::Shell, none()},
        {"/streaming", "StreamingScreen", S::Shell, none()},
        {"/rental", "RentalScreen", S::Shell, none()},
        {"/plus", "PlusScreen", S::Shell, none()},
        {"/login", "LoginScreen", S::Root, none()},
        {"/register", "RegisterScreen", S::Root, none()},
        {"/forgot-password", "ForgotPasswordScreen", S::Root, none()},
        {"/movie/:id", "MovieDetailsScreen", S::Root, record("Movie")},
        {"/player", "PlayerScreen", S::Root, record("Movie")},
        {"/free", "FreeScreen", S::Root, none()},
        {"/rental-catalog", "RentalCatalogScreen", S::Root, none()},
        {"/subscription", "SubscriptionScreen", S::Root, none()},
        {"/plan-selection", "PlanSelectionScreen", S::Root, none()},
        {"/payment", "PaymentScreen", S::Root, map({"type"})},
        {"/events", "EventsScreen", S::Root, none()},
        {"/event/:id", "EventDetailScreen", S::Root, record("EventItem")},
        {"/my-tickets", "MyTicketsScreen", S::Root, none()},
        {"/notifications", "NotificationsScreen", S::Root, none()},
        {"/profile", "ProfileScreen", S::Root, none()},
        {"/downloads", "DownloadsScreen", S::Root, none()},
        {"/about", "AboutScreen", S::Root, none()},
        {"/cgu", "CguScreen", S::Root, none()},
        {"/series-seasons", "SeriesSeasonsScreen", S::Root,
         map({"title", "episodes", "representative"})},
        {"/series-episodes", "SeriesEpisodesScreen", S::Root,
         map({"title", "season", "episodes", "representative"})},
        {"/annonce-player", "AnnoncePlayerScreen", S::Root, map({"url"})},
    };
}

QString Router::initialLocation(const QString& platformLocation) {
    // An empty location becomes "/" and then "/home". Any other location, including one with only
    // a query, is returned as its string form.
    QUrl url(platformLocation);
    if (url.path().isEmpty()) url.setPath(QStringLiteral("/"));
    const QString location = url.toString();
    return location == u"/" ? QStringLiteral("/home") : location;
}

const Router::Route* Router::match(const QString& location) const {
    const QString path = pathOf(location);
    // The first matching route in table order wins.
    for (const Route& route : m_table) {
        if (pathMatches(route.path, path)) return &route;
    }
    return nullptr;
}

bool Router::accepts(const ArgumentRule& rule, const QVariant& argument) {
    switch (rule.kind) {
        case ArgumentRule::Kind::None:
            return true;
        case ArgumentRule::Kind::Record:
            // The argument's runtime type name must equal the rule's name exactly, such as a Movie
            // value for "/player". An invalid variant is refused.
            return argument.isValid() && rule.recordType == argument.metaType().name();
        case ArgumentRule::Kind::Map: {
            // Only a QVariantMap is accepted, and it must hold every required key; extra keys are
            // allowed.
            if (argument.typeId() != QMetaType::QVariantMap) return false;
            const QVariantMap values = argument.toMap();
            for (const QString& key : rule.requiredKeys) {
                if (!values.contains(key)) return false;
            }
            return true;
        }
    }
    return false;
}

Router::Page Router::build(const QString& location, const QVariant& argument) {
    Page page;
    // An id is drawn even for a page that resolves to the not-found or missing-argument screen;
    // such a page receives its location as its argument.
    page.id = m_nextId++;
    page.location = location;
    const Route* route = match(location);
    if (!route) {
        page.screen = kNotFoundScreen;
        page.argument = location;
    } else if (!accepts(route->argument, argument)) {
        page.screen = kMissingArgumentScreen;
        page.argument = location;
    } else {
        page.screen = route->screen;
        page.stack = route->stack;
        // A screen that takes no argument ignores one passed to it.
        if (route->argument.kind != ArgumentRule::Kind::None) page.argument = argument;
    }
    return page;
}

QVariantList Router::toList(const QList<Page>& pages) {
    QVariantList list;
    for (const Page& page : pages) list.append(page.toMap());
    return list;
}

void Router::go(const QString& location) {
    // go passes no argument, so a route that requires one resolves to the missing-argument screen.
    Page page = build(location, {});
    m_shell.clear();
    m_root.clear();
    if (page.stack == Stack::Shell) {
        // A tab route is shown as a shell page on the root stack, with the tab page on the shell
        // stack. Both draw ids, and the shell page records the same location.
        Page shell;
        shell.id = m_nextId++;
        shell.location = location;
        shell.screen = kShellScreen;
        m_root.append(shell);
        m_shell.append(page);
    } else {
        m_root.append(page);
    }
    Q_EMIT shellReset(toList(m_shell));
    Q_EMIT rootReset(toList(m_root));
    Q_EMIT stacksChanged();
}

void Router::push(const QString& location, const QVariant& argument) {
    Page page = build(location, argument);
    // A tab page joins the shell stack only while the shell is on top.
    if (page.stack == Stack::Shell && shellOnTop()) {
        m_shell.append(page);
        Q_EMIT shellPushed(page.toMap());
    } else {
        // A tab page pushed from above the shell has no shell to live in: it is shown alone.
        page.stack = Stack::Root;
        m_root.append(page);
        Q_EMIT rootPushed(page.toMap());
    }
    Q_EMIT stacksChanged();
}

void Router::pop() {
    // The root stack is popped before the shell stack, and the bottom page of each is never
    // removed. When nothing can be popped, no signal is emitted.
    if (m_root.size() > 1) {
        m_root.removeLast();
        Q_EMIT rootPopped();
    } else if (shellOnTop() && m_shell.size() > 1) {
        m_shell.removeLast();
        Q_EMIT shellPopped();
    } else {
        return;
    }
    Q_EMIT stacksChanged();
}

bool Router::canPop() const {
    return m_root.size() > 1 || (shellOnTop() && m_shell.size() > 1);
}

QString Router::currentLocation() const {
    if (m_root.isEmpty()) return {};
    // While the shell is on top, the current location is that of the top tab page, not the shell
    // page.
    if (shellOnTop() && !m_shell.isEmpty()) return m_shell.last().location;
    return m_root.last().location;
}

QVariant Router::argumentOf(int pageId) const {
    // Searches the root stack first, then the shell stack. An id that is on neither stack gives an
    // invalid variant.
    for (const QList<Page>* stack : {&m_root, &m_shell}) {
        for (const Page& page : *stack) {
            if (page.id == pageId) return page.argument;
        }
    }
    return {};
}
