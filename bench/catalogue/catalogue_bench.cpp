// The catalogue's hot paths at catalogue sizes far above today's, each beside a floor
// measured in the same run:
//  (a) a reply's text to titles, through the same reading as MovieService, against the
//      plainest possible reading of the same text into structs of the same fields;
//  (b) the home rows' grouping of those titles, against the same floor;
//  (c) one keystroke of a search on the largest catalogue: the films and series tabs'
//      filters and their list models, with the rows a view shows first.
// Prints medians of several runs; asserts nothing.
#include "core/network/api_client.h"
#include "models/catalogue.h"
#include "models/movie_list_model.h"
#include "services/movie_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
int runs = 7;  // at the largest size; smaller sizes take more runs

// The floor's record: the same fields, read as simply as Qt allows.
struct PlainMovie {
    qint64 id;
    QString title, type, saison, episode, auteur, synopsis, categorie;
    double prix;
    QString forfait, filename, annonce, image;
};

QString textOf(const QJsonValue& v) {
    return v.isString() ? v.toString() : QString::number(v.toInteger());
}

std::vector<PlainMovie> floorRead(const QByteArray& body) {
    const QJsonArray array = QJsonDocument::fromJson(body).array();
    std::vector<PlainMovie> movies;
    movies.reserve(array.size());
    for (const QJsonValue& value : array) {
        const QJsonObject o = value.toObject();
        const QJsonValue id = o.value("id"_L1);
        const QJsonValue prix = o.value("prix"_L1);
        movies.push_back(
            PlainMovie{id.isString() ? id.toString().toLongLong() : id.toInteger(),
                       o.value("title"_L1).toString(), o.value("type"_L1).toString(),
                       textOf(o.value("saison"_L1)), textOf(o.value("episode"_L1)),
                       o.value("auteur"_L1).toString(), o.value("synopsis"_L1).toString(),
                       o.value("categorie"_L1).toString(),
                       prix.isString() ? prix.toString().toDouble() : prix.toDouble(),
                       o.value("forfait"_L1).toString(), o.value("filename"_L1).toString(),
                       o.value("annonce"_L1).toString(), o.value("image"_L1).toString()});
    }
    return movies;
}

// The reply's bytes as the client receives them (UTF-8), cut and read as it does.
QList<Movie> ourRead(const QByteArray& body) {
    const QJsonValue json = ApiClient::extractJson(QByteArrayView(body));
    return MovieService::moviesFromArray(json.toArray()).value_or(QList<Movie>{});
}

// A reply like the backend's: films and series episodes mixed, odd identifiers, seasons,
// episodes and prices written as text, accents in some titles.
QString generateReply(int count) {
    static const QStringList words{
        u"Kin"_s,    u"Soleil"_s, u"Été"_s,    u"Hyènes"_s,    u"Dakar"_s,  u"Nuit"_s,
        u"Fleuve"_s, u"Retour"_s, u"Amani"_s,  u"Lagos"_s,     u"Sahel"_s,  u"Mémoire"_s,
        u"Océan"_s,  u"Griot"_s,  u"Baobab"_s, u"Harmattan"_s, u"Zawadi"_s, u"étoile"_s};
    static const QStringList genres{u"Drame"_s,   u"Comédie"_s,  u"Action"_s,   u"Documentaire"_s,
                                    u"Romance"_s, u"Thriller"_s, u"Animation"_s};
    static const QStringList plans{u"Gratuit"_s, u"location"_s, u"CLASSIQUE"_s, u"PREMIUM"_s,
                                   u"CLASSIQUE PREMIUM"_s};
    std::mt19937 random(20240611);
    const auto pick = [&](const QStringList& list) {
        return list[int(random() % unsigned(list.size()))];
    };
    const QString synopsis =
        u"Une histoire de famille entre deux rives, où chacun cherche sa place et où les "
        "souvenirs d'enfance reviennent à la surface au fil d'un été brûlant."_s;
    QString out;
    out.reserve(qsizetype(count) * 420);
    out += u'[';
    int id = 0;
    while (id < count) {
        const bool series = random() % 100 < 8;
        const QString title = pick(words) + u' ' + pick(words) + u' ' + QString::number(id % 997);
        const QString genre = pick(genres);
        const QString plan = pick(plans);
        const int episodes = series ? int(random() % 12) + 1 : 1;
        for (int e = 0; e < episodes && id < count; ++e, ++id) {
            const bool asText = id % 2;
            const auto number = [&](int n) {
                return asText ? u'"' + QString::number(n) + u'"' : QString::number(n);
            };
            if (id) out += u',';
            out += u"{\"id\":"_s + number(id + 1) + u",\"title\":\""_s + title +
                   u"\",\"type\":\""_s + (series ? (id % 3 ? u"Série"_s : u"serie"_s) : u"Film"_s) +
                   u"\",\"saison\":"_s + (series ? number(1 + e / 5) : u"\"\""_s) +
                   u",\"episode\":"_s + (series ? number(1 + e % 5) : u"\"\""_s) +
                   u",\"auteur\":\"A. Sissako\",\"synopsis\":\""_s + synopsis +
                   u"\",\"categorie\":\""_s + genre + u"\",\"prix\":"_s +
                   (asText ? u"\"2500.00\""_s : u"1500"_s) + u",\"forfait\":\""_s + plan +
                   u"\",\"filename\":\"movie_"_s + QString::number(id) +
                   u".m3u8\",\"annonce\":\"trailer_"_s + QString::number(id) +
                   u".mp4\",\"image\":\"poster_"_s + QString::number(id) + u".jpg\"}"_s;
        }
    }
    out += u']';
    return out;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Median milliseconds of each piece of work, run once first to warm caches and allocators,
// then in turns so that a change of machine load weighs on all of them alike.
std::vector<double> measure(const std::vector<std::function<void()>>& works, int times) {
    for (const auto& work : works) work();
    std::vector<std::vector<double>> samples(works.size());
    for (int i = 0; i < times; ++i) {
        for (std::size_t w = 0; w < works.size(); ++w)
            samples[w].push_back(millisecondsOf(works[w]));
    }
    std::vector<double> medians;
    for (auto& list : samples) medians.push_back(median(std::move(list)));
    return medians;
}

double measure(const std::function<void()>& work, int times = runs) {
    return measure(std::vector<std::function<void()>>{work}, times).front();
}

// The rows a view reads to draw the first screen of a list.
void readFirstRows(const MovieListModel& model) {
    const int shown = std::min(model.rowCount(), 24);
    for (int row = 0; row < shown; ++row) model.get(row);
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (const int r = qEnvironmentVariableIntValue("RUNS"); r > 0) runs = r;

    std::printf("catalogue: medians in milliseconds (%d runs at 50,000 titles, more below)\n",
                runs);
    std::printf(
        "(a) reply to titles: ours = extractJson + MovieService's reading of the reply bytes;\n"
        "    floor = QJsonDocument::fromJson of the same bytes into plain structs; bytes = our\n"
        "    reading without extractJson's cut (what finding the JSON in stray text costs)\n"
        "(b) the home rows' grouping (buildDisplayItems), and its share of the floor\n");
    std::printf("%8s %9s %9s %7s %9s %7s %10s %7s\n", "titles", "ours", "floor", "ratio", "bytes",
                "ratio", "grouping", "share");
    double ratioAtLargest = 0;
    QList<Movie> largest;
    for (const int count : {1'000, 10'000, 50'000}) {
        const int times = std::max(runs, runs * 10'000 / count);
        const QString text = generateReply(count);
        const QByteArray body = text.toUtf8();
        QList<Movie> movies;
        QList<Movie> fromBytes;
        std::size_t floorCount = 0;
        const auto read = measure(
            {[&] { movies = ourRead(body); }, [&] { floorCount = floorRead(body).size(); },
             [&] {
                 fromBytes = MovieService::moviesFromArray(QJsonDocument::fromJson(body).array())
                                 .value_or(QList<Movie>{});
             }},
            times);
        if (movies.size() != qsizetype(floorCount) || movies.size() != count ||
            fromBytes != movies) {
            std::fprintf(stderr, "catalogue: read %lld titles, floor %zu, expected %d\n",
                         qlonglong(movies.size()), floorCount, count);
            return 1;
        }
        const double grouping = measure([&] { Catalogue::buildDisplayItems(movies); }, times);
        const double ours = read[0], floor = read[1], bytes = read[2];
        std::printf("%8d %9.2f %9.2f %7.3f %9.2f %7.3f %10.2f %7.3f\n", count, ours, floor,
                    ours / floor, bytes, bytes / floor, grouping, grouping / floor);
        ratioAtLargest = ours / floor;
        largest = movies;
    }

    // (c) One keystroke on the streaming screen: both tabs refiltered, both models reset, and
    // the first rows' roles read as a view would to draw them.
    std::printf(
        "(c) search keystroke on %lld titles: films tab, series tab, models and first "
        "rows, total\n",
        qlonglong(largest.size()));
    const double firstSearch = [&] {
        std::vector<double> samples;
        for (int i = 0; i < runs; ++i) {
            const QList<Movie> fresh(largest.cbegin(), largest.cend());  // a list never searched
            samples.push_back(millisecondsOf([&] { Catalogue::filterFilms(fresh, {}); }));
        }
        return median(samples);
    }();
    MovieListModel films;
    MovieListModel series;
    double worst = 0;
    for (const QString& search : {u"k"_s, u"ét"_s, u"soleil"_s, u"DRAME"_s, QString()}) {
        QList<Movie> filmRows;
        QList<Catalogue::SeriesEntry> seriesRows;
        const double filter = measure([&] { filmRows = Catalogue::filterFilms(largest, search); });
        const double group = measure([&] { seriesRows = Catalogue::seriesList(largest, search); });
        const double models = measure([&] {
            films.setMovies(filmRows);
            series.setSeriesEntries(seriesRows);
            readFirstRows(films);
            readFirstRows(series);
        });
        const double total = filter + group + models;
        worst = std::max(worst, total);
        std::printf("  %-10s %7.2f %7.2f %7.2f %7.2f   (%d films, %d series)\n",
                    qPrintable(u'"' + search + u'"'), filter, group, models, total,
                    films.rowCount(), series.rowCount());
    }
    std::printf(
        "  worst keystroke %.2f ms; first search of a new list (builds its index) %.2f ms\n", worst,
        firstSearch);

    // The home screen's idle CPU and the scrolled grid's memory need the QML screens; they
    // are measured by run-catalogue.sh, between these figures and the ratio line.
    std::printf("catalogue ratio=%.3f\n", ratioAtLargest);
    return 0;
}
