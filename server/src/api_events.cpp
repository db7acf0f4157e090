/*
 * Read-only endpoints for events, an account's tickets and notifications. Each takes the database
 * lock for its query and row loop, and returns its list wrapped by messageJson. Events report the
 * seats left rather than the capacity, computed in SQL from the tickets table. Tickets are
 * filtered to the account that requireOwner accepts.
 */
#include "api.h"
#include "db.h"

namespace orvanta {

namespace {

ApiReply events(ApiContext& ctx) {
    auto lock = ctx.db.lock();
    // "total" is what is left to sell: the capacity less the tickets already bought.
    auto row = ctx.db.query(
        "SELECT e.id, e.date, e.lieu, e.title, e.content, e.price, e.total - (SELECT COUNT(*) "
        "FROM tickets t WHERE t.id_event = e.id), e.image, e.annonce FROM evenements e "
        "ORDER BY e.date");
    auto list = Json::array();
    while (row.step()) {
        const auto id = row.integer(0);
        // total is read from the subquery column, so an event with capacity 100 and 30 tickets
        // sold reports 70.
        auto event = Json::object()
                         .set("id", idValue(id))
                         .set("date", row.text(1))
                         .set("lieu", row.text(2))
                         .set("title", row.text(3))
                         .set("content", row.text(4))
                         .set("price", numberAsTextSometimes(id, row.real(5)))
                         .set("total", idValue(row.integer(6)))
                         .set("image", row.text(7));
        // An event without a trailer simply has no "annonce" key.
        if (!row.isNull(8)) event.set("annonce", row.text(8));
        list.push(std::move(event));
    }
    return {200, messageJson(std::move(list))};
}

ApiReply tickets(ApiContext& ctx, const httplib::Request& request) {
    // A refusal returns before locking, so a rejected request never touches the database.
    const auto owner = requireOwner(request, field(request, "id_compte"));
    if (owner.refusal) return *owner.refusal;
    auto lock = ctx.db.lock();
    // The newest ticket comes first, by descending id.
    auto row = ctx.db.query(
        "SELECT id, id_event, numero, id_paiement, id_compte FROM tickets WHERE id_compte = ? "
        "ORDER BY id DESC",
        owner.id);
    auto list = Json::array();
    while (row.step()) {
        list.push(Json::object()
                      .set("id", idValue(row.integer(0)))
                      .set("id_event", idValue(row.integer(1)))
                      .set("numero", idValue(row.integer(2)))
                      .set("id_paiement", row.integer(3))
                      .set("id_compte", row.integer(4)));
    }
    return {200, messageJson(std::move(list))};
}

ApiReply notifications(ApiContext& ctx) {
    auto lock = ctx.db.lock();
    // Notifications that share a date are ordered by descending id, so their order stays the same
    // from one request to the next.
    auto row = ctx.db.query(
        "SELECT id, title, date, content FROM notifications ORDER BY date DESC, id "
        "DESC");
    auto list = Json::array();
    while (row.step()) {
        list.push(Json::object()
                      .set("id", idValue(row.integer(0)))
                      .set("title", row.text(1))
                      .set("date", row.text(2))
                      .set("content", row.text(3)));
    }
    return {200, messageJson(std::move(list))};
}

}  // namespace

void registerEventEndpoints(ApiRouter& router, ApiContext& ctx) {
    router.add("getAllEvenement", "GET", [&ctx](const auto&) { return events(ctx); });
    router.add("getTicketByCompte", "GET", [&ctx](const auto& r) { return tickets(ctx, r); });
    router.add("getAllNotification", "GET", [&ctx](const auto&) { return notifications(ctx); });
}

}  // namespace orvanta
