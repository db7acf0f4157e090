/*
 * Serves the movie catalogue, per-account rentals, and view and like records as JSON endpoints
 * over the shared SQLite database. Every movie listing goes through movieList, which appends a
 * WHERE or ORDER clause to one fixed column list and turns each row into an object with movieJson,
 * so the column indices there must follow kMovieColumns. Write handlers first validate request
 * fields, then check ownership with requireOwner, and only then take the database lock, confirm
 * the movie exists and insert. Each handler holds the lock for its whole query, including the row
 * loop.
 */
#include <charconv>

#include "api.h"
#include "db.h"
#include "validate.h"

namespace orvanta {

namespace {

// The column order here is the index order movieJson reads: id is 0, saison 3, prix 8 and image
// 12. The trailing space lets callers append their clause directly.
constexpr std::string_view kMovieColumns =
    "SELECT m.id, m.title, m.type, m.saison, m.episode, m.auteur, m.synopsis, m.categorie, "
    "m.prix, m.forfait, m.filename, m.annonce, m.image FROM movies m ";

// A NULL season or episode becomes an empty string. Otherwise odd movie ids give the number as a
// string and even ids give a JSON number: saison 2 gives "2" for id 7 and 2 for id 8.
Json seasonOrEpisode(const Statement& row, int column, std::int64_t id) {
    if (row.isNull(column)) return Json("");
    if (id % 2) return Json(std::to_string(row.integer(column)));
    return Json(row.integer(column));
}

Json movieJson(const Statement& row) {
    const auto id = row.integer(0);
    return Json::object()
        .set("id", idValue(id))
        .set("title", row.text(1))
        .set("type", row.text(2))
        .set("saison", seasonOrEpisode(row, 3, id))
        .set("episode", seasonOrEpisode(row, 4, id))
        .set("auteur", row.text(5))
        .set("synopsis", row.text(6))
        .set("categorie", row.text(7))
        .set("prix", numberAsTextSometimes(id, row.real(8)))
        .set("forfait", row.text(9))
        .set("filename", row.text(10))
        .set("annonce", row.text(11))
        .set("image", row.text(12));
}

// Takes the lock itself, so callers must not already hold it. The args bind in order to the ?
// placeholders in where, since the fixed column list has none.
template <typename... Args>
Json movieList(Database& db, std::string_view where, const Args&... args) {
    auto lock = db.lock();
    auto row = db.query(std::string(kMovieColumns) + std::string(where), args...);
    auto list = Json::array();
    while (row.step()) list.push(movieJson(row));
    return list;
}

// Like parsePositiveInt, but it also accepts the exact text "0", so a zero-length view is valid;
// any other text, "00" included, goes to parsePositiveInt.
std::optional<std::int64_t> parseCount(std::string_view text) {
    if (text == "0") return 0;
    return parsePositiveInt(text);
}

// Takes no lock. Both callers already hold the database lock, so no other request can run between
// the check and the insert that follows.
bool movieExists(Database& db, std::int64_t id) {
    return db.query("SELECT 1 FROM movies WHERE id = ?", id).step();
}

// Fields are rejected with 400 in this order: duree, then the date format, then id_movie.
// Ownership is checked afterwards, so a request with bad fields gets 400 before any ownership
// refusal.
ApiReply newView(ApiContext& ctx, const httplib::Request& request) {
    const auto duree = parseCount(field(request, "duree"));
    const auto date = field(request, "date");
    const auto movie = parsePositiveInt(field(request, "id_movie"));
    if (!duree) return badRequest("Durée invalide");
    if (!isDateTime(date))
        return badRequest("Date invalide (format attendu : AAAA-MM-JJ HH:MM:SS)");
    if (!movie) return badRequest("Identifiant de film invalide");
    const auto owner = requireOwner(request, field(request, "id_compte"));
    if (owner.refusal) return *owner.refusal;

    auto lock = ctx.db.lock();
    // An unknown movie gives 404, and nothing is inserted.
    if (!movieExists(ctx.db, *movie)) return {404, errorJson("Film introuvable")};
    ctx.db.run("INSERT INTO vues (duree, date, id_movie, id_compte) VALUES (?, ?, ?, ?)", *duree,
               date, *movie, owner.id);
    return {200, messageJson("Vue enregistrée")};
}

ApiReply newLike(ApiContext& ctx, const httplib::Request& request) {
    const auto rate = parsePositiveInt(field(request, "rate"));
    const auto movie = parsePositiveInt(field(request, "id_movie"));
    // The rate must be 1 to 5: 0 fails parsePositiveInt and 6 fails the upper bound.
    if (!rate || *rate > 5) return badRequest("Note invalide (de 1 à 5)");
    if (!movie) return badRequest("Identifiant de film invalide");
    const auto owner = requireOwner(request, field(request, "id_compte"));
    if (owner.refusal) return *owner.refusal;

    auto lock = ctx.db.lock();
    if (!movieExists(ctx.db, *movie)) return {404, errorJson("Film introuvable")};
    ctx.db.run("INSERT INTO likes (rate, id_movie, id_compte) VALUES (?, ?, ?)", *rate, *movie,
               owner.id);
    return {200, messageJson("J'aime enregistré")};
}

ApiReply viewsData(ApiContext& ctx) {
    auto lock = ctx.db.lock();
    auto row = ctx.db.query("SELECT id, duree, date, id_movie, id_compte FROM vues ORDER BY id");
    auto list = Json::array();
    while (row.step()) {
        const auto id = row.integer(0);
        // As with saison, odd row ids give id_movie as a string and even ids give a number;
        // id_compte is always a number.
        list.push(Json::object()
                      .set("id", idValue(id))
                      .set("duree", row.integer(1))
                      .set("date", row.text(2))
                      .set("id_movie",
                           id % 2 ? Json(std::to_string(row.integer(3))) : Json(row.integer(3)))
                      .set("id_compte", row.integer(4)));
    }
    return {200, list};
}

ApiReply likesData(ApiContext& ctx) {
    auto lock = ctx.db.lock();
    auto row = ctx.db.query("SELECT id, rate, id_movie, id_compte FROM likes ORDER BY id");
    auto list = Json::array();
    while (row.step()) {
        const auto id = row.integer(0);
        // Same odd and even rule for id_movie as in the views list.
        list.push(Json::object()
                      .set("id", idValue(id))
                      .set("rate", row.integer(1))
                      .set("id_movie",
                           id % 2 ? Json(std::to_string(row.integer(2))) : Json(row.integer(2)))
                      .set("id_compte", row.integer(3)));
    }
    return {200, list};
}

}  // namespace

void registerCatalogueEndpoints(ApiRouter& router, ApiContext& ctx) {
    router.add("getAllMovies", "GET", [&ctx](const auto&) {
        return ApiReply{200, movieList(ctx.db, "ORDER BY m.id")};
    });
    router.add("getFreeMovies", "GET", [&ctx](const auto&) {
        // Unlike the other listings, this one is wrapped by messageJson. Lowering forfait makes
        // the match case-insensitive.
        return ApiReply{200, messageJson(movieList(ctx.db,
                                                   "WHERE lower(m.forfait) LIKE '%gratuit%' "
                                                   "ORDER BY m.id"))};
    });
    router.add("getMoviesForRental", "GET", [&ctx](const auto&) {
        return ApiReply{
            200, movieList(ctx.db, "WHERE lower(m.forfait) LIKE '%location%' ORDER BY m.id")};
    });
    // instr is case-sensitive, unlike the lower(...) LIKE filters above, so only uppercase
    // CLASSIQUE or PREMIUM match.
    router.add("getMoviesForSubscription", "GET", [&ctx](const auto&) {
        return ApiReply{200, movieList(ctx.db,
                                       "WHERE instr(m.forfait, 'CLASSIQUE') > 0 OR "
                                       "instr(m.forfait, 'PREMIUM') > 0 ORDER BY m.id")};
    });
    router.add("getRentedMoviesByUser", "GET", [&ctx](const httplib::Request& request) {
        // Ownership is checked before movieList takes the lock; owner.id is the only bound value.
        const auto owner = requireOwner(request, field(request, "id"));
        if (owner.refusal) return *owner.refusal;
        // A title rented twice is listed once, at the place of its latest rental.
        return ApiReply{200, movieList(ctx.db,
                                       "JOIN (SELECT id_movie, MAX(id) AS latest FROM locations "
                                       "WHERE id_compte = ? GROUP BY id_movie) l "
                                       "ON l.id_movie = m.id ORDER BY l.latest DESC",
                                       owner.id)};
    });
    router.add("newView", "POST", [&ctx](const auto& r) { return newView(ctx, r); });
    router.add("newLike", "POST", [&ctx](const auto& r) { return newLike(ctx, r); });
    router.add("getViewsData", "GET", [&ctx](const auto&) { return viewsData(ctx); });
    router.add("getLikesData", "GET", [&ctx](const auto&) { return likesData(ctx); });
}

}  // namespace orvanta
