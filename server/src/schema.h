#pragma once

namespace orvanta {

class Database;

// Creates the tables on first start; later starts find them and change nothing.
void createSchema(Database& db);

}  // namespace orvanta
