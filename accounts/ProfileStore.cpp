/*
 * Keeps player profiles of two kinds in one SQLite table, on a connection the caller owns and must
 * keep open longer than the store. Each query filters by kind, so the same id may stand once under
 * each, and names may repeat.
 */
#include "accounts/ProfileStore.h"

#include <chrono>

#include "accounts/ProfileCredential.h"
#include "engine/util/Guid.h"

ProfileStore::ProfileStore(SqliteConnection& connection) : connection(connection) {
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS desktop_profiles(kind TEXT NOT NULL, id TEXT NOT NULL, name TEXT NOT NULL,"
        " created INTEGER NOT NULL, PRIMARY KEY(kind, id)) WITHOUT ROWID");
}

// These words are stored in the rows; changing one would hide the profiles already saved under it.
const char* ProfileStore::KindName(Kind kind) { return kind == Kind::GameServices ? "gameservices" : "socialnetwork"; }

std::vector<ProfileStore::Profile> ProfileStore::List(Kind kind) {
    // Oldest first; the id settles the order of profiles created in the same microsecond.
    SqliteConnection::Statement select(connection,
                                       "SELECT id, name FROM desktop_profiles WHERE kind = ? ORDER BY created, id");
    select.Bind(1, std::string(KindName(kind)));
    std::vector<Profile> profiles;
    while (select.Step()) profiles.push_back({kind, select.Text(0), select.Text(1)});
    return profiles;
}

ProfileStore::Profile ProfileStore::Create(Kind kind, const std::string& name) {
    if (!ProfileCredential::IsValidName(name)) throw SqliteConnection::Error("not a valid profile name");
    // A provider-like player id: a letter for the provider, then 20 hexadecimal digits.
    std::string id = kind == Kind::GameServices ? "g" : "f";
    // Skips the hyphens and stops at 21 characters, letter included, well within the 64 that
    // IsValidId allows.
    for (char c : engine::Guid::NewGuidText())
        if (c != '-' && id.size() < 21) id += c;
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    SqliteConnection::Statement insert(connection,
                                       "INSERT INTO desktop_profiles(kind, id, name, created) VALUES(?, ?, ?, ?)");
    insert.Bind(1, std::string(KindName(kind))).Bind(2, id).Bind(3, name).Bind(4, static_cast<int64_t>(now)).Run();
    return {kind, id, name};
}

// When there is no such profile, found keeps its earlier contents.
bool ProfileStore::Find(Kind kind, const std::string& id, Profile& found) {
    SqliteConnection::Statement select(connection, "SELECT name FROM desktop_profiles WHERE kind = ? AND id = ?");
    select.Bind(1, std::string(KindName(kind))).Bind(2, id);
    if (!select.Step()) return false;
    found = {kind, id, select.Text(0)};
    return true;
}
