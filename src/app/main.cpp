/*
 * Starts the program. It reads the command line over the compiled defaults plus the environment
 * and exits early for help, version or errors. It then sets up the Qt application, the current
 * settings, an optional extra CA file and video playback, and loads Main.qml. Once the window
 * exists, startInterface carries on from the event loop. Exit status is 0 for help and version, 2
 * for bad arguments or a bad CA file, and 1 when playback or the window cannot start.
 */
#include "app/app_context.h"
#include "app/command_line.h"
#include "app/window_control.h"
#include "core/media/picture_cache.h"
#include "core/player/mpv_runtime.h"
#include "core/services/rental_download_service.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtPlugin>

#include <unistd.h>
#include <cstdio>

// Registers the statically linked QML module so the engine can import it.
Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

namespace {
void writeOut(FILE* stream, const QString& text) {
    // Adds a newline only when the text lacks one, so text that already ends in a newline is not
    // followed by a blank line.
    std::fputs(qPrintable(text.endsWith(u'\n') ? text : text + u'\n'), stream);
}

// Steps 5 to 8 of start-up, after the window is shown: each waits for the one before.
QCoro::Task<> startInterface(QPointer<QQuickWindow> window, CommandLine options) {
    // The window is held through a QPointer and the options are copied into the coroutine frame,
    // because the coroutine resumes later from the event loop.
    co_await RentalDownloadService::cleanupExpired();
    PictureCache::instance().setMaximumBytes(PictureCache::kDefaultMaxBytes);
    PictureCache::instance().setMaximumCount(PictureCache::kDefaultMaxCount);
    // Checked after the await because the window may have been destroyed in the meantime.
    if (!window) co_return;

    if (options.quitOnFirstFrame) {
        // Benchmarks measure up to the shell's first frame; tearing down is not part of it.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { ::_exit(0); });
    }
    window->setProperty("interfaceStarted", true);

    if (!options.screenshotPath.isEmpty()) {
        // Awaiting the timer through QCoro suspends only this coroutine; the event loop keeps
        // running until the timer fires.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(options.screenshotDelayMs);
        co_await timer;
        if (!window) co_return;
        const bool saved = window->grabWindow().save(options.screenshotPath);
        // The exit status tells the caller whether the image was written: 0 if saved, 1 if not.
        QCoreApplication::exit(saved ? 0 : 1);
    }
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QCoreApplication::setApplicationName(QStringLiteral("ORVANTA"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));

    // The command line is read before any window system is touched, so --help and
    // --version work without a display.
    QStringList arguments;
    // Arguments are decoded from the local 8-bit encoding because no QGuiApplication exists yet to
    // provide them.
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine options =
        parseCommandLine(arguments, AppSettings::withEnvironment(AppSettings::compiledDefaults()));
    switch (options.outcome) {
        case CommandLine::Outcome::ShowHelp:
        case CommandLine::Outcome::ShowVersion:
            writeOut(stdout, options.text);
            return 0;
        case CommandLine::Outcome::Error:
            writeOut(stderr, options.text);
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }

    // WebEngine initialisation and the choice of graphics API both have to happen before the
    // application object is constructed.
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanta"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The parsed settings become current before the CA file, playback or QML are set up below.
    AppSettings::setCurrent(options.settings);
    if (!options.settings.caFile.isEmpty()) {
        QString error;
        if (!AppSettings::installExtraCa(options.settings.caFile, &error)) {
            writeOut(stderr, error);
            return 2;
        }
    }

    if (!MpvRuntime::initialise()) {
        writeOut(stderr, QStringLiteral("Impossible d'initialiser la lecture vidéo (libmpv)."));
        return 1;
    }

    QQmlApplicationEngine engine;
    AppContext::install(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Orvanta/app/qml/Main.qml")));
    // A failed load leaves no root objects. A root object that is not a window also ends with exit
    // status 1.
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;
    WindowControl::applyStartupSettings(*window);

    // The task is not awaited. It starts at once, runs to its first co_await, and resumes from the
    // event loop that exec() starts.
    startInterface(window, options);
    return QGuiApplication::exec();
}
