/*
 * Keeps preferences in memory and writes changes to a SQLite file in single transactions. Opening
 * takes a lock file, reads the table into the values map and checks the file; without the lock or
 * write access the store still shows what it can read. Setters and deletes change the map at once
 * and stage the change in pending, which Flush commits unless a BeginChange is open. The saving
 * state decides whether Commit writes, first tries to reopen the file, or refuses. A fingerprint
 * of the rows read guards a reopened file against being written over after someone else changed
 * it.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// How long SQLite keeps retrying when another connection holds a lock before the statement fails
// as busy.
constexpr int kBusyTimeoutMs = 2000;
// The write-ahead log is copied into the file every this many pages, so the log starts over
// inside the space it already has: a synced commit that overwrites costs about half of one
// that makes the file longer. Every commit is synced either way.
constexpr int kLogPagesBeforeCheckpoint = 64;
// A table without rows leaves the fingerprint at this value, so a missing file and an empty one
// compare as equal.
constexpr uint64_t kFingerprintSeed = 1469598103934665603ULL;

// Only a file that SQLite finds damaged is moved aside; every other failure says nothing about
// the file itself (rights, a read-only folder, a full disk, a lock).
bool IsDamage(int code) {
    // Extended codes carry the primary code in their low byte: 267, a kind of SQLITE_CORRUPT,
    // gives 267 & 0xFF = 11, which is SQLITE_CORRUPT itself.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Mixes in one field byte by byte, so the order of fields matters. The multiplication wraps round,
// which is well defined for unsigned numbers.
void AddToFingerprint(uint64_t& hash, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ULL;
    }
    hash ^= 0xFF;  // ends the field, so "ab"+"c" differs from "a"+"bc"
    hash *= 1099511628211ULL;
}

// "file:" URIs of the path for read-only opening: as read-only, and as immutable (the main file
// alone, for a folder where the shared-memory file cannot be made).
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        // These three characters have a meaning in a URI and would cut or change the path. A file
        // named a?b becomes a%3Fb, since '?' is 0x3F.
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// The folder locks this process holds, by lock file: stores of one process share theirs.
struct HeldLock {
    int fd = -1;
    int users = 0;
};

// Allocated and never freed, so it still works when the shared store is destroyed at exit and
// releases its lock. The table of held locks lives on for the same reason.
std::mutex& LockMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

std::map<std::string, HeldLock>& HeldLocks() {
    static auto* locks = new std::map<std::string, HeldLock>();
    return *locks;
}

// Gives two spellings of one path the same key, so that stores in this process recognise each
// other's lock. The weak form is used because the lock file may not exist yet; if it fails, the
// path serves as given.
std::string LockKey(const std::string& lockPath) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(lockPath, ec);
    return ec ? lockPath : canonical.string();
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

// Opens the default file on first use. The mutex covers only the lookup and creation; a reference
// from here stops being valid once OpenShared or CloseShared replaces or destroys the store.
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

// Destroying the store commits what is staged. The next Instance call opens the default path, even
// if OpenShared had chosen another.
void PreferenceStore::CloseShared() {
    std::lock_guard lock(SharedMutex());
    Shared().reset();
}

std::string PreferenceStore::DefaultPath() {
    return UserFolders::DataFolder() + "/preferences.sqlite";
}

// ---------------------------------------------------------------- opening

PreferenceStore::PreferenceStore(const std::string& path) : path(path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // An error is not handled here: if the folder is missing, TakeLock fails to make its file and
    // reports why.
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    Lock lock = TakeLock(why);
    // Without the lock the file is only read. InUse is final for this store, while ReadOnly lets a
    // later Commit try again through TryToWriteAgain.
    if (lock != Lock::Taken) {
        OpenForReading();
        if (lock == Lock::InUse) SetSaving(Saving::InUse, "another copy of the game has it open");
        else SetSaving(Saving::ReadOnly, why);
        return;
    }

    Values read;
    std::string error;
    bool readAll = false;
    Opened opened = OpenForWriting(read, error, readAll);
    if (opened == Opened::Ok) {
        values = std::move(read);
        return;
    }
    if (opened == Opened::Damaged) {
        values = std::move(read);
        RecoverDamaged(error, readAll);
        return;
    }
    // Readable perhaps, but not writable: what it holds shows, and nothing is written to it.
    CloseDatabase();
    // When the table was read to its end, those values and their fingerprint are kept. Otherwise a
    // read-only connection may still get through where the writing one failed.
    if (readAll) values = std::move(read);
    else OpenForReading();
    SetSaving(Saving::ReadOnly, "cannot write to it (" + error + ")");
}

// Commits directly, so a change still open does not hold back the last write. The lock goes last:
// another copy of the game must not get in before the database is closed.
PreferenceStore::~PreferenceStore() {
    changeDepth = 0;
    Commit();
    CloseDatabase();
    ReleaseLock();
}

// A second flock through another descriptor would be refused even within one process, so a lock
// this process already holds is shared by counting its users. On failure why holds the reason,
// except for InUse, which needs none.
PreferenceStore::Lock PreferenceStore::TakeLock(std::string& why) {
    const std::string lockPath = path + ".lock";
    std::lock_guard guard(LockMutex());
    const std::string key = LockKey(lockPath);
    if (auto it = HeldLocks().find(key); it != HeldLocks().end()) {
        ++it->second.users;
        lockKey = key;
        lockHeld = true;
        return Lock::Taken;
    }
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // one left in a read-only folder
    if (fd < 0) {
        why = "cannot make its lock file " + lockPath + ": " + std::strerror(errno);
        return Lock::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return Lock::InUse;
        why = "cannot lock " + lockPath + ": " + std::strerror(error);
        return Lock::Unavailable;
    }
    HeldLocks()[key] = HeldLock{fd, 1};
    lockKey = key;
    lockHeld = true;
    return Lock::Taken;
}

// Gives up this store's share. With two stores on one file the first release takes users from 2 to
// 1 and keeps the descriptor; the second reaches 0 and closes it, which drops the flock. A
// repeated call does nothing.
void PreferenceStore::ReleaseLock() {
    if (!lockHeld) return;
    lockHeld = false;
    std::lock_guard guard(LockMutex());
    auto it = HeldLocks().find(lockKey);
    if (it == HeldLocks().end() || --it->second.users > 0) return;
    close(it->second.fd);  // gives the folder to the next copy of the game
    HeldLocks().erase(it);
}

// Opens the file, creates the table if needed, loads the rows, checks the file and prepares the
// statements. On failure the connection may stay open, so the caller must call CloseDatabase.
// readAll turns true once the rows are read completely and stays so if a later check fails, which
// tells the caller that read can be used.
PreferenceStore::Opened PreferenceStore::OpenForWriting(Values& read, std::string& error, bool& readAll) {
    readAll = false;
    read.clear();
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes code and text from the connection's latest error, so it has to run before another
    // SQLite call replaces them. If opening gave no connection at all, rc is what remains.
    auto failed = [&](const char* step) {
        int code = db ? sqlite3_extended_errcode(db) : rc;
        error = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return IsDamage(code) ? Opened::Damaged : Opened::CannotWrite;
    };
    if (rc != SQLITE_OK) return failed("open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // journal_mode is the first statement that reads the file, so garbage fails here. A commit
    // in WAL mode reaches the disk before it returns only with synchronous=FULL.
    const std::string setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "PRAGMA wal_autocheckpoint=" + std::to_string(kLogPagesBeforeCheckpoint) + ";"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    // The value column has no declared type, so SQLite stores each value in the form it was bound;
    // LoadValues relies on that to compare it with the type column.
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return failed("setup");
    uint64_t fingerprint = 0;
    if (!LoadValues(db, read, fingerprint)) return failed("read");
    readAll = true;
    readFingerprint = fingerprint;

    // Runs after the rows are loaded, so that values from a file found damaged here can still be
    // salvaged. The argument 1 stops the check at its first problem; a sound file gives the single
    // row "ok".
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check(1)", &check)) return failed("check");
    int stepped = sqlite3_step(check);
    // Copied into a string because the column text belongs to the statement and is gone after
    // sqlite3_finalize.
    std::string verdict = stepped == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : "";
    sqlite3_finalize(check);
    if (stepped != SQLITE_ROW) return failed("check");
    if (verdict != "ok") {
        error = "check: " + verdict;
        return Opened::Damaged;
    }
    // A file that reads but does not write (another user's file or write-ahead log, a read-only
    // file system) is told before any change is lost: by how it was opened, or by a write lock
    // taken and given back.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "write check: the file is read-only";
        return Opened::CannotWrite;
    }
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Called for its error text alone: a refused write lock counts as not writable, whatever
        // the code.
        failed("write check");
        return Opened::CannotWrite;
    }

    // Prepared once and reused by each commit until CloseDatabase finalizes them.
    bool prepared = Prepare("BEGIN IMMEDIATE", &beginStatement) && Prepare("COMMIT", &commitStatement) &&
                    Prepare("ROLLBACK", &rollbackStatement) &&
                    Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            &upsertStatement) &&
                    Prepare("DELETE FROM prefs WHERE key = ?1", &deleteStatement) &&
                    Prepare("DELETE FROM prefs", &deleteAllStatement);
    if (!prepared) return failed("prepare");
    return Opened::Ok;
}

// What a file holds that this copy may not write: read through a connection of its own, which
// is closed again; the values stay in memory.
void PreferenceStore::OpenForReading() {
    CloseDatabase();
    values.clear();
    // Stays unset unless a read below succeeds or the file is missing, and without it
    // TryToWriteAgain refuses to write.
    readFingerprint.reset();
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (ec) return;
    if (!exists) {
        // If a later try creates the file, its new table has no rows and gives this same value, so
        // the staged changes may be written.
        readFingerprint = kFingerprintSeed;  // known to hold nothing
        return;
    }
    std::string error;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* reader = nullptr;
        int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        Values read;
        uint64_t fingerprint = 0;
        bool loaded = false;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(reader, 1);
            sqlite3_busy_timeout(reader, kBusyTimeoutMs);
            loaded = LoadValues(reader, read, fingerprint);
        }
        // Code and message are taken before the reader is closed. SQLite may hand out a connection
        // even when opening failed, so it is closed in either case; closing null does nothing.
        int code = reader ? sqlite3_extended_errcode(reader) : rc;
        if (!loaded) error = reader ? sqlite3_errmsg(reader) : sqlite3_errstr(rc);
        sqlite3_close_v2(reader);
        if (loaded) {
            values = std::move(read);
            readFingerprint = fingerprint;
            if (std::string(query) == "immutable=1")
                Log::Warning("PreferenceStore: " + path +
                             " was read without its write-ahead log; its latest changes may not show");
            return;
        }
        // Damage ends the attempts, since opening the same file another way would not mend it.
        if (IsDamage(code)) {
            Log::Error("PreferenceStore: " + path + " is damaged (" + error + "); it is left where it is");
            return;
        }
    }
    Log::Error("PreferenceStore: " + path + " cannot be read (" + error + ")");
}

// A damaged file goes aside (with its journal files) and a new one starts with the keys that
// could be read before the damage showed.
bool PreferenceStore::RecoverDamaged(const std::string& error, bool readAll) {
    Values salvaged;
    // Values are kept only if the table was read to its end, so that the damage showed in a later
    // check. Rows from a read that broke off are dropped.
    if (readAll) salvaged.swap(values);
    values.clear();
    // Closed before the move, or the connection would go on using the file under its new name.
    CloseDatabase();
    std::string aside = MoveAside();
    if (aside.empty()) {
        Log::Error("PreferenceStore: " + path + " is not a readable database (" + error +
                   ") and could not be moved aside");
        values = std::move(salvaged);
        readFingerprint.reset();  // never written over
        SetSaving(Saving::ReadOnly, "it is damaged and could not be moved aside");
        return false;
    }
    Log::Error("PreferenceStore: " + path + " is not a readable database (" + error + "); moved to " + aside +
               (salvaged.empty() ? ", starting empty"
                                 : ", keeping the " + std::to_string(salvaged.size()) + " keys that could be read"));
    Values fresh;
    std::string retryError;
    bool ignored = false;
    if (OpenForWriting(fresh, retryError, ignored) == Opened::Ok) {
        // Staged like ordinary changes, so if this commit fails they stay pending for the next
        // one.
        for (auto& [key, value] : salvaged) Stage(key, value);
        if (!salvaged.empty()) Commit();
        return true;
    }
    CloseDatabase();
    values = std::move(salvaged);
    readFingerprint.reset();
    SetSaving(Saving::ReadOnly, "a new file cannot be made (" + retryError + ")");
    return false;
}

// A store that could only read tries to write again, as long as the file still holds what was
// read from it: what it shows is then the file plus this run's changes.
bool PreferenceStore::TryToWriteAgain() {
    // A store kept out by another copy never gets past this line, nor does one that does not know
    // what the file held.
    if (saving != Saving::ReadOnly || !readFingerprint) return false;
    std::string why;
    if (!lockHeld && TakeLock(why) != Lock::Taken) return false;
    Values onFile;
    std::string error;
    bool readAll = false;
    // OpenForWriting replaces readFingerprint with that of the file as it is now, so the old one
    // is kept for the comparison and put back after a failure.
    const uint64_t expected = *readFingerprint;
    if (OpenForWriting(onFile, error, readAll) != Opened::Ok) {
        CloseDatabase();
        readFingerprint = expected;
        return false;
    }
    // If the prints match, the file's rows are those already in values, so onFile is not needed
    // and the staged changes can go on top. If they differ, the fingerprint is cleared and later
    // commits do not try again.
    if (*readFingerprint != expected) {
        CloseDatabase();
        readFingerprint.reset();
        SetSaving(Saving::ReadOnly, "it changed since it was read; this copy will not write over it");
        return false;
    }
    return true;
}

bool PreferenceStore::Prepare(const char* sql, sqlite3_stmt** statement) {
    // The persistent flag tells SQLite that the statement will be kept for a long time.
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

// Adds the table's rows to into and computes their fingerprint. On false into may hold part of the
// rows, so callers use it only after success. Rows are read in key order, so equal contents give
// equal fingerprints.
bool PreferenceStore::LoadValues(sqlite3* from, Values& into, uint64_t& fingerprint) const {
    fingerprint = kFingerprintSeed;
    // A database without the table holds no preferences yet (read-only files are not given one).
    sqlite3_stmt* table = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                           &table, nullptr) != SQLITE_OK)
        return false;
    const bool counted = sqlite3_step(table) == SQLITE_ROW;
    const bool hasTable = counted && sqlite3_column_int(table, 0) > 0;
    sqlite3_finalize(table);
    if (!counted) return false;
    if (!hasTable) return true;

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT key, type, value FROM prefs ORDER BY key", -1, &select, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite, so a key with a zero byte inside is kept whole.
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(select, 0)));
        int type = sqlite3_column_int(select, 1);
        // Must be asked before the value is read as bytes: that may convert it, and SQLite then no
        // longer defines its type. An integer 42 enters the fingerprint as the text "42".
        int stored = sqlite3_column_type(select, 2);
        const void* raw = sqlite3_column_blob(select, 2);
        // Rows are counted in before they are judged, so a change to a row that is ignored below
        // also changes the fingerprint.
        AddToFingerprint(fingerprint, key.data(), key.size());
        AddToFingerprint(fingerprint, &type, sizeof type);
        AddToFingerprint(fingerprint, raw ? raw : "", size_t(sqlite3_column_bytes(select, 2)));
        std::optional<Value> value;
        // The type code and the stored form must agree. Type 0 with the text "7" gives no value:
        // the key is reported and left out of memory, but its row stays in the file.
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
            into[key] = std::move(*value);
        } else {
            Log::Warning("PreferenceStore: key \"" + key + "\" in " + path + " has type " + std::to_string(type) +
                         " and a value that does not fit it; ignored");
        }
    }
    sqlite3_finalize(select);
    // Anything but SQLITE_DONE means the rows ended early through an error.
    return rc == SQLITE_DONE;
}

std::string PreferenceStore::MoveAside() {
    // Names the file after the current time in seconds. At second 1000 it is path.corrupt-1000,
    // and if that is taken, path.corrupt-1000-1, then -2 and so on. An empty result tells the
    // caller that the move failed.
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
        // A companion that cannot be moved is deleted instead.
        if (companion) fs::remove(path + suffix, companion);
    }
    return aside;
}

// Finalizes the statements first, because sqlite3_close_v2 keeps a connection alive while it has
// any. Null pointers are accepted and set again, so a second call is harmless. Values and staged
// changes are not touched.
void PreferenceStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&beginStatement, &commitStatement, &rollbackStatement, &upsertStatement,
                             &deleteStatement, &deleteAllStatement}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

// ---------------------------------------------------------------- writing

bool PreferenceStore::Flush() {
    // Inside a change the request is only remembered, so true here does not mean that anything is
    // on disk.
    if (changeDepth > 0) {
        flushHeld = true;
        return true;
    }
    return Commit();
}

void PreferenceStore::BeginChange() { ++changeDepth; }

// Commits when the outermost change ends and a Flush was asked for meanwhile. Begin, Flush, Begin,
// Flush, End, End gives one commit, at the last End. An End without a Begin does nothing.
bool PreferenceStore::EndChange() {
    if (changeDepth == 0 || --changeDepth > 0 || !flushHeld) return true;
    return Commit();
}

// Writes what is staged in one transaction, so the file holds all of it or none. With nothing
// staged it returns before touching the disk. After an earlier failure the connection is still
// open and the commit is simply tried again.
bool PreferenceStore::Commit() {
    flushHeld = false;
    if (pending.empty() && !pendingDeleteAll) return true;
    if (saving == Saving::ReadOnly && !TryToWriteAgain()) {
        ReportUnsaved();
        return false;
    }
    if (!db || saving == Saving::InUse) {
        ReportUnsaved();
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock at once, so a conflict with another writer shows before
    // any row is changed.
    if (!Step(beginStatement)) return CommitFailed("begin");
    // Comes before the single keys: DeleteAll empties pending, so whatever is there now was staged
    // after it and must survive.
    if (pendingDeleteAll && !Step(deleteAllStatement)) return CommitFailed("delete all");
    for (auto& [key, value] : pending) {
        if (value) {
            if (!WriteValue(key, *value)) return CommitFailed("write");
        } else {
            // SQLITE_STATIC means SQLite does not copy the text. The key stays in pending until
            // the step is done, and the binding is cleared right after.
            sqlite3_bind_text(deleteStatement, 1, key.data(), int(key.size()), SQLITE_STATIC);
            bool ok = Step(deleteStatement);
            sqlite3_clear_bindings(deleteStatement);
            if (!ok) return CommitFailed("delete");
        }
    }
    if (!Step(commitStatement)) return CommitFailed("commit");
    // Emptied only once the commit has succeeded; each failure above leaves the changes staged.
    pending.clear();
    pendingDeleteAll = false;
    if (saving != Saving::Works) SetSaving(Saving::Works, "");
    // Called with nothing left staged, so changes made by the callback belong to the next commit.
    if (onCommitted) onCommitted();
    return true;
}

bool PreferenceStore::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // Resetting makes the statement ready for its next use and ends its hold on the database. The
    // result is kept in rc beforehand.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Inserts the key or replaces its type and value. The variant's index is stored as the type, so
// the order of alternatives in Value must match TypeCode, or old files would be read wrongly.
bool PreferenceStore::WriteValue(const std::string& key, const Value& value) {
    sqlite3_stmt* s = upsertStatement;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, int(value.index()));
    switch (value.index()) {
        case kInt: sqlite3_bind_int64(s, 3, std::get<kInt>(value)); break;
        // A float fits exactly in a double, so it comes back unchanged. NaN is stored as NULL,
        // which LoadValues turns into NaN again.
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

// The transaction is rolled back whole; its changes stay staged for the next flush.
bool PreferenceStore::CommitFailed(const char* step) {
    // Copied before the rollback, which would replace the message.
    std::string message = sqlite3_errmsg(db);
    // Autocommit is off only inside a transaction. A failed BEGIN opens none, and on some errors,
    // such as a full disk, SQLite has already rolled back by itself.
    if (!sqlite3_get_autocommit(db)) Step(rollbackStatement);
    // Logged on the first failure only; repeated ones stay quiet until the state has changed.
    if (saving != Saving::Failing) SetSaving(Saving::Failing, std::string("the commit failed at ") + step + ": " + message);
    return false;
}

void PreferenceStore::SetSaving(Saving state, const std::string& why) {
    const Saving before = saving;
    saving = state;
    problem = why;
    // A new state may be reported once more by ReportUnsaved. Failing sets the flag again below,
    // because its own message already gives the count.
    unsavedReported = false;
    switch (state) {
        case Saving::Works:
            if (before != Saving::Works) Log::Info("PreferenceStore: saving to " + path + " works again");
            break;
        case Saving::ReadOnly:
            Log::Error("PreferenceStore: " + path + " cannot be saved to (" + why +
                       "); what it holds is read and changes stay in memory");
            break;
        case Saving::InUse:
            Log::Error("PreferenceStore: " + path + " is open in another copy of the game; this copy reads it "
                       "and will not save");
            break;
        case Saving::Failing:
            Log::Error("PreferenceStore: saving to " + path + " failed (" + why + "); " +
                       std::to_string(pending.size()) + " changes stay staged and are written when saving works again");
            unsavedReported = true;
            break;
    }
}

void PreferenceStore::ReportUnsaved() {
    // Limits the message to one per state, since each flush of a store that cannot save comes
    // through here.
    if (unsavedReported) return;
    unsavedReported = true;
    Log::Error("PreferenceStore: " + std::to_string(pending.size()) + " staged changes to " + path +
               " are not saved (" + (problem.empty() ? std::string("the file is not open") : problem) + ")");
}

// ---------------------------------------------------------------- values

void PreferenceStore::Stage(const std::string& key, Value value) {
    // A later value for the same key replaces the earlier one, so three sets before a flush write
    // one row. Readers see the new value at once through values.
    pending[key] = value;
    values[key] = std::move(value);
}

template <class T>
T PreferenceStore::Get(const std::string& key, T defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // The stored type must match exactly, with no conversion: after SetInt of 5, GetLong with
    // default 0 returns 0.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

// The setters name the alternative by its index, so the stored type does not depend on how the
// argument might convert.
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

// True whatever the type, so a getter of another type can still return its default for this key.
bool PreferenceStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    // An empty entry stands for a delete at the next commit. For a key that is not in the file the
    // statement removes no row and still succeeds.
    pending[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    values.clear();
    // Earlier staged changes are pointless once the table is emptied. DeleteAll followed by
    // SetInt("a", 1) commits as an empty table and then the one row for a.
    pending.clear();
    pendingDeleteAll = true;
}

}  // namespace engine
