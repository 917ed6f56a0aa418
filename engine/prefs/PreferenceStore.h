#pragma once
// The player's key-value store on SQLite in the player's data folder.
// Setters stage values in memory; Flush writes them in one committed transaction.
// Reads see staged values. A key holds one typed value; reading it as another type gives the default.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    // The store of the running game, opened at DefaultPath() on first use.
    static PreferenceStore& Instance();
    // Reopens the shared store at another file (tests); flushes the old one first.
    static void OpenShared(const std::string& path);
    // $XDG_DATA_HOME (or ~/.local/share) + "/BrisolaKitchen/preferences.sqlite".
    static std::string DefaultPath();

    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();  // flushes
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void SetBool(const std::string& key, bool value);
    void SetLong(const std::string& key, int64_t value);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    int64_t GetLong(const std::string& key, int64_t defaultValue = 0) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes staged changes in one transaction. False (and logged) when the write failed.
    bool Flush();

    const std::string& Path() const { return path; }

private:
    using Value = std::variant<int, float, std::string, bool, int64_t>;
    // ... implementation state
    std::string path;
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;                    // what reads see
    std::map<std::string, std::optional<Value>> pending;    // staged; nullopt = delete
    bool pendingDeleteAll = false;

    enum class OpenResult { Ok, Unreadable, Unavailable };
    OpenResult OpenDatabase(std::string& error, bool& loadedAll);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    bool LoadValues();
    bool Step(sqlite3_stmt* statement);
    bool WriteValue(const std::string& key, const Value& value);
    std::string MoveAside();
    void CloseDatabase();
    template <class T>
    T Get(const std::string& key, T defaultValue) const;
    void Stage(const std::string& key, Value value);

    // Cached statements of a flush.
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

}  // namespace engine
