/*
 * Fills a new database with the demo data and writes the list of demo media files. seedIfEmpty
 * runs as one transaction in a fixed order: titles, plan prices, events, notifications and finally
 * the demo accounts. The accounts' rentals, tickets, views and likes look up or assume rows
 * inserted before them. writeMediaManifest reads the same seed_data tables, so the listed files
 * match what the catalogue names.
 */
#include "seed.h"

#include <set>
#include <string>

#include "db.h"
#include "password.h"
#include "seed_data.h"
#include "validate.h"

namespace orvanta {

namespace {

// Monthly plan prices written to tarifs. The seeded yearly subscription costs 12 times the
// CLASSIQUE rate, which is what checkSubscription expects for 360 days.
constexpr double kClassiqueMonthly = 2500;
constexpr double kPremiumMonthly = 5000;

// Every demo account gets the same fixed password, hashed with the given iteration count, and the
// function returns the new account id.
std::int64_t insertAccount(Database& db, const char* username, const char* email,
                           const char* contact, int iterations, std::time_t now) {
    db.run(
        "INSERT INTO comptes (username, email, contact, password_hash, date_creation) "
        "VALUES (?, ?, ?, ?, ?)",
        username, email, contact, hashPassword("demo1234", iterations), formatDateTime(now));
    return db.lastInsertId();
}

std::int64_t insertPayment(Database& db, std::int64_t account, double amount, const char* mode,
                           std::time_t when) {
    db.run(
        "INSERT INTO paiements (id_compte, montant, mode_paiement, reference, date_paiement) "
        "VALUES (?, ?, ?, ?, ?)",
        account, amount, mode, "ORV-" + randomHex(6), formatDateTime(when));
    return db.lastInsertId();
}

// Returns 0 when no title has that stem.
std::int64_t movieIdByStem(Database& db, const char* stem) {
    auto row = db.query("SELECT id FROM movies WHERE filename = ?", std::string(stem) + ".m3u8");
    return row.step() ? row.integer(0) : 0;
}

void seedAccounts(Database& db, int iterations, std::time_t now) {
    const auto awa =
        insertAccount(db, "awa", "awa@exemple.sn", "+221 77 123 45 67", iterations, now);
    insertAccount(db, "moussa", "moussa@exemple.ci", "+225 07 89 01 23 45", iterations, now);

    // A yearly CLASSIQUE subscription taken on the seeding day.
    const auto subscription = insertPayment(db, awa, kClassiqueMonthly * 12, "Mobile Money", now);
    db.run(
        "INSERT INTO abonnements (id_compte, formule, total, date_debut, id_paiement) "
        "VALUES (?, 'CLASSIQUE', 360, ?, ?)",
        awa, formatDate(now), subscription);

    const auto rented = movieIdByStem(db, "dernier-train-bamako");
    const auto rental = insertPayment(db, awa, 2500, "Carte bancaire", now);
    db.run(
        "INSERT INTO locations (id_compte, id_movie, id_paiement, date_location) "
        "VALUES (?, ?, ?, ?)",
        awa, rented, rental, formatDateTime(now));

    // One ticket for the next event, one for an event already past.
    for (const char* image : {"avant-premiere-bamako.jpg", "retrospective-senegal.jpg"}) {
        // Events are found by image name, and a missing one is skipped. Ticket number 1 is written
        // directly because the tickets table starts empty.
        auto event = db.query("SELECT id, price FROM evenements WHERE image = ?", image);
        if (!event.step()) continue;
        const auto payment = insertPayment(db, awa, event.real(1), "Mobile Money", now);
        db.run("INSERT INTO tickets (id_event, id_compte, id_paiement, numero) VALUES (?, ?, ?, 1)",
               event.integer(0), awa, payment);
    }

    // A few views and likes, so that the details pages do not all read zero.
    const std::int64_t watched[] = {1, 1, 2, 6, 12, 17, 22, 22, 22};
    // These ids assume the titles got ids 1, 2, 3… in kMovies order, as they do in a freshly
    // created table: 1 is the first free title, 6 the first rental and 22 the first title on both
    // plans. A repeated id counts as a separate view.
    for (const auto id : watched)
        db.run("INSERT INTO vues (duree, date, id_movie, id_compte) VALUES (900, ?, ?, ?)",
               formatDateTime(now), id, awa);
    for (const std::int64_t id : {1, 2, 22})
        db.run("INSERT INTO likes (rate, id_movie, id_compte) VALUES (5, ?, ?)", id, awa);
}

}  // namespace

void seedIfEmpty(Database& db, int passwordIterations, std::time_t now) {
    auto lock = db.lock();
    // Any existing title skips all seeding, accounts included.
    if (auto count = db.query("SELECT COUNT(*) FROM movies"); count.step() && count.integer(0) > 0)
        return;

    Transaction transaction(db);
    for (const auto& m : seedMovies()) {
        // A saison or episode of 0 is stored as NULL, and the stored filename is the stem plus
        // ".m3u8", which movieIdByStem searches for.
        db.run(
            "INSERT INTO movies (title, type, saison, episode, auteur, synopsis, categorie, "
            "prix, forfait, filename, annonce, image) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            m.title, m.type, m.saison ? std::optional<int>(m.saison) : std::nullopt,
            m.episode ? std::optional<int>(m.episode) : std::nullopt, m.auteur, m.synopsis,
            m.categorie, m.prix, m.forfait, std::string(m.stem) + ".m3u8", m.annonce, m.image);
    }
    db.run("INSERT INTO tarifs (formule, prix_mensuel) VALUES ('CLASSIQUE', ?), ('PREMIUM', ?)",
           kClassiqueMonthly, kPremiumMonthly);
    for (const auto& e : seedEvents()) {
        // Event dates are day offsets from now: offset 12 gives the date 12 × 86400 seconds later,
        // and negative offsets make past events.
        const auto day = formatDate(now + static_cast<std::time_t>(e.dayOffset) * 86400);
        db.run(
            "INSERT INTO evenements (title, date, lieu, content, price, total, image, annonce) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            e.title, day + " " + e.hour, e.lieu, e.content, e.price, e.total, e.image,
            e.annonce ? std::optional<std::string>(e.annonce) : std::nullopt);
    }
    for (const auto& n : seedNotifications()) {
        const auto day = formatDate(now + static_cast<std::time_t>(n.dayOffset) * 86400);
        db.run("INSERT INTO notifications (title, date, content) VALUES (?, ?, ?)", n.title,
               day + " 09:00:00", n.content);
    }
    seedAccounts(db, passwordIterations, now);
    transaction.commit();
}

void writeMediaManifest(std::ostream& out) {
    std::set<std::string> seen;
    // A line is written only the first time it is seen, so episodes that share a season poster or
    // a trailer list it once.
    auto once = [&](const std::string& line) {
        if (seen.insert(line).second) out << line << '\n';
    };
    once("logo\tlogo_orvanta.jpg");
    for (const auto& m : seedMovies()) {
        std::string subtitle = m.categorie;
        // Series show their season number as subtitle; films, with saison 0, show their category.
        if (m.saison) subtitle = "Saison " + std::to_string(m.saison);
        once(std::string("poster\t") + m.image + "\t" + m.title + "\t" + subtitle);
        once(std::string("trailer\t") + m.annonce);
        once(std::string("stream\t") + m.stem);
    }
    for (const auto& e : seedEvents()) {
        once(std::string("event-image\t") + e.image + "\t" + e.title);
        if (e.annonce) once(std::string("event-trailer\t") + e.annonce);
    }
}

}  // namespace orvanta
