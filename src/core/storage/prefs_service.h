#pragma once

#include <QStringList>
#include <QVariant>

#include <optional>

// The persistent key-value store: the session, playback positions, and (through the generic
// operations) the offline-rental records. An INI file in the application data folder,
// readable by the user only: the token is the user id, which the store keeps beside it
// anyway, so the file's permissions are the protection.
//
// QSettings answers from memory and writes through at once, so the operations complete
// before they return; callers on the event loop never wait on the disk for long.
class PrefsService {
public:
    static void saveSession(const QString& token, qint64 userId);
    static void clearSession();
    static bool isConnected();
    static std::optional<qint64> getUserId();
    static std::optional<QString> getToken();
    static void savePlaybackPosition(qint64 movieId, qint64 positionMs);
    static qint64 getPlaybackPosition(qint64 movieId);

    // Generic access for the services that own other keys.
    static void setValue(const QString& key, const QVariant& value);
    static QVariant value(const QString& key);
    static void remove(const QString& key);
    static QStringList keys();

    // The file used by the store; tests point it at a temporary folder.
    static QString storePath();
    static void setStorePath(const QString& path);
};
