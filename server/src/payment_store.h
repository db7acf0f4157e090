#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace orvanta {

class Database;

// One purchase as asked for by a payment page address, checked against the database.
struct Purchase {
    std::string endpoint;  // newLocation, buyNewTicket, newSubscription, updateSubscription
    std::int64_t account = 0;
    double amount = 0;
    std::optional<std::int64_t> movie;
    std::optional<std::int64_t> event;
    std::optional<std::int64_t> subscription;  // the one that a plan change replaces
    std::string formule;
    std::int64_t days = 0;
    // For the pages: what is bought, read from the database.
    std::string itemTitle;
    std::string itemDetail;
};

struct PurchaseCheck {
    std::optional<Purchase> purchase;
    int status = 200;
    std::string error;  // French, shown on the page when purchase is empty
};

// Validates the query of a payment page address. `value` returns a query value, "" when
// absent. The amount must be the one the service charges for what is bought.
PurchaseCheck checkPurchase(Database& db, const std::function<std::string(const char*)>& value,
                            std::time_t now);

// A payment intention is created when the summary page is shown; its random token is the
// only thing the page's form sends back, so paying twice (a reload, a double click) finds
// the intention already paid and records nothing more.
std::string createIntent(Database& db, const Purchase& purchase, std::time_t now);

enum class IntentState { Pending, Paid, Cancelled };

struct Intent {
    std::string token;
    Purchase purchase;
    IntentState state = IntentState::Pending;
    std::optional<std::int64_t> payment;
};

std::optional<Intent> findIntent(Database& db, const std::string& token);

struct PayOutcome {
    bool ok = false;
    std::string error;
};

// Records the payment and what it buys, once. A second call for a paid intention succeeds
// without recording anything; a cancelled one cannot be paid.
PayOutcome payIntent(Database& db, const std::string& token, const std::string& mode,
                     std::time_t now);

// Cancels a pending intention; a paid one stays paid.
void cancelIntent(Database& db, const std::string& token);

struct Receipt {
    std::string reference;
    std::string date;
    std::string mode;
    std::int64_t ticketNumber = 0;
};

std::optional<Receipt> findReceipt(Database& db, std::int64_t payment);

}  // namespace orvanta
