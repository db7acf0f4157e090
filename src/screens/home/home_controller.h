#pragma once

#include "core/state/holder.h"
#include "models/movie_list_model.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QTimer>

class Router;

// The home tab: the full catalogue (featured titles, and the page's own loading and error
// states) and the three rows, each from its own holder. It keeps no catalogue state of its
// own: every model is rebuilt from the holders when they change.
class HomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Holder* catalogue READ catalogue CONSTANT)
    Q_PROPERTY(MovieListModel* featured READ featured CONSTANT)
    Q_PROPERTY(MovieListModel* streamingRow READ streamingRow CONSTANT)
    Q_PROPERTY(MovieListModel* rentalRow READ rentalRow CONSTANT)
    Q_PROPERTY(MovieListModel* freeRow READ freeRow CONSTANT)
    Q_PROPERTY(int carouselInterval READ carouselInterval WRITE setCarouselInterval NOTIFY
                   carouselIntervalChanged)

public:
    static constexpr int kFeaturedCount = 5;
    static constexpr int kRowLength = 15;
    static constexpr int kCarouselIntervalMs = 5000;

    explicit HomeController(QObject* parent = nullptr);
    // Tests give their own router; the program uses the application's.
    HomeController(Router* router, QObject* parent);

    Holder* catalogue() const { return m_catalogue; }
    MovieListModel* featured() { return &m_featured; }
    MovieListModel* streamingRow() { return &m_streaming; }
    MovieListModel* rentalRow() { return &m_rental; }
    MovieListModel* freeRow() { return &m_free; }
    int carouselInterval() const { return m_timer.interval(); }
    void setCarouselInterval(int ms);

    // Pull-to-refresh: the four holders, in this order; nothing waits for them.
    Q_INVOKABLE void refresh();
    // The error view's retry: the full catalogue only.
    Q_INVOKABLE void retry();
    // One tick of the carousel's timer: it advances only while the home page is the top of
    // the shell stack (pages over the whole shell do not stop it).
    Q_INVOKABLE void tick();
    Q_INVOKABLE void open(QAbstractItemModel* model, int row);

Q_SIGNALS:
    void advance();
    void carouselIntervalChanged();

private:
    void rebuildFeatured();
    static void rebuildRow(const Holder* holder, MovieListModel& row);
    void watch(Holder* holder, MovieListModel* row);
    bool homeOnTop() const;

    QPointer<Router> m_router;
    Holder* m_catalogue = nullptr;
    MovieListModel m_featured;
    MovieListModel m_streaming;
    MovieListModel m_rental;
    MovieListModel m_free;
    QTimer m_timer;
};
