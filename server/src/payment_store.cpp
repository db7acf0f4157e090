/*
 * Checks a requested purchase against the database, keeps it as a payment intention under a random
 * token, and later turns that intention into a recorded payment plus what it buys. checkPurchase
 * validates the page query and dispatches by endpoint to a rental, ticket or subscription check.
 * createIntent stores the checked Purchase, findIntent reads it back for display, and payIntent or
 * cancelIntent settles it. findReceipt reads the recorded payment. Every entry point takes
 * db.lock() before touching tables, and an intention only moves from 'en_attente' to 'payee' or
 * 'annulee', never back.
 */
#include "payment_store.h"

#include "db.h"
#include "password.h"
#include "validate.h"

namespace orvanta {

namespace {

// A refusal carries no purchase, a status for the response and the French message that the page
// shows.
PurchaseCheck refuse(int status, std::string error) {
    return {std::nullopt, status, error};
}

// Returns nullopt for an empty field without touching valid, and 0 for the literal "0" before
// parsePositiveInt is asked. Otherwise it returns parsePositiveInt's result and clears valid when
// that fails. valid is only ever cleared, so one flag can collect several fields.
std::optional<std::int64_t> parseOptionalCount(const std::string& text, bool& valid) {
    if (text.empty()) return std::nullopt;
    if (text == "0") return 0;
    const auto value = parsePositiveInt(text);
    if (!value) valid = false;
    return value;
}

// Takes p by value and returns the filled copy. The movie must exist, be offered for rent and cost
// exactly the posted amount; the title shown comes from the row, not from the query.
PurchaseCheck checkLocation(Database& db, Purchase p, const std::string& movieText) {
    p.movie = parsePositiveInt(movieText);
    if (!p.movie) return refuse(400, "Identifiant de film invalide.");
    auto row = db.query("SELECT title, prix, forfait FROM movies WHERE id = ?", *p.movie);
    if (!row.step()) return refuse(404, "Ce film n'existe pas.");
    std::string forfait = row.text(2);
    // forfait is lowercased and then searched, so "Location" and "Location 48h" both qualify,
    // while "Gratuit" and "CLASSIQUE, PREMIUM" do not.
    for (auto& c : forfait) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (forfait.find("location") == std::string::npos)
        return refuse(400, "Ce film n'est pas proposé à la location.");
    if (!sameAmount(p.amount, row.real(1))) return refuse(400, "Montant incorrect pour ce film.");
    p.itemTitle = row.text(0);
    p.itemDetail = "Location du film";
    return {p, 200, {}};
}

PurchaseCheck checkTicket(Database& db, Purchase p, const std::string& eventText, std::time_t now) {
    p.event = parsePositiveInt(eventText);
    if (!p.event) return refuse(400, "Identifiant d'événement invalide.");
    // Column 4 is the number of seats left: total minus the tickets already sold for this event.
    // For example, 250 seats with 248 tickets gives 2.
    auto row = db.query(
        "SELECT title, date, lieu, price, total - (SELECT COUNT(*) FROM tickets WHERE id_event "
        "= e.id) FROM evenements e WHERE id = ?",
        *p.event);
    if (!row.step()) return refuse(404, "Cet événement n'existe pas.");
    // Dates are compared as strings, which follows time order as long as stored dates share
    // formatDateTime's layout. An event starting exactly now counts as passed.
    if (row.text(1) <= formatDateTime(now)) return refuse(400, "Cet événement est déjà passé.");
    // A sold-out event gets 409 rather than 400.
    if (row.integer(4) <= 0) return refuse(409, "Il n'y a plus de place pour cet événement.");
    if (!sameAmount(p.amount, row.real(3)))
        return refuse(400, "Montant incorrect pour cet événement.");
    p.itemTitle = row.text(0);
    p.itemDetail = row.text(1) + " — " + row.text(2);
    return {p, 200, {}};
}

// value is passed through because subscriptions read more fields than the other checks: formule
// and total, plus id, consomme and restant for a plan change.
PurchaseCheck checkSubscription(Database& db, Purchase p,
                                const std::function<std::string(const char*)>& value) {
    p.formule = value("formule");
    if (p.formule != "CLASSIQUE" && p.formule != "PREMIUM")
        return refuse(400, "Formule inconnue : choisissez CLASSIQUE ou PREMIUM.");
    const auto days = parsePositiveInt(value("total"));
    // total is a day count in whole 30-day months, at most 3600 days (120 months). For example, 45
    // is refused, and so is an empty or zero value.
    if (!days || *days % 30 != 0 || *days > 3600)
        return refuse(400, "Durée d'abonnement invalide.");
    p.days = *days;
    auto price = db.query("SELECT prix_mensuel FROM tarifs WHERE formule = ?", p.formule);
    if (!price.step()) return refuse(404, "Tarif introuvable.");
    // The expected price is the monthly rate times the number of months: with a rate of 2500, 360
    // days costs 2500 × 12 = 30000. days / 30 is exact because of the multiple-of-30 rule.
    if (!sameAmount(p.amount, price.real(0) * static_cast<double>(p.days / 30)))
        return refuse(400, "Montant incorrect pour cet abonnement.");
    p.itemTitle = "Abonnement " + p.formule;
    p.itemDetail = std::to_string(p.days / 30) + " mois (" + std::to_string(p.days) + " jours)";

    if (p.endpoint == "updateSubscription") {
        bool valid = true;
        // consomme and restant are only checked for form; their values are not kept in the
        // purchase.
        parseOptionalCount(value("consomme"), valid);
        parseOptionalCount(value("restant"), valid);
        p.subscription = parsePositiveInt(value("id"));
        if (!p.subscription || !valid) return refuse(400, "Abonnement à modifier invalide.");
        // The replaced subscription must belong to this account and still be current (remplace_par
        // NULL), so one row cannot be the starting point of two plan changes.
        auto current = db.query(
            "SELECT formule FROM abonnements WHERE id = ? AND id_compte = ? AND remplace_par IS "
            "NULL",
            *p.subscription, p.account);
        if (!current.step()) return refuse(404, "Abonnement à modifier introuvable.");
        p.itemDetail = "Passage de " + current.text(0) + " à " + p.formule + ", " + p.itemDetail;
    }
    return {p, 200, {}};
}

// Maps a NULL column to nullopt instead of reading it as an integer.
std::optional<std::int64_t> optionalColumn(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return row.integer(column);
}

}  // namespace

// Endpoint name, account id and amount need no database, so a malformed query is refused before
// the lock is taken.
PurchaseCheck checkPurchase(Database& db, const std::function<std::string(const char*)>& value,
                            std::time_t now) {
    Purchase p;
    p.endpoint = value("endpoint");
    if (p.endpoint != "newLocation" && p.endpoint != "buyNewTicket" &&
        p.endpoint != "newSubscription" && p.endpoint != "updateSubscription")
        return refuse(400, "Type de paiement inconnu.");
    const auto account = parsePositiveInt(value("id_compte"));
    if (!account) return refuse(400, "Connectez-vous avant de payer.");
    p.account = *account;
    const auto amount = parseAmount(value("montant"));
    // Zero and negative amounts are refused even where parseAmount accepts them.
    if (!amount || *amount <= 0) return refuse(400, "Montant invalide.");
    p.amount = *amount;

    // The lock is held until return, so the account lookup and the per-endpoint check run without
    // other callers of db.lock() in between.
    auto lock = db.lock();
    if (!db.query("SELECT 1 FROM comptes WHERE id = ?", p.account).step())
        return refuse(404, "Compte introuvable.");
    if (p.endpoint == "newLocation") return checkLocation(db, p, value("id_movie"));
    if (p.endpoint == "buyNewTicket") return checkTicket(db, p, value("id_event"), now);
    // Only the two subscription endpoints reach this line, since the whitelist above refused every
    // other name.
    return checkSubscription(db, p, value);
}

// Returns the new token, which alone identifies the intention afterwards.
std::string createIntent(Database& db, const Purchase& p, std::time_t now) {
    const auto token = randomHex(16);
    auto lock = db.lock();
    // Intentions left unpaid for a day are of no use any more.
    db.run("DELETE FROM intentions_paiement WHERE etat = 'en_attente' AND date_creation < ?",
           formatDateTime(now - 86400));
    // Every Purchase field is stored, including those left empty for this endpoint (days is 0
    // outside subscriptions). Item titles are not stored; findIntent rebuilds them.
    db.run(
        "INSERT INTO intentions_paiement (jeton, endpoint, id_compte, montant, id_movie, "
        "id_event, formule, total, id_abonnement, date_creation) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?)",
        token, p.endpoint, p.account, p.amount, p.movie, p.event, p.formule, p.days, p.subscription,
        formatDateTime(now));
    return token;
}

// Returns nullopt for an unknown token. The LEFT JOINs fetch the movie or event names in the same
// query as the intention.
std::optional<Intent> findIntent(Database& db, const std::string& token) {
    auto lock = db.lock();
    auto row = db.query(
        "SELECT i.endpoint, i.id_compte, i.montant, i.id_movie, i.id_event, i.formule, i.total, "
        "i.id_abonnement, i.etat, i.id_paiement, m.title, e.title, e.date, e.lieu FROM "
        "intentions_paiement i LEFT JOIN movies m ON m.id = i.id_movie LEFT JOIN evenements e "
        "ON e.id = i.id_event WHERE i.jeton = ?",
        token);
    if (!row.step()) return std::nullopt;
    Intent intent;
    intent.token = token;
    auto& p = intent.purchase;
    p.endpoint = row.text(0);
    p.account = row.integer(1);
    p.amount = row.real(2);
    p.movie = optionalColumn(row, 3);
    p.event = optionalColumn(row, 4);
    p.formule = row.text(5);
    p.days = row.integer(6);
    p.subscription = optionalColumn(row, 7);
    const auto state = row.text(8);
    // Any state other than 'payee' or 'annulee', including 'en_attente', reads as Pending.
    intent.state = state == "payee"     ? IntentState::Paid
                   : state == "annulee" ? IntentState::Cancelled
                                        : IntentState::Pending;
    intent.payment = optionalColumn(row, 9);
    // The item described follows the stored ids: a movie id first, then an event id, and otherwise
    // a subscription. The plan-change prefix that checkSubscription builds is not rebuilt here.
    if (p.movie) {
        p.itemTitle = row.text(10);
        p.itemDetail = "Location du film";
    } else if (p.event) {
        p.itemTitle = row.text(11);
        p.itemDetail = row.text(12) + " — " + row.text(13);
    } else {
        p.itemTitle = "Abonnement " + p.formule;
        p.itemDetail = std::to_string(p.days / 30) + " mois (" + std::to_string(p.days) + " jours)";
    }
    return intent;
}

PayOutcome payIntent(Database& db, const std::string& token, const std::string& mode,
                     std::time_t now) {
    auto lock = db.lock();
    // The state is read and changed under the same lock and transaction, so a second request for
    // one token sees 'payee' and returns ok without inserting.
    Transaction transaction(db);
    auto row = db.query(
        "SELECT endpoint, id_compte, montant, id_movie, id_event, formule, total, "
        "id_abonnement, etat FROM intentions_paiement WHERE jeton = ?",
        token);
    if (!row.step()) return {false, "Demande de paiement introuvable."};
    const auto state = row.text(8);
    if (state == "payee") return {true, {}};
    if (state == "annulee") return {false, "Ce paiement a été annulé."};

    const auto endpoint = row.text(0);
    const auto account = row.integer(1);
    const auto today = formatDate(now);
    // Seats are counted again at payment time, since tickets may have been sold after the
    // intention was created; amounts are not rechecked.
    if (endpoint == "buyNewTicket") {
        auto left = db.query(
            "SELECT e.total - (SELECT COUNT(*) FROM tickets WHERE id_event = e.id) FROM "
            "evenements e WHERE e.id = ?",
            row.integer(4));
        // A missing event and a sold-out one give the same message.
        if (!left.step() || left.integer(0) <= 0)
            return {false, "Il n'y a plus de place pour cet événement."};
    }

    // The reference is "ORV-" plus random hex; the schema's UNIQUE on reference rejects a repeated
    // value.
    db.run(
        "INSERT INTO paiements (id_compte, montant, mode_paiement, reference, date_paiement) "
        "VALUES (?, ?, ?, ?, ?)",
        account, row.real(2), mode, "ORV-" + randomHex(6), formatDateTime(now));
    // Read right after the payment insert, before any other insert changes lastInsertId.
    const auto payment = db.lastInsertId();

    // Each branch links its row to the payment id, which findReceipt and the schema's cascades
    // follow.
    if (endpoint == "newLocation") {
        db.run(
            "INSERT INTO locations (id_compte, id_movie, id_paiement, date_location) VALUES "
            "(?, ?, ?, ?)",
            account, row.integer(3), payment, formatDateTime(now));
    } else if (endpoint == "buyNewTicket") {
        // Ticket numbers count up per event, from 1.
        db.run(
            "INSERT INTO tickets (id_event, id_compte, id_paiement, numero) VALUES (?, ?, ?, "
            "(SELECT COALESCE(MAX(numero), 0) + 1 FROM tickets WHERE id_event = ?))",
            row.integer(4), account, payment, row.integer(4));
    } else {
        // Both subscription endpoints add a new row starting today; a plan change does not edit
        // the old row's plan or days.
        db.run(
            "INSERT INTO abonnements (id_compte, formule, total, date_debut, id_paiement) "
            "VALUES (?, ?, ?, ?, ?)",
            account, row.text(5), row.integer(6), today, payment);
        const auto subscription = db.lastInsertId();
        // The old row is marked as replaced only if it still belongs to the account and is
        // current. If it was replaced meanwhile, the update changes nothing and the payment still
        // stands.
        if (endpoint == "updateSubscription")
            db.run(
                "UPDATE abonnements SET remplace_par = ? WHERE id = ? AND id_compte = ? AND "
                "remplace_par IS NULL",
                subscription, row.integer(7), account);
    }
    // The stored payment id is what findIntent returns for the receipt.
    db.run("UPDATE intentions_paiement SET etat = 'payee', id_paiement = ? WHERE jeton = ?",
           payment, token);
    // Commit comes after every insert and the state change.
    transaction.commit();
    return {true, {}};
}

// Only a pending intention changes. A paid, already cancelled or unknown token is left as it is,
// and nothing is reported back.
void cancelIntent(Database& db, const std::string& token) {
    auto lock = db.lock();
    db.run(
        "UPDATE intentions_paiement SET etat = 'annulee' WHERE jeton = ? AND etat = "
        "'en_attente'",
        token);
}

// Returns nullopt for an unknown payment id; the subquery fetches the ticket number bought with
// this payment, if any.
std::optional<Receipt> findReceipt(Database& db, std::int64_t payment) {
    auto lock = db.lock();
    auto row = db.query(
        "SELECT p.reference, p.date_paiement, p.mode_paiement, (SELECT numero FROM tickets WHERE "
        "id_paiement = p.id) FROM paiements p WHERE p.id = ?",
        payment);
    if (!row.step()) return std::nullopt;
    // A payment with no ticket, such as a rental or a subscription, gets ticket number 0.
    return Receipt{row.text(0), row.text(1), row.text(2), row.isNull(3) ? 0 : row.integer(3)};
}

}  // namespace orvanta
