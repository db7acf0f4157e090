/*
 * Account endpoints: sign-in, registration, password reset requests, account data, sign-out and
 * account deletion, each registered by word and method. Each handler reads its fields with field,
 * checks them against the length limits, and holds the database lock only around its queries, so
 * password hashing and verification run unlocked. The endpoints that act on one account pass its
 * id through requireOwner, so the bearer token must name that same account. The handlers capture
 * the context by reference, so it must outlive the router.
 */
#include <ctime>

#include "api.h"
#include "db.h"
#include "password.h"
#include "validate.h"

namespace orvanta {

namespace {

// Byte limits for isAcceptableText; the password limit is compared with its byte size, not with
// code points.
constexpr std::size_t kMaxUsername = 50;
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxContact = 30;
constexpr std::size_t kMaxPassword = 256;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For example, "été" is 5 bytes
// and 3 code points, so accented letters count once toward the six-character minimum.
std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// Needs exactly one "@", neither first nor last, and no space: "a@b" passes, while "@b", "a@" and
// "a@@b" fail. Nothing more is checked.
bool looksLikeEmail(std::string_view email) {
    const auto at = email.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string_view::npos &&
           email.find(' ') == std::string_view::npos;
}

ApiReply connectUser(ApiContext& ctx, const httplib::Request& request) {
    // The name is trimmed but the password is not, so spaces in a password count.
    const auto username = trim(field(request, "username"));
    const auto password = field(request, "password");
    if (username.empty() || password.empty())
        return badRequest("Nom d'utilisateur et mot de passe requis");
    const ApiReply refused{401, errorJson("Nom d'utilisateur ou mot de passe incorrect")};
    // An unacceptable name or an over-long password gets the same 401 as wrong credentials, not a
    // 400.
    if (!isAcceptableText(username, kMaxUsername) || password.size() > kMaxPassword) return refused;

    std::int64_t id = 0;
    std::string stored;
    {
        auto lock = ctx.db.lock();
        auto row =
            ctx.db.query("SELECT id, password_hash FROM comptes WHERE username = ?", username);
        if (row.step()) {
            id = row.integer(0);
            stored = row.text(1);
        }
    }
    // The slow hash runs outside the database lock so that sign-ins do not queue the API.
    if (id == 0) {
        // An unknown name still goes through password work with the configured iteration count
        // before receiving the same 401 as a wrong password. An id of 0 stands for "no row found".
        burnPasswordTime(password, ctx.passwordIterations);
        return refused;
    }
    if (!verifyPassword(password, stored)) return refused;

    auto lock = ctx.db.lock();
    ctx.db.run("UPDATE comptes SET connecte = 1, derniere_connexion = ? WHERE id = ?",
               formatDateTime(std::time(nullptr)), id);
    // The id is sent as JSON text here, whereas registration sends it as a JSON number.
    return {200, messageJson(Json(std::to_string(id)))};
}

ApiReply newAccount(ApiContext& ctx, const httplib::Request& request) {
    const auto username = trim(field(request, "username"));
    const auto password = field(request, "password");
    const auto contact = trim(field(request, "contact"));
    const auto email = trim(field(request, "email"));
    if (username.empty() || password.empty() || contact.empty() || email.empty())
        return badRequest("Tous les champs sont obligatoires");
    if (!isAcceptableText(username, kMaxUsername))
        return badRequest("Nom d'utilisateur invalide (50 caractères au plus)");
    if (!isAcceptableText(email, kMaxEmail) || !looksLikeEmail(email))
        return badRequest("Adresse email invalide");
    if (!isAcceptableText(contact, kMaxContact)) return badRequest("Contact invalide");
    // UTF-8 validity and the byte limit are checked before counting code points.
    if (!isValidUtf8(password) || password.size() > kMaxPassword)
        return badRequest("Mot de passe invalide");
    if (codePoints(password) < 6)
        return badRequest("Le mot de passe doit contenir au moins 6 caractères");

    const ApiReply taken{409, errorJson("Ce nom d'utilisateur est déjà utilisé")};
    {
        auto lock = ctx.db.lock();
        // The name check and the insert use separate lock scopes, and the hash runs between them,
        // so the insert can still collide; the catch below answers that case.
        if (ctx.db.query("SELECT 1 FROM comptes WHERE username = ?", username).step()) return taken;
    }
    const auto hash = hashPassword(password, ctx.passwordIterations);
    auto lock = ctx.db.lock();
    try {
        ctx.db.run(
            "INSERT INTO comptes (username, email, contact, password_hash, "
            "date_creation, connecte, derniere_connexion) VALUES (?, ?, ?, ?, ?, 1, ?)",
            username, email, contact, hash, formatDateTime(std::time(nullptr)),
            formatDateTime(std::time(nullptr)));
    } catch (const std::runtime_error&) {
        // Another registration took the name while this one was hashing.
        return taken;
    }
    // lastInsertId is read while the lock is still held, so it belongs to this insert. The new
    // account starts out marked as connected.
    return {200, messageJson(Json(ctx.db.lastInsertId()))};
}

ApiReply forgotPassword(ApiContext& ctx, const httplib::Request& request) {
    const auto username = trim(field(request, "username"));
    const auto email = trim(field(request, "email"));
    if (username.empty() || email.empty()) return badRequest("Nom d'utilisateur et email requis");
    // The same answer whether or not the account exists, so the page cannot be used to
    // find out which user names are registered.
    const ApiReply sent{200, messageJson("Si ces informations correspondent à un compte, un "
                                         "email de réinitialisation vient d'être envoyé.")};
    // Invalid fields also receive the "sent" reply, so nothing distinguishes them from a missing
    // account.
    if (!isAcceptableText(username, kMaxUsername) || !isAcceptableText(email, kMaxEmail))
        return sent;

    auto lock = ctx.db.lock();
    // COLLATE NOCASE makes only the email comparison case-insensitive; the username must match
    // exactly. The random token is stored and is not part of the reply.
    auto row = ctx.db.query(
        "SELECT id FROM comptes WHERE username = ? AND email = ? COLLATE NOCASE", username, email);
    if (row.step()) {
        ctx.db.run(
            "INSERT INTO reinitialisations (id_compte, jeton, date_demande) VALUES (?, ?, ?)",
            row.integer(0), randomHex(16), formatDateTime(std::time(nullptr)));
    }
    return sent;
}

ApiReply accountData(ApiContext& ctx, const httplib::Request& request) {
    const auto owner = requireOwner(request, field(request, "id"));
    if (owner.refusal) return *owner.refusal;
    auto lock = ctx.db.lock();
    auto row =
        ctx.db.query("SELECT id, username, contact, email FROM comptes WHERE id = ?", owner.id);
    // The reply is always an array: one object with the id as text, or empty if the row is gone.
    auto list = Json::array();
    if (row.step()) {
        list.push(Json::object()
                      .set("id", Json(std::to_string(row.integer(0))))
                      .set("username", row.text(1))
                      .set("contact", row.text(2))
                      .set("email", row.text(3)));
    }
    return {200, list};
}

ApiReply disconnectUser(ApiContext& ctx, const httplib::Request& request) {
    const auto owner = requireOwner(request, field(request, "id"));
    if (owner.refusal) return *owner.refusal;
    auto lock = ctx.db.lock();
    // The update runs even if no row matches; the reply is the same either way.
    ctx.db.run("UPDATE comptes SET connecte = 0 WHERE id = ?", owner.id);
    return {200, messageJson("Déconnexion réussie")};
}

ApiReply deleteAccount(ApiContext& ctx, const httplib::Request& request) {
    // The router already required a slash after the word, so ".../deleteAccount/42" gives "42". A
    // trailing slash gives an empty segment, which requireOwner refuses with 400.
    const auto segment = request.path.substr(request.path.rfind('/') + 1);
    const auto owner = requireOwner(request, segment);
    if (owner.refusal) return *owner.refusal;
    auto lock = ctx.db.lock();
    // Views, likes, rentals, subscriptions, tickets and payments go with the account.
    ctx.db.run("DELETE FROM comptes WHERE id = ?", owner.id);
    // A valid, owned id whose row no longer exists gets a 404.
    if (ctx.db.changes() == 0) return {404, errorJson("Compte introuvable")};
    return {200, messageJson("Compte supprimé")};
}

}  // namespace

void registerAccountEndpoints(ApiRouter& router, ApiContext& ctx) {
    router.add("connectUser", "POST", [&ctx](const auto& r) { return connectUser(ctx, r); });
    router.add("newAccount", "POST", [&ctx](const auto& r) { return newAccount(ctx, r); });
    router.add("getForgotPassword", "POST",
               [&ctx](const auto& r) { return forgotPassword(ctx, r); });
    router.add("getAccountData", "GET", [&ctx](const auto& r) { return accountData(ctx, r); });
    router.add("disconnectUser", "POST", [&ctx](const auto& r) { return disconnectUser(ctx, r); });
    // Only deleteAccount takes its id as a path segment; the others read it from the fields.
    router.add(
        "deleteAccount", "DELETE", [&ctx](const auto& r) { return deleteAccount(ctx, r); }, true);
}

}  // namespace orvanta
