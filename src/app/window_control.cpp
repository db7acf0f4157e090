/*
 * Applies the start-up settings to a platform window in one pass, ending by showing and activating
 * it.
 */
#include "window_control.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

void WindowControl::applyStartupSettings(QWindow& window) {
    // The platform's normal title bar with its buttons.
    window.setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    if (window.windowStates() &
        (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)) {
        // Clearing these states first lets the resize below apply to a normal window.
        window.setWindowStates(Qt::WindowNoState);
    }
    window.resize(kInitialWidth, kInitialHeight);
    // Falls back to the primary screen when the window has none yet. On a 1920x1080 available area
    // at 0,0 the window lands at 320,140.
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.setPosition(area.x() + (area.width() - kInitialWidth) / 2,
                           area.y() + (area.height() - kInitialHeight) / 2);
    }
    window.setMinimumSize(QSize(kMinimumWidth, kMinimumHeight));
    window.setTitle(QStringLiteral("ORVANTA"));
    window.show();
    window.requestActivate();
}
