/*
 * Creates every table the server uses in one SQL script, run under the database lock. Each
 * statement is CREATE TABLE IF NOT EXISTS, so on a later start existing tables are kept as they
 * are. Adding or changing a column here therefore does not alter a database that already has the
 * table. Dates are stored as TEXT and compared as strings by the payment code.
 */
#include "schema.h"

#include "db.h"

namespace orvanta {

void createSchema(Database& db) {
    auto lock = db.lock();
    // Other code relies on these rules. Usernames are unique regardless of letter case, and
    // payment references are unique. (id_event, numero) is unique, so two tickets cannot share a
    // number within one event. remplace_par in abonnements holds the id of the subscription that
    // replaced a row and is NULL for the current one. intentions_paiement is keyed by its token
    // and starts in 'en_attente'; its id_movie, id_event and id_abonnement carry no foreign key.
    // ON DELETE CASCADE only acts when SQLite foreign key enforcement is on for the connection.
    db.execScript(R"sql(
CREATE TABLE IF NOT EXISTS comptes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    username TEXT NOT NULL UNIQUE COLLATE NOCASE,
    email TEXT NOT NULL,
    contact TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    date_creation TEXT NOT NULL,
    connecte INTEGER NOT NULL DEFAULT 0,
    derniere_connexion TEXT
);
CREATE TABLE IF NOT EXISTS reinitialisations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE,
    jeton TEXT NOT NULL,
    date_demande TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS movies (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    type TEXT NOT NULL,
    saison INTEGER,
    episode INTEGER,
    auteur TEXT NOT NULL,
    synopsis TEXT NOT NULL,
    categorie TEXT NOT NULL,
    prix REAL NOT NULL DEFAULT 0,
    forfait TEXT NOT NULL,
    filename TEXT NOT NULL,
    annonce TEXT NOT NULL,
    image TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS vues (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    duree INTEGER NOT NULL,
    date TEXT NOT NULL,
    id_movie INTEGER NOT NULL REFERENCES movies(id) ON DELETE CASCADE,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS likes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    rate INTEGER NOT NULL,
    id_movie INTEGER NOT NULL REFERENCES movies(id) ON DELETE CASCADE,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS paiements (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE,
    montant REAL NOT NULL,
    mode_paiement TEXT NOT NULL,
    reference TEXT NOT NULL UNIQUE,
    date_paiement TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS locations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE,
    id_movie INTEGER NOT NULL REFERENCES movies(id) ON DELETE CASCADE,
    id_paiement INTEGER NOT NULL REFERENCES paiements(id) ON DELETE CASCADE,
    date_location TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS abonnements (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE,
    formule TEXT NOT NULL,
    total INTEGER NOT NULL,
    date_debut TEXT NOT NULL,
    id_paiement INTEGER NOT NULL REFERENCES paiements(id) ON DELETE CASCADE,
    remplace_par INTEGER
);
CREATE TABLE IF NOT EXISTS tarifs (
    formule TEXT PRIMARY KEY,
    prix_mensuel REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS evenements (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    date TEXT NOT NULL,
    lieu TEXT NOT NULL,
    content TEXT NOT NULL,
    price REAL NOT NULL,
    total INTEGER NOT NULL,
    image TEXT NOT NULL,
    annonce TEXT
);
CREATE TABLE IF NOT EXISTS tickets (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    id_event INTEGER NOT NULL REFERENCES evenements(id) ON DELETE CASCADE,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE,
    id_paiement INTEGER NOT NULL REFERENCES paiements(id) ON DELETE CASCADE,
    numero INTEGER NOT NULL,
    UNIQUE (id_event, numero)
);
CREATE TABLE IF NOT EXISTS notifications (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    date TEXT NOT NULL,
    content TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS intentions_paiement (
    jeton TEXT PRIMARY KEY,
    endpoint TEXT NOT NULL,
    id_compte INTEGER NOT NULL REFERENCES comptes(id) ON DELETE CASCADE,
    montant REAL NOT NULL,
    id_movie INTEGER,
    id_event INTEGER,
    formule TEXT,
    total INTEGER,
    id_abonnement INTEGER,
    etat TEXT NOT NULL DEFAULT 'en_attente',
    id_paiement INTEGER,
    date_creation TEXT NOT NULL
);
)sql");
}

}  // namespace orvanta
