/*
 * Checks how Movie reads JSON, how its offer and kind predicates decide, and how it is registered
 * as a meta-type, using Qt Test's data-driven slots. Each _data slot fills a table, and the
 * matching slot runs once per row through QFETCH, so column names and types must agree exactly. A
 * fromJson row gives raw JSON, whether Movie::fromJson should return a value at all, and the Movie
 * it must equal. A predicates row gives forfait and type, and the space-joined names of the
 * predicates expected to hold.
 */
#include "models/movie.h"
#include "movie_test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QTest>

class TestMovie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromJson_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        // Movie must be a registered meta-type to travel in a test column; the last test checks
        // the name it is registered under.
        QTest::addColumn<Movie>("expected");
        // Stands for every unset text field, so expected Movies read by position: id, title, type,
        // saison, episode, auteur, synopsis, categorie, prix, forfait, filename, annonce, image.
        const QString e;

        // Numeric fields may arrive as JSON text: "7" gives id 7 and "1500" gives prix 1500.
        // saison and episode stay text, so the number 1 becomes "1".
        QTest::newRow("numbers as text and as numbers, other fields missing")
            << QByteArray(R"({"id":"7","saison":1,"episode":"3","prix":"1500"})") << true
            << Movie(7, e, e, "1", "3", e, e, e, 1500, e, e, e, e);
        // The unknown "extra" key is ignored and does not make the object unreadable.
        QTest::newRow("every field")
            << QByteArray(R"({"id":12,"title":"Kirikou","type":"Film","saison":"","episode":"",
                "auteur":"M. Ocelot","synopsis":"Un enfant","categorie":"Animation","prix":2500,
                "forfait":"location 48h","filename":"kirikou.m3u8","annonce":"k.mp4",
                "image":"k.jpg","extra":[1]})")
            << true
            << Movie(12, "Kirikou", "Film", e, e, "M. Ocelot", "Un enfant", "Animation", 2500,
                     "location 48h", "kirikou.m3u8", "k.mp4", "k.jpg");
        // An id that is not a whole number, whatever its JSON kind, still gives a readable movie
        // equal to Movie(), so 12.5 is dropped rather than cut to 12.
        QTest::newRow("id: decimal number") << QByteArray(R"({"id":12.5})") << true << Movie();
        QTest::newRow("id: decimal text") << QByteArray(R"({"id":"12.5"})") << true << Movie();
        QTest::newRow("id: word") << QByteArray(R"({"id":"douze"})") << true << Movie();
        QTest::newRow("id: null") << QByteArray(R"({"id":null})") << true << Movie();
        QTest::newRow("id: boolean") << QByteArray(R"({"id":true})") << true << Movie();
        // Decimal text for prix is accepted: "2500.0" gives 2500.
        QTest::newRow("prix: decimal text") << QByteArray(R"({"prix":"2500.0"})") << true
                                            << Movie(0, e, e, e, e, e, e, e, 2500, e, e, e, e);
        QTest::newRow("prix: word") << QByteArray(R"({"prix":"gratuit"})") << true << Movie();
        // Text that a float parser would take as NaN counts as a word like "gratuit", leaving prix
        // at its default.
        QTest::newRow("prix: NaN text is no amount")
            << QByteArray(R"({"prix":"NaN"})") << true << Movie();
        // Whole numbers become text without a fraction, so the double 10.0 reads as "10".
        QTest::newRow("saison/episode: numbers without a trailing .0")
            << QByteArray(R"({"saison":2,"episode":10.0})") << true
            << Movie(0, e, e, "2", "10", e, e, e, 0, e, e, e, e);
        // For saison and episode, other numbers and booleans are turned into their text form
        // instead of being rejected.
        QTest::newRow("saison/episode: other kinds as text")
            << QByteArray(R"({"saison":1.5,"episode":true})") << true
            << Movie(0, e, e, "1.5", "true", e, e, e, 0, e, e, e, e);
        // null counts as absent for text fields, saison included.
        QTest::newRow("text field: null is empty")
            << QByteArray(R"({"title":null,"saison":null})") << true << Movie();
        // Only these rows are unreadable: a number, boolean, array or object in a plain text field
        // makes fromJson return no value, unlike saison and episode.
        QTest::newRow("text field: number") << QByteArray(R"({"title":2024})") << false << Movie();
        QTest::newRow("text field: boolean") << QByteArray(R"({"type":false})") << false << Movie();
        QTest::newRow("text field: array") << QByteArray(R"({"image":[]})") << false << Movie();
        QTest::newRow("text field: object") << QByteArray(R"({"forfait":{}})") << false << Movie();
    }
    void fromJson() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(Movie, expected);
        // The row's JSON must parse, so a failure here points at the test data rather than at
        // Movie::fromJson.
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const std::optional<Movie> movie = Movie::fromJson(object);
        QCOMPARE(movie.has_value(), readable);
        // Equality is checked only when a value came back; an unreadable row is described fully by
        // has_value.
        if (movie) QCOMPARE(*movie, expected);
    }

    void predicates_data() {
        QTest::addColumn<QString>("forfait");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("holds");  // the predicates that hold, in a fixed order

        QTest::newRow("free") << "Gratuit"
                              << "Film"
                              << "free";
        // Case is ignored and more text may follow the word: "LOCATION 48H" is a rental.
        QTest::newRow("rental in capitals with a duration") << "LOCATION 48H"
                                                            << ""
                                                            << "rental";
        // The plan names match only in capitals, so these small letters give no predicate.
        QTest::newRow("plan names in small letters") << "classique premium"
                                                     << ""
                                                     << "";
        QTest::newRow("both plans") << "CLASSIQUE, PREMIUM"
                                    << ""
                                    << "classic premium";
        // Each predicate is tested on its own, so one forfait can satisfy several.
        QTest::newRow("independent of each other") << "gratuit / location / PREMIUM"
                                                   << ""
                                                   << "free rental premium";
        // isSerie reads type alone and ignores case and accents: "SÉRIE" and "Serie" both hold.
        QTest::newRow("series, accented capitals") << ""
                                                   << "SÉRIE"
                                                   << "serie";
        QTest::newRow("series, capital S without accent") << ""
                                                          << "Serie"
                                                          << "serie";
        // The whole type must be the word, so a leading blank or a plural fails.
        QTest::newRow("series, leading blank") << ""
                                               << " série"
                                               << "";
        QTest::newRow("series, plural") << ""
                                        << "séries"
                                        << "";
        // Full lower-casing turns İ into two letters, so this is not "serie".
        QTest::newRow("series, dotted capital I") << ""
                                                  << "SERİE"
                                                  << "";
    }
    void predicates() {
        QFETCH(QString, forfait);
        QFETCH(QString, type);
        QFETCH(QString, holds);
        Movie movie;
        movie.forfait = forfait;
        movie.type = type;
        QStringList actual;
        // The order of these checks fixes the order of the words in holds.
        if (movie.isFree()) actual << "free";
        if (movie.isRental()) actual << "rental";
        if (movie.isClassic()) actual << "classic";
        if (movie.isPremium()) actual << "premium";
        if (movie.isSerie()) actual << "serie";
        QCOMPARE(actual.join(u' '), holds);
    }

    void metaTypeNameIsTheRoutersRecordName() {
        // The registered name must read exactly "Movie", and the first meta-property must be
        // read-only.
        QCOMPARE(QVariant::fromValue(Movie()).metaType().name(), "Movie");
        QVERIFY(!Movie::staticMetaObject.property(0).isWritable());
    }
};

QTEST_GUILESS_MAIN(TestMovie)
#include "tst_movie.moc"
