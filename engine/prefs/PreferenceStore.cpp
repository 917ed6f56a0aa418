#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "engine/util/UserFolders.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The type column holds the index of the value's alternative in PreferenceStore::Value.
enum TypeCode { kInt = 0, kFloat = 1, kString = 2, kBool = 3, kLong = 4 };

constexpr int kBusyTimeoutMs = 2000;

// Failures that say nothing about the file itself: it is left where it is.
bool IsTransient(int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

std::mutex& SharedMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

std::unique_ptr<PreferenceStore>& Shared() {
    static std::unique_ptr<PreferenceStore> store;  // destroyed (and so flushed) at exit
    return store;
}

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    std::lock_guard lock(SharedMutex());
    auto& store = Shared();
    if (!store) store = std::make_unique<PreferenceStore>(DefaultPath());
    return *store;
}

void PreferenceStore::OpenShared(const std::string& path) {
    std::lock_guard lock(SharedMutex());
    auto& store = Shared();
    if (store) {
        store->Flush();
        store.reset();  // closes the old file before the new one opens (it may be the same file)
    }
    store = std::make_unique<PreferenceStore>(path);
}

std::string PreferenceStore::DefaultPath() {
    return UserFolders::DataFolder() + "/preferences.sqlite";
}

PreferenceStore::PreferenceStore(const std::string& path) : path(path) {
    std::string error;
    bool loadedAll = false;
    OpenResult result = OpenDatabase(error, loadedAll);
    if (result == OpenResult::Ok) return;

    if (result == OpenResult::Unreadable) {
        // Keys that were read before the fault are carried over into the fresh file.
        std::map<std::string, Value> salvaged;
        if (loadedAll) salvaged.swap(values);
        values.clear();
        CloseDatabase();
        std::string aside = MoveAside();
        if (!aside.empty()) {
            Log::Error("PreferenceStore: " + path + " is not a readable database (" + error + "); moved to " +
                       aside + (salvaged.empty() ? ", starting empty"
                                                 : ", keeping the " + std::to_string(salvaged.size()) +
                                                       " keys that could be read"));
            std::string retryError;
            bool ignored = false;
            if (OpenDatabase(retryError, ignored) == OpenResult::Ok) {
                for (auto& [key, value] : salvaged) Stage(key, value);
                if (!salvaged.empty()) Flush();
                return;
            }
            error = retryError;
        } else {
            Log::Error("PreferenceStore: " + path + " is not a readable database (" + error +
                       ") and could not be moved aside");
        }
        values = std::move(salvaged);
    } else if (!loadedAll) {
        values.clear();  // a partial read is not what the file holds
    }
    CloseDatabase();
    Log::Error("PreferenceStore: cannot open " + path + " (" + error + "); changes will not be saved");
}

PreferenceStore::~PreferenceStore() {
    Flush();
    CloseDatabase();
}

PreferenceStore::OpenResult PreferenceStore::OpenDatabase(std::string& error, bool& loadedAll) {
    loadedAll = false;
    values.clear();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](const char* step) {
        int code = db ? sqlite3_extended_errcode(db) : rc;
        error = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        if (IsTransient(code)) return OpenResult::Unavailable;
        // Nothing at the path to move aside: the folder itself is the problem.
        std::error_code existsError;
        if (!fs::exists(path, existsError)) return OpenResult::Unavailable;
        return OpenResult::Unreadable;
    };
    if (rc != SQLITE_OK) return failed("open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // journal_mode is the first statement that reads the file, so garbage fails here.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return failed("setup");
    if (!LoadValues()) return failed("read");
    loadedAll = true;

    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check(1)", &check)) return failed("check");
    int stepped = sqlite3_step(check);
    std::string verdict = stepped == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : "";
    sqlite3_finalize(check);
    if (stepped != SQLITE_ROW) return failed("check");
    if (verdict != "ok") {
        error = "check: " + verdict;
        return OpenResult::Unreadable;
    }

    bool prepared = Prepare("BEGIN IMMEDIATE", &beginStatement) && Prepare("COMMIT", &commitStatement) &&
                    Prepare("ROLLBACK", &rollbackStatement) &&
                    Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            &upsertStatement) &&
                    Prepare("DELETE FROM prefs WHERE key = ?1", &deleteStatement) &&
                    Prepare("DELETE FROM prefs", &deleteAllStatement);
    if (!prepared) return failed("prepare");
    return OpenResult::Ok;
}

bool PreferenceStore::Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

bool PreferenceStore::LoadValues() {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, type, value FROM prefs", &select)) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(select, 0)));
        int type = sqlite3_column_int(select, 1);
        int stored = sqlite3_column_type(select, 2);
        std::optional<Value> value;
        if ((type == kInt || type == kBool || type == kLong) && stored == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(select, 2);
            if (type == kInt) value = Value(std::in_place_index<kInt>, int(v));
            if (type == kBool) value = Value(std::in_place_index<kBool>, v != 0);
            if (type == kLong) value = Value(std::in_place_index<kLong>, v);
        } else if (type == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
            value = Value(std::in_place_index<kFloat>, float(sqlite3_column_double(select, 2)));
        } else if (type == kFloat && stored == SQLITE_NULL) {
            value = Value(std::in_place_index<kFloat>, std::nanf(""));  // SQLite keeps NaN as NULL
        } else if (type == kString && stored == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            value = Value(std::in_place_index<kString>, std::string(text ? text : "",
                                                                     size_t(sqlite3_column_bytes(select, 2))));
        }
        if (value) {
            values[key] = std::move(*value);
        } else {
            Log::Warning("PreferenceStore: key \"" + key + "\" in " + path + " has type " + std::to_string(type) +
                         " and a value that does not fit it; ignored");
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

bool PreferenceStore::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PreferenceStore::WriteValue(const std::string& key, const Value& value) {
    sqlite3_stmt* s = upsertStatement;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, int(value.index()));
    switch (value.index()) {
        case kInt: sqlite3_bind_int64(s, 3, std::get<kInt>(value)); break;
        case kFloat: sqlite3_bind_double(s, 3, double(std::get<kFloat>(value))); break;
        case kString: {
            const std::string& text = std::get<kString>(value);
            sqlite3_bind_text(s, 3, text.data(), int(text.size()), SQLITE_STATIC);
            break;
        }
        case kBool: sqlite3_bind_int64(s, 3, std::get<kBool>(value) ? 1 : 0); break;
        case kLong: sqlite3_bind_int64(s, 3, std::get<kLong>(value)); break;
    }
    bool ok = Step(s);
    sqlite3_clear_bindings(s);
    return ok;
}

bool PreferenceStore::Flush() {
    if (pending.empty() && !pendingDeleteAll) return true;
    if (!db) {
        Log::Error("PreferenceStore: " + path + " is not open; " + std::to_string(pending.size()) +
                   " staged changes not saved");
        return false;
    }
    auto fail = [&](const char* step) {
        std::string message = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Step(rollbackStatement);
        Log::Error("PreferenceStore: flush of " + path + " failed at " + step + ": " + message);
        return false;  // the changes stay staged for the next flush
    };
    if (!Step(beginStatement)) return fail("begin");
    if (pendingDeleteAll && !Step(deleteAllStatement)) return fail("delete all");
    for (auto& [key, value] : pending) {
        if (value) {
            if (!WriteValue(key, *value)) return fail("write");
        } else {
            sqlite3_bind_text(deleteStatement, 1, key.data(), int(key.size()), SQLITE_STATIC);
            bool ok = Step(deleteStatement);
            sqlite3_clear_bindings(deleteStatement);
            if (!ok) return fail("delete");
        }
    }
    if (!Step(commitStatement)) return fail("commit");
    pending.clear();
    pendingDeleteAll = false;
    return true;
}

std::string PreferenceStore::MoveAside() {
    std::string base = path + ".corrupt-" + std::to_string(DateTime::UtcNow().ToUnixSeconds());
    std::string aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("PreferenceStore: cannot move " + path + " to " + aside + ": " + ec.message());
        return "";
    }
    // The journal files belong to the moved file; a stale WAL must not meet the new database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code companion;
        if (fs::exists(path + suffix, companion)) fs::rename(path + suffix, aside + suffix, companion);
        if (companion) fs::remove(path + suffix, companion);
    }
    return aside;
}

void PreferenceStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&beginStatement, &commitStatement, &rollbackStatement, &upsertStatement,
                             &deleteStatement, &deleteAllStatement}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

void PreferenceStore::Stage(const std::string& key, Value value) {
    pending[key] = value;
    values[key] = std::move(value);
}

template <class T>
T PreferenceStore::Get(const std::string& key, T defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Stage(key, Value(std::in_place_index<kInt>, value)); }
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Stage(key, Value(std::in_place_index<kFloat>, value));
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Stage(key, Value(std::in_place_index<kString>, value));
}
void PreferenceStore::SetBool(const std::string& key, bool value) {
    Stage(key, Value(std::in_place_index<kBool>, value));
}
void PreferenceStore::SetLong(const std::string& key, int64_t value) {
    Stage(key, Value(std::in_place_index<kLong>, value));
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const { return Get<int>(key, defaultValue); }
float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}
std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}
bool PreferenceStore::GetBool(const std::string& key, bool defaultValue) const { return Get<bool>(key, defaultValue); }
int64_t PreferenceStore::GetLong(const std::string& key, int64_t defaultValue) const {
    return Get<int64_t>(key, defaultValue);
}

bool PreferenceStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    pending[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    values.clear();
    pending.clear();
    pendingDeleteAll = true;
}

}  // namespace engine
