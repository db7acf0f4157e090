/*
 * Checks that the server serves files from a media folder with the right content types and byte
 * ranges, and that it refuses every path that leaves that folder or names no file. It also checks
 * that the /__faults controls reshape only the replies they target. initTestCase starts one shared
 * fixture and builds the folder tree before any test runs, including a marker file just outside
 * the folder and two symbolic links. Settings are posted to /__faults and cleared with
 * /__faults/reset, and a second fixture started with no arguments shows those controls answering
 * 404.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QtTest>

#include "server_fixture.h"

// Media storage and the fault controls, on a small media folder made by the test.
class ServerMediaTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerFixture> m_server;
    // 1000 bytes built in initTestCase and written as images/poster.jpg; several tests compare
    // replies against it.
    QByteArray m_poster;

    // Writes bytes to a path relative to the media folder, creating missing parent folders first;
    // a relative path starting with ".." lands outside the folder.
    void write(const QString& relative, const QByteArray& bytes) {
        const auto path = m_server->mediaDir() + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Posts one setting to /__faults and requires 200, so a rejected setting fails the test at the
    // point it was made.
    void setFault(const ServerFixture::Form& form) {
        const auto result = m_server->post("/__faults", form);
        QVERIFY(result);
        QCOMPARE(result->status, 200);
    }

private Q_SLOTS:
    void initTestCase() {
        m_server = std::make_unique<ServerFixture>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorText()));
        // Byte i is i % 251, so values run 0..250 and then repeat; an offset slip in a range reply
        // shows up as different bytes.
        for (int i = 0; i < 1000; ++i) m_poster.append(static_cast<char>(i % 251));
        write("images/poster.jpg", m_poster);
        // The accented name with spaces is fetched percent-encoded in servesMediaWithTypes, which
        // checks that the path is decoded before lookup.
        write("images/été à dakar.jpg", "accent");
        write("images/logo_orvanta.jpg", "logo");
        write("annonces/t.mp4", "trailer");
        write("events/images/e.jpg", "event");
        write("events/annonces/e.mp4", "event trailer");
        write("movies/stem/stem.m3u8", "#EXTM3U\n");
        write("movies/stem/240p/seg_000.ts", "segment");
        // Outside the media folder, reachable only through an escape.
        write("../secret.txt", "SECRET");
        // escape.jpg points at the marker file one level above the media folder, while inside.jpg
        // is a relative link that resolves to poster.jpg in the same images folder.
        QFile::link(m_server->mediaDir() + "/../secret.txt",
                    m_server->mediaDir() + "/images/escape.jpg");
        QFile::link("poster.jpg", m_server->mediaDir() + "/images/inside.jpg");
    }
    void cleanupTestCase() { m_server.reset(); }

    // Expected content type and exact body for each media path, covering the images, annonces,
    // events and movies folders.
    void servesMediaWithTypes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("picture") << "/images/poster.jpg"
                                 << "image/jpeg" << m_poster;
        QTest::newRow("percent-encoded accents and space")
            << "/images/%C3%A9t%C3%A9%20%C3%A0%20dakar.jpg"
            << "image/jpeg" << QByteArray("accent");
        QTest::newRow("logo") << "/images/logo_orvanta.jpg"
                              << "image/jpeg" << QByteArray("logo");
        QTest::newRow("trailer") << "/annonces/t.mp4"
                                 << "video/mp4" << QByteArray("trailer");
        QTest::newRow("event picture") << "/events/images/e.jpg"
                                       << "image/jpeg" << QByteArray("event");
        QTest::newRow("event trailer") << "/events/annonces/e.mp4"
                                       << "video/mp4" << QByteArray("event trailer");
        QTest::newRow("playlist") << "/movies/stem/stem.m3u8"
                                  << "application/vnd.apple.mpegurl" << QByteArray("#EXTM3U\n");
        QTest::newRow("segment") << "/movies/stem/240p/seg_000.ts"
                                 << "video/mp2t" << QByteArray("segment");
        QTest::newRow("link inside the folder") << "/images/inside.jpg"
                                                << "image/jpeg" << m_poster;
    }

    // Each path must give 200, exactly the expected Content-Type and the full body.
    void servesMediaWithTypes() {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        const auto result = m_server->get(path.toStdString());
        QVERIFY(result);
        QCOMPARE(result->status, 200);
        QCOMPARE(QString::fromStdString(result->get_header_value("Content-Type")), type);
        QCOMPARE(QByteArray::fromStdString(result->body), body);
    }

    // bytes=10-19 is inclusive at both ends, so 10 bytes, reported as "bytes 10-19/1000";
    // bytes=990- runs to the end, so the last 10 bytes.
    void rangesAreHonoured() {
        auto client = m_server->client();
        const auto middle = client->Get("/images/poster.jpg", {{"Range", "bytes=10-19"}});
        QCOMPARE(middle->status, 206);
        QCOMPARE(QString::fromStdString(middle->get_header_value("Content-Range")),
                 QString("bytes 10-19/1000"));
        QCOMPARE(QByteArray::fromStdString(middle->body), m_poster.mid(10, 10));
        const auto tail = client->Get("/images/poster.jpg", {{"Range", "bytes=990-"}});
        QCOMPARE(tail->status, 206);
        QCOMPARE(QByteArray::fromStdString(tail->body), m_poster.mid(990));
    }

    // Every path here either leaves the media folder, names a folder or names no file; the encoded
    // forms check that decoding happens before the path is checked.
    void escapesAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("dot dot") << "/images/../../secret.txt";
        QTest::newRow("encoded dot dot") << "/images/%2e%2e/%2e%2e/secret.txt";
        QTest::newRow("encoded slashes") << "/images/%2E%2E%2F%2E%2E%2Fsecret.txt";
        QTest::newRow("from a stream folder") << "/movies/stem/../../../secret.txt";
        QTest::newRow("symbolic link leaving the folder") << "/images/escape.jpg";
        QTest::newRow("absolute path") << "/images//etc/passwd";
        QTest::newRow("encoded absolute path") << "/images/%2Fetc%2Fpasswd";
        QTest::newRow("NUL byte") << "/images/poster.jpg%00.txt";
        QTest::newRow("backslashes") << "/images/..%5C..%5Csecret.txt";
        QTest::newRow("folder") << "/movies/stem";
        QTest::newRow("outside the media prefixes") << "/secret.txt";
        QTest::newRow("missing file") << "/images/absent.jpg";
    }

    // All of these paths must give 404, and the body must not contain the marker text, so a reply
    // that leaks the file under any status fails.
    void escapesAreRefused() {
        QFETCH(QString, path);
        const auto result = m_server->get(path.toStdString());
        QVERIFY(result);
        QCOMPARE(result->status, 404);
        QVERIFY(result->body.find("SECRET") == std::string::npos);
    }

    // Sets five settings on different targets, then checks each effect, then checks that
    // untargeted replies are unchanged, then checks that reset clears all five.
    void faultsShapeReplies() {
        const std::string warning = "<br />\n<b>Warning</b>: Undefined index: id in Api.php\n";
        // prefix and suffix are raw text wrapped around the JSON reply; the prefix is shaped like
        // a PHP warning.
        setFault({{"target", "getAmounts"}, {"prefix", warning}, {"suffix", "\n<!-- fin -->"}});
        setFault({{"target", "getAllMovies"}, {"status", "500"}});
        setFault({{"target", "getAllNotification"}, {"delay_ms", "300"}});
        setFault({{"target", "connectUser"}, {"drop", "1"}});
        // A target starting with "/" matches media paths by prefix rather than naming an API
        // endpoint.
        setFault({{"target", "/movies/"}, {"truncate", "3"}});

        const auto amounts = m_server->get(ServerFixture::api("getAmounts"));
        QCOMPARE(amounts->status, 200);
        QVERIFY(amounts->body.starts_with(warning));
        QVERIFY(amounts->body.ends_with("\n<!-- fin -->"));
        // The suffix begins with the body's last newline, so the JSON spans from the end of the
        // prefix up to that newline.
        const auto json =
            amounts->body.substr(warning.size(), amounts->body.rfind('\n') - warning.size());
        QVERIFY(QJsonDocument::fromJson(QByteArray::fromStdString(json)).object().contains("data"));

        const auto movies = m_server->get(ServerFixture::api("getAllMovies"));
        QCOMPARE(movies->status, 500);
        // The status is forced to 500, but the body is still the normal JSON array.
        QVERIFY(jsonOf(movies).isArray());

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(m_server->get(ServerFixture::api("getAllNotification"))->status, 200);
        // The timer starts before the request, so the reply must take at least the configured 300
        // ms of wall time.
        QVERIFY(timer.elapsed() >= 300);

        const auto dropped = m_server->post(ServerFixture::api("connectUser"),
                                            {{"username", "awa"}, {"password", "demo1234"}});
        // drop closes the connection without a reply, so the client gets a null Result.
        QVERIFY(!dropped);

        const auto cut = m_server->get("/movies/stem/240p/seg_000.ts");
        // "segment" is 7 bytes; truncating to 3 may give a short body or a failed read, and either
        // passes.
        QVERIFY(!cut || cut->body.size() < 7);

        // Only the targets are touched.
        QCOMPARE(jsonOf(m_server->get(ServerFixture::api("getFreeMovies"))).object().size(), 1);
        // poster.jpg still comes back whole at 1000 bytes, showing that the /movies/ truncation
        // did not reach /images/.
        QCOMPARE(m_server->get("/images/poster.jpg")->body.size(), std::size_t(1000));

        // Reset takes an empty form and must restore all of the replies checked below.
        QCOMPARE(m_server->post("/__faults/reset", {})->status, 200);
        QVERIFY(jsonOf(m_server->get(ServerFixture::api("getAmounts"))).isObject());
        QCOMPARE(m_server->get(ServerFixture::api("getAllMovies"))->status, 200);
        QVERIFY(m_server->post(ServerFixture::api("connectUser"),
                               {{"username", "awa"}, {"password", "demo1234"}}));
        QCOMPARE(m_server->get("/movies/stem/240p/seg_000.ts")->body, std::string("segment"));
    }

    // With an empty argument list, this second server answers /__faults with 404 and getAllMovies
    // keeps status 200, so the setting was not applied; this fixture lives only for this test,
    // beside the shared one.
    void faultControlsNeedTheFlag() {
        ServerFixture plain(QStringList{});
        QVERIFY2(plain.isRunning(), qPrintable(plain.errorText()));
        QCOMPARE(plain.post("/__faults", {{"target", "getAllMovies"}, {"status", "500"}})->status,
                 404);
        QCOMPARE(plain.get(ServerFixture::api("getAllMovies"))->status, 200);
    }
};

QTEST_GUILESS_MAIN(ServerMediaTest)
#include "tst_server_media.moc"
