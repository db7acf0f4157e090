/*
 * Wraps the SQLite C API. Statement owns one prepared statement, Database owns the connection, and
 * Transaction brackets work between BEGIN IMMEDIATE and COMMIT. Every SQLite failure is turned
 * into a std::runtime_error carrying SQLite's message, so callers see errors as exceptions instead
 * of return codes.
 */
#include "db.h"

#include <stdexcept>

namespace orvanta {

namespace {

// Reads the connection's most recent error text, so it must be called right after the call that
// failed.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) !=
        SQLITE_OK)
        fail(db, "prepare");
}

Statement::~Statement() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

// Leaves other without a statement, so only one destructor finalizes it.
Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt) {
    other.m_stmt = nullptr;
}

void Statement::bind(int index, std::nullptr_t) {
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK) fail(m_db, "bind");
}

void Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) fail(m_db, "bind");
}

void Statement::bind(int index, double value) {
    if (sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK) fail(m_db, "bind");
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement runs.
void Statement::bind(int index, std::string_view value) {
    if (sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail(m_db, "bind");
}

// Any code other than ROW or DONE throws, for example BUSY after the timeout or a constraint
// failure.
bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(m_db, "step");
}

// Steps until DONE and discards any rows.
void Statement::run() {
    while (step()) {
    }
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

// NULL gives an empty string. The length comes from sqlite3_column_bytes, so embedded NUL bytes
// are kept.
std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(m_stmt, column);
    if (!bytes) return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
}

Database::Database(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    // A failed open can still leave a handle, which must be closed; the handle is null only when
    // memory ran out.
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("open " + path + ": " + message);
    }
    // Waits up to 5 seconds on a locked database before a statement fails with BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    execScript("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;");
}

Database::~Database() {
    sqlite3_close(m_db);
}

void Database::execScript(std::string_view sql) {
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("exec: " + message);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int Database::changes() const {
    return sqlite3_changes(m_db);
}

// IMMEDIATE takes the write lock at once rather than at the first write.
Transaction::Transaction(Database& db) : m_db(db) {
    m_db.execScript("BEGIN IMMEDIATE");
}

// Rollback errors are swallowed because a destructor must not throw.
Transaction::~Transaction() {
    if (!m_done) {
        try {
            m_db.execScript("ROLLBACK");
        } catch (...) {
        }
    }
}

// m_done is set only after COMMIT succeeds, so a failed commit still leads to a rollback when the
// scope ends.
void Transaction::commit() {
    m_db.execScript("COMMIT");
    m_done = true;
}

}  // namespace orvanta
