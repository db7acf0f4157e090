#pragma once

#include <httplib.h>

namespace orvanta {

class Database;
class Faults;

// The payment web site: GET /src/index.php?endpoint=... shows what is bought with "Payer"
// and "Annuler"; the form posts back to the same address.
void installPaymentPages(httplib::Server& server, Database& db, Faults& faults);

}  // namespace orvanta
