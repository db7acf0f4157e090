/*
 * Checks the address builders in ApiConstants, host normalisation in AppSettings and command-line
 * parsing. The media addresses are read from the current settings, so init installs a known output
 * host and source host first. Every expected address is then built from those two hosts.
 */
#include "app/command_line.h"
#include "core/constants/api_constants.h"
#include "core/constants/app_settings.h"

#include <QTest>

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        // init runs before every test function, so each one starts from the compiled defaults plus
        // the two example media hosts, whatever an earlier test set.
        AppSettings::Values values = AppSettings::compiledDefaults();
        values.mediaOutputHost = QStringLiteral("out.example:8443");
        values.mediaSourceHost = QStringLiteral("src.example");
        AppSettings::setCurrent(values);
    }

    void streamUrl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The output host keeps its port, and the addresses are https.
        const QString base = QStringLiteral("https://out.example:8443/movies/");
        // An empty name gives an empty string, not the bare folder address.
        QTest::newRow("empty") << ""
                               << "";
        // The folder is the name with a trailing .m3u8 removed, followed by the full name:
        // kirikou.m3u8 gives kirikou/kirikou.m3u8.
        QTest::newRow("playlist") << "kirikou.m3u8" << base + "kirikou/kirikou.m3u8";
        QTest::newRow("no suffix") << "kirikou" << base + "kirikou/kirikou";
        // Only the exact lower-case .m3u8 suffix is removed, so a.m3 and film.M3U8 are used whole
        // as the folder name.
        QTest::newRow("short name") << "a.m3" << base + "a.m3/a.m3";
        QTest::newRow("capital suffix kept") << "film.M3U8" << base + "film.M3U8/film.M3U8";
        // A name that is only the suffix leaves an empty folder, hence the double slash after
        // movies.
        QTest::newRow("suffix only") << ".m3u8" << base + "/.m3u8";
        QTest::newRow("spaces and accents unchanged")
            << QString::fromUtf8("Le Fleuve été.m3u8")
            << base + QString::fromUtf8("Le Fleuve été/Le Fleuve été.m3u8");
        // Slashes in the name are kept as they are, so the path part appears twice.
        QTest::newRow("path kept") << "series/s1e1.m3u8" << base + "series/s1e1/series/s1e1.m3u8";
    }
    void streamUrl() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ApiConstants::getMovieStreamUrl(name), expected);
    }

    void mediaAddresses() {
        QCOMPARE(ApiConstants::moviePictureUrl(QStringLiteral("a.jpg")),
                 QStringLiteral("https://src.example/images/a.jpg"));
        // An empty name gives the folder address with its trailing slash.
        QCOMPARE(ApiConstants::moviePictureUrl(QString()),
                 QStringLiteral("https://src.example/images/"));
        QCOMPARE(ApiConstants::movieTrailerUrl(QStringLiteral("t.mp4")),
                 QStringLiteral("https://src.example/annonces/t.mp4"));
        QCOMPARE(ApiConstants::eventPictureUrl(QStringLiteral("e.jpg")),
                 QStringLiteral("https://src.example/events/images/e.jpg"));
        QCOMPARE(ApiConstants::eventTrailerUrl(QStringLiteral("e.mp4")),
                 QStringLiteral("https://src.example/events/annonces/e.mp4"));
        QCOMPARE(ApiConstants::logoUrl(),
                 QStringLiteral("https://src.example/images/logo_orvanta.jpg"));
        // A full address in a record is still prefixed, as the backend's names are plain names.
        QCOMPARE(ApiConstants::moviePictureUrl(QStringLiteral("https://x/y.jpg")),
                 QStringLiteral("https://src.example/images/https://x/y.jpg"));
    }

    void fetchUrlEscapesNamesAsPathText() {
        // fetchUrl must keep every character of the name in the path. Here '#' and '?' would
        // otherwise start a fragment and a query, and '%' would start an escape.
        const QUrl url = ApiConstants::fetchUrl(
            ApiConstants::moviePictureUrl(QString::fromUtf8("Le été #2?v=1 100%.jpg")));
        QCOMPARE(url.host(), QStringLiteral("src.example"));
        QVERIFY(url.query().isEmpty());
        QVERIFY(url.fragment().isEmpty());
        QCOMPARE(url.path(QUrl::FullyDecoded), QString::fromUtf8("/images/Le été #2?v=1 100%.jpg"));
        // Spaces become %20, é its UTF-8 bytes, '#' %23, '?' %3F and '%' %25, while '=' stays as
        // it is, being plain path text.
        QCOMPARE(
            url.toEncoded(),
            QByteArray("https://src.example/images/Le%20%C3%A9t%C3%A9%20%232%3Fv=1%20100%25.jpg"));
    }

    void hosts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "api.example"
                               << "api.example";
        QTest::newRow("port") << "127.0.0.1:8443"
                              << "127.0.0.1:8443";
        QTest::newRow("https prefix") << "https://api.example/"
                                      << "api.example";
        QTest::newRow("http refused") << "http://api.example"
                                      << "";
        QTest::newRow("path refused") << "api.example/x"
                                      << "";
        QTest::newRow("blank") << "  "
                               << "";
    }
    void hosts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(AppSettings::normaliseHost(text), expected);
    }

    void commandLineOverridesEnvironmentAndDefaults() {
        AppSettings::Values base = AppSettings::compiledDefaults();
        base.apiHost = QStringLiteral("from-env.example");
        // Qt's own options, such as -platform offscreen, pass through next to the application's
        // own without causing an error.
        const CommandLine line = parseCommandLine(
            {"orvanta", "--api-host", "https://cli.example:9000", "--ca-file", "/tmp/ca.pem",
             "-platform", "offscreen", "--screenshot", "/tmp/s.png"},
            base);
        QCOMPARE(int(line.outcome), int(CommandLine::Outcome::Run));
        // The command line wins over the base values, and its https prefix is stripped like any
        // host. Fields it does not name, such as paymentHost, keep the base value.
        QCOMPARE(line.settings.apiHost, QStringLiteral("cli.example:9000"));
        QCOMPARE(line.settings.paymentHost, base.paymentHost);
        QCOMPARE(line.settings.caFile, QStringLiteral("/tmp/ca.pem"));
        QCOMPARE(line.screenshotPath, QStringLiteral("/tmp/s.png"));

        QCOMPARE(int(parseCommandLine({"orvanta", "--help"}, base).outcome),
                 int(CommandLine::Outcome::ShowHelp));
        QVERIFY(
            parseCommandLine({"orvanta", "--help"}, base).text.contains(u"--media-output-host"));
        QCOMPARE(int(parseCommandLine({"orvanta", "--version"}, base).outcome),
                 int(CommandLine::Outcome::ShowVersion));
        // An http address, whether for a host or for the terms URL, ends in Error just like an
        // unknown option.
        for (const QStringList& bad : {QStringList{"orvanta", "--api-host", "http://plain.example"},
                                       QStringList{"orvanta", "--terms-url", "http://x/cgu"},
                                       QStringList{"orvanta", "--no-such-option"}}) {
            QCOMPARE(int(parseCommandLine(bad, base).outcome), int(CommandLine::Outcome::Error));
        }
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
