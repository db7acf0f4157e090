/*
 * Checks PrefsService, a store of the session (token and user id), playback positions and
 * free-form keys, kept in a file whose path tests can set. Before each test, init points the store
 * at a new file under a temporary directory. The tests cover an empty store, clearing the session,
 * reopening the same file and the file's permissions.
 */
#include "core/storage/prefs_service.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestPrefsService : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() {
        static int n = 0;
        // The counter gives each test its own folder, so values written by one test never show up
        // in the next.
        PrefsService::setStorePath(m_dir.filePath(QStringLiteral("store%1/prefs.ini").arg(++n)));
    }

    void emptyStore() {
        QVERIFY(!PrefsService::isConnected());
        QVERIFY(!PrefsService::getUserId().has_value());
        QVERIFY(!PrefsService::getToken().has_value());
        // A position that was never saved reads as 0.
        QCOMPARE(PrefsService::getPlaybackPosition(5), 0);
    }

    void sessionRoundTripAndClearKeepsPositions() {
        PrefsService::savePlaybackPosition(12, 90'000);
        // The token is the text argument and the user id the number, as the getters below show.
        PrefsService::saveSession(QStringLiteral("34"), 34);
        QVERIFY(PrefsService::isConnected());
        QCOMPARE(PrefsService::getUserId(), std::optional<qint64>(34));
        QCOMPARE(PrefsService::getToken(), std::optional<QString>(QStringLiteral("34")));

        PrefsService::clearSession();
        QVERIFY(!PrefsService::isConnected());
        QVERIFY(!PrefsService::getUserId().has_value());
        QVERIFY(!PrefsService::getToken().has_value());
        // Clearing the session leaves the saved playback positions in place.
        QCOMPARE(PrefsService::getPlaybackPosition(12), 90'000);
    }

    void valuesSurviveARestart() {
        const QString path = PrefsService::storePath();
        PrefsService::saveSession(QStringLiteral("8"), 8);
        PrefsService::savePlaybackPosition(0, 1234);
        PrefsService::setValue(QStringLiteral("rental_dl_ts_3"), 99);
        // A new process opens the same file.
        PrefsService::setStorePath(path);
        QCOMPARE(PrefsService::getUserId(), std::optional<qint64>(8));
        QCOMPARE(PrefsService::getPlaybackPosition(0), 1234);
        const QStringList keys = PrefsService::keys();
        QVERIFY(keys.contains(QStringLiteral("rental_dl_ts_3")));
        // A playback position is stored under a key of the form pos_ plus the given id, listed
        // together with keys set through setValue.
        QVERIFY(keys.contains(QStringLiteral("pos_0")));
        PrefsService::remove(QStringLiteral("rental_dl_ts_3"));
        QVERIFY(!PrefsService::value(QStringLiteral("rental_dl_ts_3")).isValid());
    }

    void fileIsReadableByTheUserOnly() {
        PrefsService::saveSession(QStringLiteral("9"), 9);
        const QFileInfo info(PrefsService::storePath());
        QVERIFY(info.exists());
        // The User flags are masked out; what remains must be exactly owner read and write, with
        // no owner execute.
        QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const auto groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(!(info.permissions() & groupOrOthers));
        // The folder holding the file must also be closed to group and others.
        QVERIFY(!(QFileInfo(info.absolutePath()).permissions() & groupOrOthers));
    }
};

QTEST_GUILESS_MAIN(TestPrefsService)
#include "tst_prefs_service.moc"
