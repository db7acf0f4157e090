/*
 * Stores the session, playback positions and other keys in one INI file through a single QSettings
 * opened on first use. Every write goes through commit, which syncs and then resets the file to
 * owner-only permissions. setStorePath drops the open settings so the next access reopens at the
 * new path, which is created owner-only before QSettings touches it.
 */
#include "prefs_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {
const QString kIsConnected = QStringLiteral("isConnected");
const QString kUserId = QStringLiteral("userId");
const QString kToken = QStringLiteral("token");
const QString kPositionPrefix = QStringLiteral("pos_");

struct Store {
    QString path;
    std::unique_ptr<QSettings> settings;
};

Store& store() {
    static Store s;
    return s;
}

QString defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/preferences.ini");
}

// Creates the file owner-only before QSettings first writes it, so there is never a moment
// where the session sits in a file others can read.
void prepareFile(const QString& path) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    // The folder too is limited to its owner.
    QFile::setPermissions(info.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!info.exists()) {
        // Creating the empty file first lets its permissions be set before any content is written.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.close();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QSettings& settings() {
    Store& s = store();
    if (!s.settings) {
        // An empty path means none was set, so the default location is used.
        if (s.path.isEmpty()) s.path = defaultPath();
        prepareFile(s.path);
        s.settings = std::make_unique<QSettings>(s.path, QSettings::IniFormat);
    }
    return *s.settings;
}

void commit() {
    QSettings& st = settings();
    st.sync();
    // QSettings replaces the file on sync; keep it owner-only whatever the umask says.
    QFile::setPermissions(st.fileName(), QFile::ReadOwner | QFile::WriteOwner);
}

// Movie 42 is stored under pos_42.
QString positionKey(qint64 movieId) {
    return kPositionPrefix + QString::number(movieId);
}
}  // namespace

void PrefsService::saveSession(const QString& token, qint64 userId) {
    QSettings& st = settings();
    st.setValue(kIsConnected, true);
    st.setValue(kUserId, userId);
    st.setValue(kToken, token);
    commit();
}

void PrefsService::clearSession() {
    QSettings& st = settings();
    // The keys are removed rather than set to false, so isConnected falls back to its default and
    // getToken to no value.
    st.remove(kIsConnected);
    st.remove(kUserId);
    st.remove(kToken);
    commit();
}

bool PrefsService::isConnected() {
    return settings().value(kIsConnected, false).toBool();
}

std::optional<qint64> PrefsService::getUserId() {
    const QVariant v = settings().value(kUserId);
    bool ok = false;
    const qint64 id = v.toLongLong(&ok);
    // A missing key or a value that is not a whole number both give no id.
    if (!v.isValid() || !ok) return std::nullopt;
    return id;
}

std::optional<QString> PrefsService::getToken() {
    const QVariant v = settings().value(kToken);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

void PrefsService::savePlaybackPosition(qint64 movieId, qint64 positionMs) {
    settings().setValue(positionKey(movieId), positionMs);
    commit();
}

qint64 PrefsService::getPlaybackPosition(qint64 movieId) {
    // A film with no saved position starts at 0.
    return settings().value(positionKey(movieId), 0).toLongLong();
}

void PrefsService::setValue(const QString& key, const QVariant& value) {
    settings().setValue(key, value);
    commit();
}

QVariant PrefsService::value(const QString& key) {
    return settings().value(key);
}

void PrefsService::remove(const QString& key) {
    settings().remove(key);
    commit();
}

QStringList PrefsService::keys() {
    return settings().allKeys();
}

QString PrefsService::storePath() {
    Store& s = store();
    // Before the store is first opened, the path reported is the default one it would use.
    return s.path.isEmpty() ? defaultPath() : s.path;
}

void PrefsService::setStorePath(const QString& path) {
    Store& s = store();
    s.settings.reset();
    s.path = path;
}
