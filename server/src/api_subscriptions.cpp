/*
 * Reports an account's running plan, its subscription and payment history, and the monthly prices.
 * usage turns a subscription's length in days and its start date into days used and days left at
 * request time, and both currentPlan and history rely on it. Each handler checks ownership before
 * taking the database lock, then reads its rows under that lock.
 */
#include <algorithm>
#include <ctime>

#include "api.h"
#include "db.h"
#include "validate.h"

namespace orvanta {

namespace {

// Days used and left are derived from the start date at each request, so they move with
// the calendar without any scheduled job. A replaced subscription (after a plan change)
// counts as fully used.
struct Usage {
    std::int64_t consomme = 0;
    std::int64_t restant = 0;
};

// Used days are capped at total. With total 30, a subscription 12 days old gives {12, 18} and one
// 40 days old gives {30, 0}.
Usage usage(std::int64_t total, const std::string& start, bool replaced, std::time_t now) {
    if (replaced) return {total, 0};
    const auto used = std::min<std::int64_t>(total, daysSince(start, now));
    return {used, total - used};
}

ApiReply currentPlan(ApiContext& ctx, const httplib::Request& request) {
    const auto owner = requireOwner(request, field(request, "id"));
    if (owner.refusal) return *owner.refusal;
    // The time is read once, so every row is measured against the same instant.
    const auto now = std::time(nullptr);
    auto lock = ctx.db.lock();
    // Only subscriptions not yet replaced are candidates, which is why usage is called with
    // replaced set to false.
    auto row = ctx.db.query(
        "SELECT formule, total, date_debut FROM abonnements WHERE id_compte = ? AND "
        "remplace_par IS NULL",
        owner.id);
    std::string plan;
    while (row.step()) {
        if (usage(row.integer(1), row.text(2), false, now).restant <= 0) continue;
        // PREMIUM opens everything CLASSIQUE does, so it wins when both are running.
        if (plan.empty() || row.text(0) == "PREMIUM") plan = row.text(0);
    }
    // When no plan is running, the reply is still 200, but with an error body rather than a
    // message.
    if (plan.empty()) return {200, errorJson("Aucun abonnement en cours")};
    return {200, messageJson(plan)};
}

ApiReply history(ApiContext& ctx, const httplib::Request& request) {
    const auto owner = requireOwner(request, field(request, "id_compte"));
    if (owner.refusal) return *owner.refusal;
    const auto now = std::time(nullptr);
    auto lock = ctx.db.lock();
    auto row = ctx.db.query(
        "SELECT a.id, a.formule, a.total, a.date_debut, a.remplace_par IS NOT NULL, p.montant, "
        "p.date_paiement, p.mode_paiement, p.reference FROM abonnements a JOIN paiements p ON "
        "p.id = a.id_paiement WHERE a.id_compte = ? ORDER BY a.id DESC",
        owner.id);
    auto list = Json::array();
    while (row.step()) {
        const auto id = row.integer(0);
        const auto total = row.integer(2);
        // remplace_par IS NOT NULL comes back as 0 or 1, so a replaced row reports all of its days
        // as used.
        const auto used = usage(total, row.text(3), row.integer(4) != 0, now);
        // total and restant are sent as strings, and consomme is sent as a number.
        list.push(Json::object()
                      .set("id", idValue(id))
                      .set("formule", row.text(1))
                      .set("total", Json(std::to_string(total)))
                      .set("consomme", used.consomme)
                      .set("restant", Json(std::to_string(used.restant)))
                      .set("montant", numberAsTextSometimes(id * 3, row.real(5)))
                      .set("date_paiement", row.text(6))
                      .set("mode_paiement", row.text(7))
                      .set("reference", row.text(8)));
    }
    return {200, list};
}

ApiReply amounts(ApiContext& ctx) {
    auto lock = ctx.db.lock();
    // Any formule other than PREMIUM sets classique. A missing plan stays at 0, and a repeated one
    // keeps the value of the last row read.
    auto row = ctx.db.query("SELECT formule, prix_mensuel FROM tarifs");
    double classique = 0, premium = 0;
    while (row.step()) (row.text(0) == "PREMIUM" ? premium : classique) = row.real(1);
    return {200,
            Json::object().set("data", Json::object()
                                           .set("classique", numberAsTextSometimes(3, classique))
                                           .set("premium", numberAsTextSometimes(1, premium)))};
}

}  // namespace

void registerSubscriptionEndpoints(ApiRouter& router, ApiContext& ctx) {
    router.add("getSubscriptionPlansByUser", "GET",
               [&ctx](const auto& r) { return currentPlan(ctx, r); });
    router.add("getSubscriptionsWithPaymentsByUser", "GET",
               [&ctx](const auto& r) { return history(ctx, r); });
    router.add("getAmounts", "GET", [&ctx](const auto&) { return amounts(ctx); });
}

}  // namespace orvanta
