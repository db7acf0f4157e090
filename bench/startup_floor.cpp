// The floor of the start-up benchmark: an empty Qt Quick window that links and initialises
// what the program initialises before its first frame (libmpv, the web engine, the Material
// style), and quits on that frame. Built with ORVANTA_BARE it is a plain Qt Quick window.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <unistd.h>

#ifndef ORVANTA_BARE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <mpv/client.h>
#include <QQuickStyle>
#include <clocale>
#endif

int main(int argc, char* argv[]) {
#ifndef ORVANTA_BARE
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
#endif
    QGuiApplication app(argc, argv);
#ifndef ORVANTA_BARE
    QQuickStyle::setStyle(QStringLiteral("Material"));
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = mpv_create();
    mpv_set_option_string(mpv, "vo", "null");
    mpv_set_option_string(mpv, "ao", "null");
    if (mpv_initialize(mpv) < 0) return 1;
    mpv_terminate_destroy(mpv);
#endif
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick\nWindow { width: 1280; height: 800; visible: true; color: '#141414' }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { ::_exit(0); });
    return QGuiApplication::exec();
}
