#pragma once
// One connection to an SQLite file of the accounts (the embedded cloud store, the desktop
// profiles), for one thread: opened in WAL mode with a bounded wait for a busy file. Every
// failure throws SqliteConnection::Error, which the caller turns into a failed request.
// Statements are prepared once per connection and text: a statement that ends is reset and
// kept for the next one with the same text.
//   SqliteConnection db(path, 5000);
//   SqliteConnection::Transaction t(db);  ... t.Commit();
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class SqliteConnection {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A prepared statement; Step gives true while it yields rows. It must not outlive its
    // connection.
    class Statement {
    public:
        Statement(SqliteConnection& connection, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& Bind(int index, const std::string& text);
        Statement& Bind(int index, int64_t number);
        bool Step();
        void Run() {
            while (Step()) {
            }
        }
        void Reset();
        std::string Text(int column) const;
        int64_t Number(int column) const;

    private:
        SqliteConnection& connection;
        std::string sql;
        sqlite3_stmt* statement = nullptr;
    };

    // BEGIN IMMEDIATE at once; rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(SqliteConnection& connection);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        SqliteConnection& connection;
        bool open = true;
    };

    SqliteConnection(const std::string& path, int busyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const char* sql);
    const std::string& Path() const { return path; }

private:
    friend class Statement;
    [[noreturn]] void Fail(const char* what) const;

    std::string path;
    sqlite3* db = nullptr;
    // Prepared statements not in use, by their text (several while the same text is nested).
    std::unordered_multimap<std::string, sqlite3_stmt*> idle;
};
