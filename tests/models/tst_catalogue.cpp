/*
 * Checks the Catalogue functions behind the screens. These parse season and episode numbers, fold
 * series episodes into one display entry after the films, group episodes into seasons, and search
 * titles and genres. They also build French count texts, the price line, the plan badge and the
 * grid sizes for a width. Data-driven cases use _data tables, and idsPerItem flattens display
 * items so that one comparison covers both order and grouping.
 */
#include "core/constants/app_theme.h"
#include "models/catalogue.h"
#include "movie_test_support.h"

#include <QTest>

using namespace Catalogue;

namespace {
// Each entry begins with the id of the item's movie, which for a series is its representative,
// followed for a series by the ids of all its episodes in order.
QList<QList<qint64>> idsPerItem(const QList<DisplayItem>& items) {
    QList<QList<qint64>> ids;
    for (const DisplayItem& item : items) {
        ids << QList<qint64>{item.movie.id};
        if (item.isSeries) ids.last() << idsOf(item.episodes);
    }
    return ids;
}
}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "2" << 2;
        QTest::newRow("leading zero") << "01" << 1;
        QTest::newRow("blanks around") << " 3 " << 3;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("word") << "pilote" << 0;
        QTest::newRow("decimal") << "1.5" << 0;
        // 99999999999 does not fit an int, so it parses as 0, like any text that is not a whole
        // number.
        QTest::newRow("too large for a season") << "99999999999" << 0;
    }
    void wholeNumber() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(Catalogue::wholeNumber(text), value);
    }

    void displayItemsPutFilmsFirstThenOneEntryPerSeries() {
        const QList<Movie> movies{
            episodeOf(1, "Kin", "2", "10"),
            filmOf(2, "Timbuktu"),
            episodeOf(3, "Kin", "2", "9", "serie"),  // other spelling, same series
            episodeOf(4, "kin", "1", "1"),           // another series: titles are exact
            episodeOf(5, "Kin", "", "4"),            // no season: season 0, first
            filmOf(6, "Yeelen", {}, "FILM"),
            filmOf(7, "Sur le fil", {}, "Documentaire"),  // neither film nor series
            episodeOf(8, "Kin", "1", "1"),
        };
        const auto items = buildDisplayItems(movies);
        // Films 2 and 6 come first ("FILM" counts as film), and the documentary 7 is left out. Kin
        // episodes 1, 3, 5 and 8 form one series across "Série" and "serie", sorted by season then
        // episode: 5 (0,4), 8 (1,1), 3 (2,9), 1 (2,10). The lower-case "kin" episode 4 is a
        // separate series.
        QCOMPARE(idsPerItem(items), (QList<QList<qint64>>{
                                        {2},
                                        {6},
                                        {1, 5, 8, 3, 1},  // 9 before 10; the last one represents
                                        {4, 4},
                                    }));
        // A film entry carries no episode list.
        QVERIFY(!items[0].isSeries && items[0].episodes.isEmpty());
        QVERIFY(items[2].isSeries);
    }

    void displayItemsKeepEveryFilmBeforeAnySeries() {
        // Rows keep their first 15 entries, so twenty films leave no room for a series.
        QList<Movie> movies{episodeOf(100, "Kin", "1", "1")};
        for (int i = 1; i <= 20; ++i) movies << filmOf(i, QStringLiteral("Film %1").arg(i));
        movies << episodeOf(101, "Adja", "1", "1");
        // Series 100 is met before every film yet still comes after them; the two series keep the
        // order in which they were first met.
        const auto items = buildDisplayItems(movies);
        QCOMPARE(items.size(), 22);
        for (int i = 0; i < 20; ++i) QCOMPARE(items[i].movie.id, i + 1);
        QCOMPARE(items[20].movie.id, 100);
        QCOMPARE(items[21].movie.id, 101);
    }

    void representativesChooseHighestThenFirstMet() {
        const QList<Movie> episodes{
            episodeOf(1, "Kin", "1", "2"), episodeOf(2, "Adja", "1", "1"),
            episodeOf(3, "Kin", "2", "1"), episodeOf(4, "Kin", "02", "1"),  // equal: 3 stays
            episodeOf(5, "Kin", "1", "9"), episodeOf(6, "Adja", "x", "5"),  // season 0 < 1
        };
        // Kin's 3 (season 2) and 4 (season "02") tie as season 2, episode 1, and the first met, 3,
        // stays. Adja's 6 has season "x", read as 0, so 2 wins. Series keep the order in which
        // they were first met.
        QCOMPARE(idsOf(getRepresentatives(episodes)), (QList<qint64>{3, 2}));
        // The home rows represent a series by the last after a stable sort: on equal
        // numbers, the one met last.
        const auto items = buildDisplayItems(episodes);
        QCOMPARE(items[0].movie.id, 4);
    }

    void seasonsGroupByNumberAndSortEpisodes() {
        const QList<Movie> episodes{
            episodeOf(1, "Kin", "2", "1"), episodeOf(2, "Kin", "01", "2"),
            episodeOf(3, "Kin", "1", ""),  episodeOf(4, "Kin", "10", "1"),
            episodeOf(5, "Kin", "9", "1"), episodeOf(6, "Kin", "hors-série", "1"),
        };
        const auto seasons = buildSeasons(episodes);
        // Seasons are keyed by their number: "01" joins 1, "hors-série" becomes 0, and 10 sorts
        // after 9.
        QCOMPARE(seasons.keys(), (QList<int>{0, 1, 2, 9, 10}));
        QCOMPARE(idsOf(seasons[1]), (QList<qint64>{3, 2}));  // episode "" counts as 0
        QCOMPARE(idsOf(seasons[0]), (QList<qint64>{6}));
    }

    // Matching ignores case, accented capitals included: "été" finds "L'ÉTÉ" and "Été indien". A
    // genre never matches, and an empty search keeps every title, series included.
    void freeSearchLooksAtTitlesOnly() {
        const QList<Movie> movies{
            filmOf(1, "L'ÉTÉ À Dakar", "Drame"),
            episodeOf(2, "Été indien", "1", "1", "Série", "Comédie"),
            filmOf(3, "Hyènes", "Comédie"),
        };
        QCOMPARE(idsOf(filterFree(movies, "été")), (QList<qint64>{1, 2}));
        QCOMPARE(idsOf(filterFree(movies, "comédie")), QList<qint64>{});
        QCOMPARE(idsOf(filterFree(movies, {})), (QList<qint64>{1, 2, 3}));
    }

    void filmSearchLooksAtTitlesAndGenresOfFilmsOnly() {
        const QList<Movie> movies{
            filmOf(1, "Hyènes", "DRAME"),
            episodeOf(2, "Drame à Kin", "1", "1", "Série", "Drame"),
            filmOf(3, "La Pirogue", "Aventure", "film"),
            filmOf(4, "Le Drame", "Comédie"),
            filmOf(5, "Sur le fil", "Drame", "Documentaire"),
        };
        // Film 1 matches by its genre "DRAME" and film 4 by its title. The series 2 and the
        // documentary 5 are left out even though they match, and "film" in lower case still counts
        // as film.
        QCOMPARE(idsOf(filterFilms(movies, "drame")), (QList<qint64>{1, 4}));
        QCOMPARE(idsOf(filterFilms(movies, {})), (QList<qint64>{1, 3, 4}));
        // An upper-case search with an accent still finds "Hyènes".
        QCOMPARE(idsOf(filterFilms(movies, "HYÈ")), (QList<qint64>{1}));
    }

    void seriesListSortsTitlesByCodePoint() {
        const QList<Movie> movies{
            episodeOf(1, "alpha", "1", "1"),
            episodeOf(2, "Éclat", "1", "1"),
            episodeOf(3, "Zebra", "1", "1"),
            filmOf(4, "Abc"),
        };
        QList<qint64> order;
        for (const auto& entry : seriesList(movies, {})) order << entry.representative.id;
        // Titles sort by code point, not by language: 'Z' (0x5A) comes before 'a' (0x61), which
        // comes before 'É' (0xC9). The film Abc is not a series.
        QCOMPARE(order, (QList<qint64>{3, 1, 2}));
    }

    void seriesMatchedByGenreKeepsAllItsEpisodes() {
        const QList<Movie> movies{
            episodeOf(1, "Kin", "1", "1", "Série", "Drame"),
            episodeOf(2, "Kin", "01", "3", "Série", "Comédie"),
            episodeOf(3, "Kin", "1", "2", "Série", "Drame"),
            episodeOf(4, "Kin", "2", "1", "serie", "Comédie"),
            episodeOf(5, "Adja", "1", "1", "Série", "Comédie"),
        };
        const auto entries = seriesList(movies, "DRAME");
        QCOMPARE(entries.size(), 1);
        // Only episodes 1 and 3 have the genre Drame; of these, 3 (season 1, episode 2) is the
        // highest.
        QCOMPARE(entries[0].representative.id, 3);  // highest of the matching episodes
        // The entry holds every Kin episode, the Comédie ones too, in season and episode order: 1
        // (1,1), 3 (1,2), 2 (01,3), 4 (2,1).
        QCOMPARE(idsOf(entries[0].episodes), (QList<qint64>{1, 3, 2, 4}));
        // "1", "01" and "2" are three different texts, though two seasons.
        QCOMPARE(entries[0].subtitle, QStringLiteral("3 saisons"));
        QCOMPARE(buildSeasons(entries[0].episodes).size(), 2);

        QCOMPARE(seriesList(movies, "nothing").size(), 0);
        // Unfiltered, Adja sorts first, and its single season takes the singular.
        QCOMPARE(seriesList(movies, {}).constFirst().subtitle, QStringLiteral("1 saison"));
    }

    void searchesFollowChangesOfTheList() {
        // Searches reuse what they learnt about a list while the same list comes back; a
        // list changed in place must not be answered from what was learnt before.
        QList<Movie> movies{filmOf(1, "Kin"), episodeOf(2, "Adja", "1", "1")};
        QCOMPARE(idsOf(filterFilms(movies, "kin")), QList<qint64>{1});
        QCOMPARE(seriesList(movies, {}).size(), 1);
        // Both changes are made in place on the same list object, so the results below must
        // reflect them.
        movies[0].title = QStringLiteral("Lagos");
        movies[1].type = QStringLiteral("Film");
        QCOMPARE(idsOf(filterFilms(movies, "kin")), QList<qint64>{});
        QCOMPARE(idsOf(filterFilms(movies, {})), (QList<qint64>{1, 2}));
        QCOMPARE(seriesList(movies, {}).size(), 0);

        QList<QList<Movie>> lists;  // more lists than are remembered, searched in turns
        for (int i = 0; i < 5; ++i) lists << QList<Movie>{filmOf(i, QString::number(i))};
        for (int round = 0; round < 2; ++round) {
            // The second round comes back to lists that an earlier search may have pushed out of
            // what is remembered, and still expects the right answers.
            for (int i = 0; i < 5; ++i)
                QCOMPARE(idsOf(filterFilms(lists[i], QString::number(i))), QList<qint64>{i});
        }
    }

    // 0 and 1 take the singular forms; 2 and above take the plural.
    void countTexts_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("seasons");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("episodes");
        QTest::newRow("0") << 0 << "0 saison"
                           << "0 saison disponible"
                           << "0 épisode";
        QTest::newRow("1") << 1 << "1 saison"
                           << "1 saison disponible"
                           << "1 épisode";
        QTest::newRow("2") << 2 << "2 saisons"
                           << "2 saisons disponibles"
                           << "2 épisodes";
        QTest::newRow("3") << 3 << "3 saisons"
                           << "3 saisons disponibles"
                           << "3 épisodes";
    }
    void countTexts() {
        QFETCH(int, count);
        QFETCH(QString, seasons);
        QFETCH(QString, available);
        QFETCH(QString, episodes);
        QCOMPARE(seasonCountText(count), seasons);
        QCOMPARE(seasonsAvailableText(count), available);
        QCOMPARE(episodeCountText(count), episodes);
    }

    void priceLine_data() {
        QTest::addColumn<double>("prix");
        QTest::addColumn<QString>("line");
        QTest::newRow("2500") << 2500.0 << QString::fromUtf8("2500 FCFA · $4.17");
        QTest::newRow("1000") << 1000.0 << QString::fromUtf8("1000 FCFA · $1.67");
        QTest::newRow("0") << 0.0 << QString::fromUtf8("0 FCFA · $0.00");
        // An amount of exactly one half rounds up to the next whole FCFA.
        QTest::newRow("half rounds up") << 2.5 << QString::fromUtf8("3 FCFA · $0.00");
        QTest::newRow("decimals kept for dollars")
            << 1499.6 << QString::fromUtf8("1500 FCFA · $2.50");
    }
    void priceLine() {
        QFETCH(double, prix);
        QFETCH(QString, line);
        QCOMPARE(Catalogue::priceLine(prix), line);
    }

    void planBadge_data() {
        QTest::addColumn<QString>("forfait");
        QTest::addColumn<QString>("label");  // "" for no badge
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QString>("icon");
        QTest::newRow("premium") << "PREMIUM"
                                 << "PREMIUM" << QRgb(AppThemeColors::gold) << "premium";
        QTest::newRow("classique")
            << "CLASSIQUE"
            << "CLASSIQUE" << QRgb(AppThemeColors::secondaryText) << "star-outline";
        // When both plan names appear, PREMIUM wins.
        QTest::newRow("both plans") << "CLASSIQUE PREMIUM"
                                    << "PREMIUM" << QRgb(AppThemeColors::gold) << "premium";
        // Lower-case plan names give no badge, so the match is case-sensitive.
        QTest::newRow("small letters") << "premium"
                                       << "" << QRgb(0) << "";
        QTest::newRow("free") << "Gratuit"
                              << "" << QRgb(0) << "";
    }
    void planBadge() {
        QFETCH(QString, forfait);
        QFETCH(QString, label);
        QFETCH(QRgb, colour);
        QFETCH(QString, icon);
        const auto badge = Catalogue::planBadge(forfait);
        QCOMPARE(badge.has_value(), !label.isEmpty());
        if (!badge) return;
        QCOMPARE(badge->label, label);
        QCOMPARE(badge->colour, colour);
        QCOMPARE(badge->icon, icon);
    }

    void gridMetrics_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QList<int>>("plain");  // columns, picture, row
        QTest::addColumn<int>("rentalRow");
        // Boundaries fall between each pair of rows: columns go from 3 up to 600 to 4 up to 900 to
        // 6 above that. Picture height moves from 150 to 290 above 700, with the row at 210 or
        // 345.
        QTest::newRow("600") << 600.0 << QList<int>{3, 150, 210} << 220;
        QTest::newRow("601") << 601.0 << QList<int>{4, 150, 210} << 220;
        QTest::newRow("700") << 700.0 << QList<int>{4, 150, 210} << 220;
        QTest::newRow("701") << 701.0 << QList<int>{4, 290, 345} << 360;
        QTest::newRow("900") << 900.0 << QList<int>{4, 290, 345} << 360;
        QTest::newRow("901") << 901.0 << QList<int>{6, 290, 345} << 360;
    }
    void gridMetrics() {
        QFETCH(qreal, width);
        QFETCH(QList<int>, plain);
        QFETCH(int, rentalRow);
        const GridMetrics grid = Catalogue::gridMetrics(width, false);
        // The rental flag changes only the row height, by 10 at the small size and 15 at the large
        // one.
        QCOMPARE((QList<int>{grid.columns, grid.pictureHeight, grid.rowHeight}), plain);
        const GridMetrics rental = Catalogue::gridMetrics(width, true);
        QCOMPARE((QList<int>{rental.columns, rental.pictureHeight, rental.rowHeight}),
                 (QList<int>{plain[0], plain[1], rentalRow}));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
