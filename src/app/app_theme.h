/*
 * Exposes the compiled colour constants to QML as a singleton of constant colour properties. Every
 * getter is static and reads only constants, so each instance reports the same colours and no
 * change signal is needed.
 */
#pragma once

#include "core/constants/app_theme.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

// AppTheme.dark as QML sees it: one read-only property per colour role.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor inputFill READ inputFill CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor onGold READ onGold CONSTANT)

public:
    using QObject::QObject;
    // QColor::fromRgba reads the constant as 0xAARRGGBB, so its alpha byte is kept as well as the
    // colour.
    static QColor accent() { return QColor::fromRgba(AppThemeColors::accent); }
    static QColor gold() { return QColor::fromRgba(AppThemeColors::gold); }
    static QColor background() { return QColor::fromRgba(AppThemeColors::background); }
    static QColor surface() { return QColor::fromRgba(AppThemeColors::surface); }
    static QColor inputFill() { return QColor::fromRgba(AppThemeColors::inputFill); }
    static QColor secondaryText() { return QColor::fromRgba(AppThemeColors::secondaryText); }
    static QColor error() { return QColor::fromRgba(AppThemeColors::error); }
    static QColor onAccent() { return QColor::fromRgba(AppThemeColors::onAccent); }
    static QColor onGold() { return QColor::fromRgba(AppThemeColors::onGold); }
};
