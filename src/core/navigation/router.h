#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

// The route table and the two navigation stacks: the root stack (the tab shell, or a page of
// its own, with pushed pages above) and the shell stack (the current tab's page, with pages
// pushed from inside the shell above it). Plain C++: the rules are tested without a window,
// and the QML side only mirrors what the signals say.
class Router : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canPop READ canPop NOTIFY stacksChanged)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stacksChanged)

public:
    enum class Stack { Root, Shell };

    struct ArgumentRule {
        enum class Kind { None, Record, Map };
        Kind kind = Kind::None;
        QByteArray recordType;     // the QMetaType name of the record
        QStringList requiredKeys;  // for maps
    };

    struct Route {
        QString path;
        QString screen;
        Stack stack = Stack::Root;
        ArgumentRule argument;
    };

    struct Page {
        int id = 0;
        QString location;
        QString screen;
        QVariant argument;
        Stack stack = Stack::Root;
        QVariantMap toMap() const;
    };

    // The screen names the router builds besides the table's own.
    static inline const QString kShellScreen = QStringLiteral("MainScaffold");
    static inline const QString kNotFoundScreen = QStringLiteral("NotFoundScreen");
    static inline const QString kMissingArgumentScreen = QStringLiteral("MissingArgumentScreen");

    explicit Router(QObject* parent = nullptr);
    explicit Router(QList<Route> table, QObject* parent = nullptr);

    static QList<Route> defaultTable();
    static QString initialLocation(const QString& platformLocation);
    Q_INVOKABLE QString startLocation(const QString& platformLocation) const {
        return initialLocation(platformLocation);
    }

    // The first route of the table, in order, whose path matches; nullptr when none does.
    const Route* match(const QString& location) const;

    Q_INVOKABLE void go(const QString& location);
    Q_INVOKABLE void push(const QString& location, const QVariant& argument = {});
    Q_INVOKABLE void pop();

    // The argument a page was opened with, as given (records and maps never go through JS).
    Q_INVOKABLE QVariant argumentOf(int pageId) const;
    Q_INVOKABLE QVariantList shellPages() const { return toList(m_shell); }
    Q_INVOKABLE QVariantList rootPages() const { return toList(m_root); }

    bool canPop() const;
    QString currentLocation() const;
    const QList<Page>& rootStack() const { return m_root; }
    const QList<Page>& shellStack() const { return m_shell; }
    bool shellOnTop() const { return !m_root.isEmpty() && m_root.last().screen == kShellScreen; }

Q_SIGNALS:
    // The QML mirror: a reset replaces a whole stack by the pages given, bottom first.
    void rootReset(const QVariantList& pages);
    void rootPushed(const QVariantMap& page);
    void rootPopped();
    void shellReset(const QVariantList& pages);
    void shellPushed(const QVariantMap& page);
    void shellPopped();
    void stacksChanged();

private:
    Page build(const QString& location, const QVariant& argument);
    static bool accepts(const ArgumentRule& rule, const QVariant& argument);
    static QVariantList toList(const QList<Page>& pages);

    QList<Route> m_table;
    QList<Page> m_root;
    QList<Page> m_shell;
    int m_nextId = 1;
};
