/*
 * Opens an SQLite file, runs SQL on it and reports failures by throwing Error with SQLite's own
 * message. A Statement borrows a prepared handle from the connection's idle map or prepares a new
 * one, and its destructor hands the handle back. A Transaction begins in its constructor and rolls
 * back in its destructor unless Commit succeeded. Both hold a reference to the connection, so they
 * have to end before it does.
 */
#include "accounts/SqliteConnection.h"

#include <sqlite3.h>

#include <filesystem>

SqliteConnection::SqliteConnection(const std::string& path, int busyTimeoutMs) : path(path) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is dropped on purpose: if the folder is still missing, the open below fails
    // and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually hands out a handle even when opening fails, so it is closed here, after
        // its message was copied.
        sqlite3_close(db);
        db = nullptr;
        throw Error("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : idle) sqlite3_finalize(statement);
    sqlite3_close_v2(db);
}

void SqliteConnection::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw Error(why);
    }
}

void SqliteConnection::Fail(const char* what) const { throw Error(std::string(what) + ": " + sqlite3_errmsg(db)); }

// ---------------------------------------------------------------- statements

namespace {

constexpr size_t kMostKeptStatements = 64;

}  // namespace

SqliteConnection::Statement::Statement(SqliteConnection& connection, const char* sql) : connection(connection), sql(sql) {
    // The handle leaves the map while in use, so a nested statement with the same text prepares
    // its own.
    auto kept = connection.idle.find(this->sql);
    if (kept != connection.idle.end()) {
        statement = kept->second;
        connection.idle.erase(kept);
        return;
    }
    if (sqlite3_prepare_v2(connection.db, sql, -1, &statement, nullptr) != SQLITE_OK) connection.Fail("prepare");
}

SqliteConnection::Statement::~Statement() {
    if (!statement) return;
    // Reset at once: a statement left stepping would hold its read open.
    sqlite3_reset(statement);
    // A reset keeps the bound values, so they are cleared before the next user gets the handle.
    sqlite3_clear_bindings(statement);
    if (connection.idle.size() < kMostKeptStatements) connection.idle.emplace(std::move(sql), statement);
    else sqlite3_finalize(statement);
}

SqliteConnection::Statement& SqliteConnection::Statement::Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed. Indexes start at
    // 1.
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        connection.Fail("bind");
    return *this;
}

SqliteConnection::Statement& SqliteConnection::Statement::Bind(int index, int64_t number) {
    if (sqlite3_bind_int64(statement, index, number) != SQLITE_OK) connection.Fail("bind");
    return *this;
}

bool SqliteConnection::Statement::Step() {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    connection.Fail("step");
}

void SqliteConnection::Statement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::string SqliteConnection::Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL column reads as "". The bytes are counted after the text is fetched, because fetching
    // may convert the value.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

int64_t SqliteConnection::Statement::Number(int column) const { return sqlite3_column_int64(statement, column); }

// ---------------------------------------------------------------- transactions

SqliteConnection::Transaction::Transaction(SqliteConnection& connection) : connection(connection) {
    connection.Execute("BEGIN IMMEDIATE");
}

SqliteConnection::Transaction::~Transaction() {
    // The result is ignored, as a destructor must not throw.
    if (open) sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteConnection::Transaction::Commit() {
    connection.Execute("COMMIT");
    // Reached only if COMMIT did not throw; otherwise the destructor still rolls back.
    open = false;
}
