/*
 * Serves the payment flow at a single address. A GET with purchase fields checks them with
 * checkPurchase, records an intent and shows a form that carries the intent's token. The POST of
 * that form cancels or pays the intent, then redirects to a GET with resultat and statut that
 * shows the intent's final state. Pages escape their text and go through htmlPage with no-store,
 * and an exception inside either handler becomes a French 500 page.
 */
#include "payment_pages.h"

#include <ctime>

#include "api.h"
#include "db.h"
#include "faults.h"
#include "html.h"
#include "payment_store.h"

namespace orvanta {

namespace {

constexpr const char* kPagePath = "/src/index.php";
const char* const kModes[] = {"Mobile Money", "Carte bancaire"};

// A token must be exactly 32 lowercase hex characters, so uppercase hex fails; anything else is
// refused before the database is queried.
bool isToken(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void sendPage(httplib::Response& response, int status, std::string_view title,
              const std::string& body) {
    response.status = status;
    // no-store keeps a browser from redisplaying a cached form or result after the intent has
    // changed state.
    response.set_header("Cache-Control", "no-store");
    response.set_content(htmlPage(title, body), "text/html; charset=utf-8");
}

void sendError(httplib::Response& response, int status, const std::string& message) {
    sendPage(response, status, "Paiement impossible",
             "<h1 class=\"ko\">Paiement impossible</h1>\n<div class=\"card\"><p>" +
                 escapeHtml(message) +
                 "</p></div>\n<p class=\"notice\">Aucun montant n'a été débité. Revenez à "
                 "l'application pour réessayer.</p>");
}

// Any endpoint other than the three named here gets the subscription heading.
std::string heading(const Purchase& p) {
    if (p.endpoint == "newLocation") return "Louer un film";
    if (p.endpoint == "buyNewTicket") return "Acheter un ticket";
    if (p.endpoint == "updateSubscription") return "Changer de formule";
    return "S'abonner";
}

std::string summary(const Purchase& p) {
    // The label follows the same split by endpoint: Film, Événement, and Formule for every other
    // endpoint.
    std::string itemLabel = p.endpoint == "newLocation"    ? "Film"
                            : p.endpoint == "buyNewTicket" ? "Événement"
                                                           : "Formule";
    std::string html = "<div class=\"card\"><dl>\n<dt>" + itemLabel + "</dt><dd>" +
                       escapeHtml(p.itemTitle) + "</dd>\n<dt>Détail</dt><dd>" +
                       escapeHtml(p.itemDetail) + "</dd>\n<dt>Montant</dt><dd class=\"total\">" +
                       escapeHtml(formatFcfa(p.amount)) + "</dd>\n</dl></div>\n";
    return html;
}

std::string paymentForm(const Intent& intent) {
    std::string html =
        "<h1>" + escapeHtml(heading(intent.purchase)) + "</h1>\n" + summary(intent.purchase);
    html += "<form method=\"post\" action=\"";
    html += kPagePath;
    // The hidden jeton field carries the intent token to the POST handler.
    html += "\">\n<input type=\"hidden\" name=\"jeton\" value=\"" + escapeHtml(intent.token) +
            "\">\n<label for=\"mode\">Mode de paiement</label>\n<select id=\"mode\" "
            "name=\"mode_paiement\">\n";
    // The option values come from kModes, the same list that act checks the submitted mode
    // against.
    for (const char* mode : kModes)
        html += "<option value=\"" + escapeHtml(mode) + "\">" + escapeHtml(mode) + "</option>\n";
    html +=
        "</select>\n<div class=\"actions\">\n<button class=\"cancel\" type=\"submit\" "
        "name=\"action\" value=\"annuler\" id=\"annuler\">Annuler</button>\n<button "
        "class=\"pay\" type=\"submit\" name=\"action\" value=\"payer\" "
        "id=\"payer\">Payer</button>\n</div>\n</form>\n<p class=\"notice\">Paiement sécurisé. "
        "Le montant est débité une seule fois, même si la page est rechargée.</p>";
    return html;
}

std::string successBody(Database& db, const Intent& intent) {
    const auto& p = intent.purchase;
    std::string what;
    if (p.endpoint == "newLocation")
        what = "Le film « " + escapeHtml(p.itemTitle) +
               " » est maintenant dans vos locations. Bon film !";
    else if (p.endpoint == "buyNewTicket")
        what = "Votre ticket pour « " + escapeHtml(p.itemTitle) +
               " » est disponible dans Mes tickets.";
    else
        what = escapeHtml(p.itemTitle) + " actif pour " + std::to_string(p.days) +
               " jours à partir d'aujourd'hui.";
    std::string html = "<h1 class=\"ok\">Paiement réussi</h1>\n<p>" + what + "</p>\n" + summary(p);
    // The receipt block appears only when the intent has a payment and findReceipt returns a
    // receipt; otherwise the page still reports success without it.
    if (intent.payment) {
        if (const auto receipt = findReceipt(db, *intent.payment)) {
            html += "<div class=\"card\" style=\"margin-top:16px\"><dl>\n<dt>Référence</dt><dd>" +
                    escapeHtml(receipt->reference) + "</dd>\n<dt>Date</dt><dd>" +
                    escapeHtml(receipt->date) + "</dd>\n<dt>Mode</dt><dd>" +
                    escapeHtml(receipt->mode) + "</dd>\n";
            // A ticket number of 0 is treated as no ticket and left out.
            if (receipt->ticketNumber)
                html +=
                    "<dt>Ticket N°</dt><dd>" + std::to_string(receipt->ticketNumber) + "</dd>\n";
            html += "</dl></div>\n";
        }
    }
    html += "<p class=\"notice\">Vous pouvez revenir à l'application.</p>";
    return html;
}

void showResult(Database& db, const std::string& token, httplib::Response& response) {
    // An ill-formed token skips the lookup and gets the same 404 as an unknown one.
    const auto intent = isToken(token) ? findIntent(db, token) : std::nullopt;
    if (!intent) return sendError(response, 404, "Demande de paiement introuvable ou expirée.");
    switch (intent->state) {
        case IntentState::Paid:
            return sendPage(response, 200, "Paiement réussi", successBody(db, *intent));
        case IntentState::Cancelled:
            return sendPage(response, 200, "Paiement annulé",
                            "<h1>Paiement annulé</h1>\n<p>Le paiement a été annulé. Aucun montant "
                            "n'a été débité.</p>\n" +
                                summary(intent->purchase) +
                                "<p class=\"notice\">Vous pouvez revenir à l'application.</p>");
        case IntentState::Pending:
            return sendPage(response, 200, "Paiement", paymentForm(*intent));
    }
}

void showSummary(Database& db, const httplib::Request& request, httplib::Response& response) {
    // A resultat field turns the GET into the result page of an existing intent instead of
    // starting a new purchase.
    if (const auto token = field(request, "resultat"); !token.empty())
        return showResult(db, token, response);
    const auto now = std::time(nullptr);
    // Purchase fields are read from the request through the callback, and the same time value is
    // used for both the check and the new intent.
    const auto check = checkPurchase(
        db, [&request](const char* key) { return field(request, key); }, now);
    if (!check.purchase) return sendError(response, check.status, check.error);
    Intent intent;
    // The Intent is filled in locally rather than read back, because paymentForm only uses its
    // token and purchase.
    intent.token = createIntent(db, *check.purchase, now);
    intent.purchase = *check.purchase;
    sendPage(response, 200, "Paiement", paymentForm(intent));
}

void act(Database& db, const httplib::Request& request, httplib::Response& response) {
    const auto token = field(request, "jeton");
    const auto action = field(request, "action");
    // Unknown tokens are refused before the action is examined, so a bad token with a valid action
    // still gets 404.
    if (!isToken(token) || !findIntent(db, token))
        return sendError(response, 404, "Demande de paiement introuvable ou expirée.");

    std::string status;
    if (action == "annuler") {
        cancelIntent(db, token);
        status = "annule";
    } else if (action == "payer") {
        auto mode = field(request, "mode_paiement");
        // A missing mode defaults to the first one, and any value other than the two offered is
        // refused with 400.
        if (mode.empty()) mode = kModes[0];
        if (mode != kModes[0] && mode != kModes[1])
            return sendError(response, 400, "Mode de paiement inconnu.");
        const auto outcome = payIntent(db, token, mode, std::time(nullptr));
        // A payment that payIntent refuses is answered with 409 and the message it returns.
        if (!outcome.ok) return sendError(response, 409, outcome.error);
        status = "succes";
    } else {
        return sendError(response, 400, "Action inconnue.");
    }
    // Post/redirect/get: reloading the result page shows the result again, not a new form
    // submission; the status word in the address lets an embedding view notice the end.
    response.set_redirect(std::string(kPagePath) + "?resultat=" + token + "&statut=" + status, 303);
}

}  // namespace

void installPaymentPages(httplib::Server& server, Database& db, Faults& faults) {
    server.Get(kPagePath,
               [&db, &faults](const httplib::Request& request, httplib::Response& response) {
                   try {
                       showSummary(db, request, response);
                   } catch (const std::exception&) {
                       sendError(response, 500, "Erreur interne, veuillez réessayer plus tard.");
                   }
                   // decorate runs after the handler has finished, on normal pages and error pages
                   // alike.
                   faults.decorate(request, response);
               });
    server.Post(kPagePath,
                [&db, &faults](const httplib::Request& request, httplib::Response& response) {
                    try {
                        act(db, request, response);
                    } catch (const std::exception&) {
                        sendError(response, 500, "Erreur interne, veuillez réessayer plus tard.");
                    }
                    // The POST handler applies the same decoration, including to the redirect.
                    faults.decorate(request, response);
                });
}

}  // namespace orvanta
