#pragma once
// The player's key-value store on SQLite in the player's data folder.
// Setters stage values in memory; Flush writes them in one committed transaction that survives
// a power cut. Reads see staged values. A key holds one typed value; reading it as another type
// gives the default.
// A change of several keys is held together: flushes inside it wait, and the end of the
// outermost change commits all of it at once, so a crash leaves all of it or none.
//   { PreferenceStore::Change levelUp(store); store.SetInt("Level", 3); store.Flush();
//     store.SetInt("Coin", 700); store.Flush(); }   // one commit, here
// One process writes a file; a second one reads it and never writes (Saving::InUse). A file
// that cannot be written is read and left alone; only a damaged one is moved aside.
#include <cstdint>
#include <functional>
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
    // Whether staged changes reach the file.
    enum class Saving {
        Works,
        ReadOnly,  // the file or folder cannot be written (rights, read-only, full, locked)
        InUse,     // another copy of the game has the file open; this one never writes
        Failing,   // a commit failed; the changes stay staged and every flush tries again
    };

    // The store of the running game, opened at DefaultPath() on first use.
    static PreferenceStore& Instance();
    // Reopens the shared store at another file (tests); flushes the old one first.
    static void OpenShared(const std::string& path);
    // Flushes and closes the shared store (tests, between cases); Instance() opens it again.
    static void CloseShared();
    // $XDG_DATA_HOME (or ~/.local/share) + "/BrisolaKitchen/preferences.sqlite".
    static std::string DefaultPath();

    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();  // commits what is staged, also inside a change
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
    // Writes staged changes in one transaction. False (and logged once per fault) when they
    // could not be written; they stay staged. Inside a change it only marks them for its end.
    bool Flush();

    // A change of several keys (nestable); EndChange commits when the outermost one ends and a
    // flush was asked inside it, and returns whether that commit worked.
    void BeginChange();
    bool EndChange();
    class Change {
    public:
        explicit Change(PreferenceStore& store) : store(store) { store.BeginChange(); }
        ~Change() { store.EndChange(); }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        PreferenceStore& store;
    };

    Saving SavingState() const { return saving; }
    // Why staged changes do not reach the file; empty while saving works.
    const std::string& SavingProblem() const { return problem; }
    // Called after every commit (tests and tools watch the file with it).
    void SetCommitListener(std::function<void()> listener) { onCommitted = std::move(listener); }

    const std::string& Path() const { return path; }

private:
    using Value = std::variant<int, float, std::string, bool, int64_t>;
    using Values = std::map<std::string, Value>;
    enum class Opened { Ok, Damaged, CannotWrite };
    enum class Lock { Taken, InUse, Unavailable };

    // Opening.
    Lock TakeLock(std::string& why);
    void ReleaseLock();
    Opened OpenForWriting(Values& read, std::string& error, bool& readAll);
    void OpenForReading();
    bool RecoverDamaged(const std::string& error, bool readAll);
    bool TryToWriteAgain();
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    bool LoadValues(sqlite3* from, Values& into, uint64_t& fingerprint) const;
    std::string MoveAside();
    void CloseDatabase();

    // Writing.
    bool Commit();
    bool Step(sqlite3_stmt* statement);
    bool WriteValue(const std::string& key, const Value& value);
    bool CommitFailed(const char* step);
    void SetSaving(Saving state, const std::string& why);
    void ReportUnsaved();

    template <class T>
    T Get(const std::string& key, T defaultValue) const;
    void Stage(const std::string& key, Value value);

    std::string path;
    sqlite3* db = nullptr;
    Values values;                                       // what reads see
    std::map<std::string, std::optional<Value>> pending;  // staged; nullopt = delete
    bool pendingDeleteAll = false;

    int changeDepth = 0;
    bool flushHeld = false;

    Saving saving = Saving::Works;
    std::string problem;
    bool unsavedReported = false;
    bool lockHeld = false;
    std::string lockKey;
    // The rows as read at opening, to tell whether the file changed before writing to it again.
    std::optional<uint64_t> readFingerprint;
    std::function<void()> onCommitted;

    // Cached statements of a flush.
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

}  // namespace engine
