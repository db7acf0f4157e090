/*
 * Checks the list models behind the QML lists: MovieListModel fed with films, display items or
 * series entries, SeasonListModel and EpisodeListModel. Rows are read through get(row), a map
 * keyed by role name. Each test attaches a QAbstractItemModelTester, which turns any breach of the
 * item-model contract into a test failure. Every row carries a location and an argument, which the
 * screens use to open the next page.
 */
#include "core/constants/api_constants.h"
#include "core/constants/app_theme.h"
#include "core/media/picture_cache.h"
#include "models/episode_list_model.h"
#include "models/movie_list_model.h"
#include "models/season_list_model.h"
#include "movie_test_support.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

using namespace Catalogue;

namespace {
// The picture role is the movie picture URL for the image name, passed through the picture cache.
QString pictureOf(const QString& image) {
    return PictureCache::sourceFor(ApiConstants::moviePictureUrl(image));
}

// Unpacks a QVariantList of Movie values into their ids.
QList<qint64> idsIn(const QVariant& list) {
    QList<qint64> ids;
    for (const QVariant& v : list.toList()) ids << v.value<Movie>().id;
    return ids;
}

// A film whose forfait text gets both a price line and the CLASSIQUE badge.
Movie rentalFilm() {
    Movie film = filmOf(7, "Timbuktu", "Drame");
    film.forfait = QStringLiteral("Location CLASSIQUE");
    film.prix = 2500;
    film.image = QStringLiteral("timbuktu.jpg");
    return film;
}
}  // namespace

class TestListModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filmRowOpensItsPage() {
        MovieListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // countChanged fires only when the number of rows changes, as the later setMovies calls
        // show.
        QSignalSpy count(&model, &MovieListModel::countChanged);
        Movie premium = filmOf(8, "Yeelen");
        premium.forfait = QStringLiteral("PREMIUM");
        // An episode in a plain list is a title like any other.
        model.setMovies({rentalFilm(), premium, episodeOf(9, "Kin", "1", "1")});
        QCOMPARE(count.size(), 1);
        QCOMPARE(model.property("count").toInt(), 3);

        const QVariantMap film = model.get(0);
        QCOMPARE(film.value("movieId").toLongLong(), 7);
        QCOMPARE(film.value("title").toString(), QStringLiteral("Timbuktu"));
        QCOMPARE(film.value("categorie").toString(), QStringLiteral("Drame"));
        QCOMPARE(film.value("picture").toString(), pictureOf("timbuktu.jpg"));
        QCOMPARE(film.value("priceLine").toString(), QString::fromUtf8("2500 FCFA · $4.17"));
        QCOMPARE(film.value("badgeLabel").toString(), QStringLiteral("CLASSIQUE"));
        // The badge colour is compared as an RGBA value with the theme's secondary text colour.
        QCOMPARE(film.value("badgeColor").value<QColor>().rgba(), AppThemeColors::secondaryText);
        QCOMPARE(film.value("badgeIcon").toString(), QStringLiteral("star-outline"));
        QCOMPARE(film.value("isSeries").toBool(), false);
        QCOMPARE(film.value("subtitle").toString(), QString());
        QCOMPARE(film.value("location").toString(), QStringLiteral("/movie/7"));
        // A film row passes its whole Movie as the argument, stored with the Movie metatype.
        QCOMPARE(film.value("argument").metaType().name(), "Movie");
        QCOMPARE(film.value("argument").value<Movie>(), rentalFilm());
        QCOMPARE(film.value("movie").value<Movie>(), rentalFilm());

        const QVariantMap other = model.get(1);
        QCOMPARE(other.value("priceLine").toString(), QString());  // not a rental
        QCOMPARE(other.value("badgeLabel").toString(), QStringLiteral("PREMIUM"));
        QCOMPARE(model.get(2).value("location").toString(), QStringLiteral("/movie/9"));
        // A row past the end gives an empty map.
        QVERIFY(model.get(3).isEmpty());

        model.setMovies({premium, rentalFilm(), premium});  // same count: no notice
        QCOMPARE(count.size(), 1);
        model.setMovies({});
        // Going from three rows to none changes the count, so the notice fires a second time.
        QCOMPARE(count.size(), 2);
    }

    void seriesRowsOpenTheSeasons() {
        MovieListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<Movie> movies{episodeOf(1, "Kin", "2", "1"), filmOf(2, "Hyènes"),
                                  episodeOf(3, "Kin", "1", "4")};
        model.setDisplayItems(buildDisplayItems(movies));
        // The two Kin episodes fold into one series row, placed after the film.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.get(0).value("location").toString(), QStringLiteral("/movie/2"));

        const QVariantMap series = model.get(1);
        QCOMPARE(series.value("isSeries").toBool(), true);
        // The series row shows its representative, episode 1, which has the higher season.
        QCOMPARE(series.value("movieId").toLongLong(), 1);
        QCOMPARE(series.value("location").toString(), QStringLiteral("/series-seasons"));
        const QVariantMap argument = series.value("argument").toMap();
        // The argument's keys come back in sorted order, since it is a QVariantMap.
        QCOMPARE(argument.keys(), (QStringList{"episodes", "representative", "title"}));
        QCOMPARE(argument.value("title").toString(), QStringLiteral("Kin"));
        // Episodes follow season order: 3 (season 1) before 1 (season 2).
        QCOMPARE(idsIn(argument.value("episodes")), (QList<qint64>{3, 1}));
        QCOMPARE(argument.value("representative").metaType().name(), "Movie");
        QCOMPARE(argument.value("representative").value<Movie>().id, 1);

        model.setSeriesEntries(seriesList(movies, {}));
        QCOMPARE(model.rowCount(), 1);
        // Series entries replace the display items, and their subtitle counts the seasons.
        QCOMPARE(model.get(0).value("subtitle").toString(), QStringLiteral("2 saisons"));
        QCOMPARE(model.get(0).value("location").toString(), QStringLiteral("/series-seasons"));
        QCOMPARE(idsIn(model.get(0).value("argument").toMap().value("episodes")),
                 (QList<qint64>{3, 1}));
    }

    void seasonRowsOpenTheirEpisodes() {
        SeasonListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        Movie first = episodeOf(4, "Kin", "01", "1");
        first.image = QStringLiteral("kin-1-1.jpg");
        model.setSeries(QStringLiteral("Kin"),
                        {episodeOf(1, "Kin", "2", "1"), episodeOf(2, "Kin", "1", "2"), first,
                         episodeOf(3, "Kin", "", "1")});
        // Three seasons result: 0 for episode 3 with its empty season, 1 for episodes 2 and 4
        // (with "01" joining 1), and 2.
        QCOMPARE(model.property("count").toInt(), 3);

        QCOMPARE(model.get(0).value("label").toString(), QStringLiteral("Saison 0"));
        const QVariantMap one = model.get(1);
        QCOMPARE(one.value("season").toInt(), 1);
        QCOMPARE(one.value("label").toString(), QStringLiteral("Saison 1"));
        QCOMPARE(one.value("episodeCount").toString(), QString::fromUtf8("2 épisodes"));
        QCOMPARE(one.value("picture").toString(), pictureOf("kin-1-1.jpg"));
        QCOMPARE(one.value("location").toString(), QStringLiteral("/series-episodes"));
        const QVariantMap argument = one.value("argument").toMap();
        QCOMPARE(argument.value("title").toString(), QStringLiteral("Kin"));
        // The season goes to the next screen as an int, not as its text.
        QCOMPARE(argument.value("season").metaType(), QMetaType::fromType<int>());
        QCOMPARE(argument.value("season").toInt(), 1);
        // Within the season, episode 4 (episode 1) comes before 2 (episode 2).
        QCOMPARE(idsIn(argument.value("episodes")), (QList<qint64>{4, 2}));
        // The season's own first episode heads the episodes screen.
        QCOMPARE(argument.value("representative").value<Movie>(), first);
        QCOMPARE(model.get(2).value("episodeCount").toString(), QString::fromUtf8("1 épisode"));
    }

    void episodeRowsKeepTheirOrderAndNumberThemselves() {
        EpisodeListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        Movie withSynopsis = episodeOf(1, "Kin", "1", "");
        withSynopsis.synopsis = QStringLiteral("Le retour");
        model.setEpisodes({withSynopsis, episodeOf(2, "Kin", "1", "7"),
                           episodeOf(3, "Kin", "1", "bonus"), episodeOf(4, "Kin", "1", "0")});
        QStringList tags;
        for (int row = 0; row < model.rowCount(); ++row)
            tags << model.get(row).value("tag").toString();
        // Rows keep the given order. An episode text that is not a number, such as "" or "bonus",
        // is shown as the row's position counted from 1, while "7" and "0" are kept as written.
        QCOMPARE(tags,
                 (QStringList{QString::fromUtf8("Épisode 1"), QString::fromUtf8("Épisode 7"),
                              QString::fromUtf8("Épisode 3"), QString::fromUtf8("Épisode 0")}));

        const QVariantMap first = model.get(0);
        QCOMPARE(first.value("title").toString(), QStringLiteral("Kin"));
        QCOMPARE(first.value("synopsis").toString(), QStringLiteral("Le retour"));
        QCOMPARE(first.value("location").toString(), QStringLiteral("/movie/1"));
        // Each episode row opens its own movie page and passes its own Movie along.
        QCOMPARE(first.value("argument").value<Movie>(), withSynopsis);
    }
};

QTEST_GUILESS_MAIN(TestListModels)
#include "tst_list_models.moc"
