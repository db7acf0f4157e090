#pragma once

#include <ctime>
#include <ostream>

namespace orvanta {

class Database;

// Fills an empty database with the demo catalogue, events, notifications, prices and the
// two demo accounts; a database that already holds titles is left alone.
void seedIfEmpty(Database& db, int passwordIterations, std::time_t now);

// One line per media file of the demo catalogue, tab-separated:
//   poster <name> <title> <subtitle> | trailer <name> | stream <stem> |
//   event-image <name> <title> | event-trailer <name> | logo <name>
// The media generator builds exactly these files.
void writeMediaManifest(std::ostream& out);

}  // namespace orvanta
