// The catalogue screens at run time, each figure beside a baseline taken in the same run:
//  (d) CPU used by the home screen left idle with its carousel turning, against an idle Qt
//      Quick window of the same size;
//  (e) decoded pictures held while a 5,000-title films grid is scrolled end to end (the
//      bounds are 30 pictures and 50 MiB);
//  (f) decoding a 600×900 poster at the exact power-of-two scale the cache uses, against
//      decoding it at the plain covering size the cards ask for.
// Pictures come from the loopback fixture server of the tests. Prints figures; asserts nothing.
#include "app/app_context.h"
#include "core/constants/api_constants.h"
#include "core/media/picture_cache.h"
#include "core/navigation/router.h"
#include "core/state/provider_container.h"
#include "fixture_server.h"
#include "models/movie.h"
#include "test_env.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

namespace {
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void spin(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Percent of one core used by the event loop over the given time.
double idleCpu(int seconds) {
    const double before = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * (cpuSeconds() - before) / seconds;
}

QCoro::Task<Result<QVariant>> fixedList(QList<Movie> movies) {
    co_return QVariant::fromValue(movies);
}

QList<Movie> catalogue(int count) {
    QList<Movie> movies;
    movies.reserve(count);
    for (int i = 1; i <= count; ++i) {
        movies.append(Movie(i, QStringLiteral("Film %1").arg(i), QStringLiteral("Film"), {}, {}, {},
                            {}, QStringLiteral("Drame"), 2500, QStringLiteral("CLASSIQUE"), {}, {},
                            QStringLiteral("poster%1.jpg").arg(i)));
    }
    return movies;
}

void provide(const QString& name, const QList<Movie>& movies) {
    ProviderContainer::instance().overrideHolder(
        name, new Holder([movies] { return fixedList(movies); }));
}

QByteArray poster() {
    QImage image(600, 900, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return data;
}

std::unique_ptr<QQuickWindow> show(QQmlEngine& engine, const QString& file) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvanta/") + file));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    auto window = std::make_unique<QQuickWindow>();
    window->resize(1280, 800);
    item->setParentItem(window->contentItem());
    item->setParent(window.get());  // the screen goes with its window
    item->setSize(QSizeF(1280, 800));
    window->show();
    return window;
}

QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

double medianDecodeMs(const QByteArray& data, QSize size) {
    std::vector<double> times;
    for (int run = 0; run < 41; ++run) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setScaledSize(size);
        QElapsedTimer timer;
        timer.start();
        const QImage image = reader.read();
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (image.size() != size) std::fprintf(stderr, "unexpected decode size\n");
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}  // namespace

int main(int argc, char* argv[]) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const int idleSeconds = qEnvironmentVariableIntValue("IDLE_SECONDS") > 0
                                ? qEnvironmentVariableIntValue("IDLE_SECONDS")
                                : 30;

    QTemporaryDir dir;
    TestEnv::isolate(dir);
    FixtureServer server;
    if (!server.start()) return 1;
    TestEnv::pointAt(server.host());
    const QByteArray jpeg = poster();
    FixtureServer::Reply picture;
    picture.body = jpeg;
    picture.contentType = "image/jpeg";
    for (int i = 1; i <= 5000; ++i)
        server.setReply(QStringLiteral("/images/poster%1.jpg").arg(i), picture);
    PictureCache::instance().setDiskFolder(dir.filePath(QStringLiteral("pictures")));

    Router router;
    AppContext::setRouter(&router);
    router.go(QStringLiteral("/home"));
    QQmlApplicationEngine engine;
    AppContext::install(engine);

    // (d) idle CPU: an empty window first, then the home screen with its carousel.
    {
        QQuickWindow empty;
        empty.resize(1280, 800);
        empty.setColor(Qt::black);
        empty.show();
        spin(1000);
        const double floor = idleCpu(idleSeconds);
        empty.hide();

        provide(QStringLiteral("allMoviesProvider"), catalogue(40));
        provide(QStringLiteral("subscriptionMoviesProvider"), catalogue(20));
        provide(QStringLiteral("rentalMoviesProvider"), catalogue(20));
        provide(QStringLiteral("freeMoviesProvider"), catalogue(20));
        auto home = show(engine, QStringLiteral("screens/home/HomeScreen.qml"));
        spin(2000);  // pictures arrive, first frames drawn
        int frames = 0;
        QObject::connect(home.get(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
        const double ours = idleCpu(idleSeconds);
        std::printf(
            "home idle %ds, carousel turning: %.2f %% of one core, %d frames (idle empty "
            "window %.2f %%)\n",
            idleSeconds, ours, frames, floor);
    }
    {
        // The same screen with one featured title: nothing to animate, so what remains is
        // the screen's own idle cost; the difference above is drawing the slide transitions.
        ProviderContainer::instance().reset();
        provide(QStringLiteral("allMoviesProvider"), catalogue(1));
        provide(QStringLiteral("subscriptionMoviesProvider"), catalogue(20));
        provide(QStringLiteral("rentalMoviesProvider"), catalogue(20));
        provide(QStringLiteral("freeMoviesProvider"), catalogue(20));
        auto home = show(engine, QStringLiteral("screens/home/HomeScreen.qml"));
        spin(2000);
        int stillFrames = 0;
        QObject::connect(home.get(), &QQuickWindow::frameSwapped,
                         [&stillFrames] { ++stillFrames; });
        const double still = idleCpu(idleSeconds);
        std::printf("home idle %ds, carousel still: %.2f %% of one core, %d frames\n", idleSeconds,
                    still, stillFrames);
    }

    // (e) scroll a 5,000-title grid end to end and watch the decoded pictures.
    {
        ProviderContainer::instance().reset();
        PictureCache::instance().clearMemory();
        provide(QStringLiteral("subscriptionMoviesProvider"), catalogue(5000));
        auto list = show(engine, QStringLiteral("screens/streaming/StreamingScreen.qml"));
        spin(500);
        QQuickItem* grid = findItem(list->contentItem(), QStringLiteral("filmsGrid"));
        if (!grid) return 1;
        int maxCount = 0;
        qint64 maxBytes = 0;
        QElapsedTimer timer;
        timer.start();
        const qreal end = grid->property("contentHeight").toReal() - grid->height();
        for (qreal y = 0; y <= end; y += 400) {
            grid->setProperty("contentY", y);
            spin(30);
            maxCount = std::max(maxCount, PictureCache::instance().decodedCount());
            maxBytes = std::max(maxBytes, PictureCache::instance().decodedBytes());
        }
        std::printf(
            "grid of 5000 scrolled in %.1f s: at most %d pictures, %.1f MiB decoded "
            "(bounds 30 and 50.0 MiB)\n",
            timer.elapsed() / 1000.0, maxCount, maxBytes / 1048576.0);
    }

    // (f) the exact power-of-two sizes the cache decodes posters at, against the plain
    // covering sizes the cards ask for.
    struct Case {
        const char* what;
        QSize asked;
    };
    const Case cases[] = {
        {"home row card", {240, 360}}, {"grid card", {120, 580}}, {"wide card", {90, 120}}};
    double worst = 0;
    for (const Case& c : cases) {
        const QSize ours = PictureCache::jpegDecodeSize({600, 900}, c.asked);
        const QSize plain = PictureCache::decodeSize({600, 900}, c.asked);
        const double oursMs = medianDecodeMs(jpeg, ours);
        const double plainMs = medianDecodeMs(jpeg, plain);
        std::printf("decode %s (asks %dx%d): ours %dx%d %.3f ms; plain cover %dx%d %.3f ms\n",
                    c.what, c.asked.width(), c.asked.height(), ours.width(), ours.height(), oursMs,
                    plain.width(), plain.height(), plainMs);
        worst = std::max(worst, oursMs / plainMs);
    }
    std::printf("decode ours / plain cover: %.2f (worst case)\n", worst);
    return 0;
}
