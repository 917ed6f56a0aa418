/*
 * Keeps accounts and the provider identities linked to them in two SQLite tables. An identity
 * leads to one account, and an account holds at most one identity of each provider; Link checks
 * both rules before it inserts. SignIn finds the account of an identity or creates one and links
 * it, while Lookup gathers the rows into a user, from which AuthOf builds the JSON description of
 * the signed-in player.
 */
#include "accounts/IdentityStore.h"

#include <chrono>

#include "engine/util/Guid.h"

namespace {

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Runs at every opening and leaves existing tables as they are. The primary key on provider and
// provider_uid stops an identity from belonging to two accounts; the index serves the searches by
// uid.
IdentityStore::IdentityStore(SqliteConnection& connection) : connection(connection) {
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS cloud_accounts(uid TEXT PRIMARY KEY, created INTEGER NOT NULL) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS cloud_identities(provider TEXT NOT NULL, provider_uid TEXT NOT NULL,"
        " uid TEXT NOT NULL, display_name TEXT NOT NULL, PRIMARY KEY(provider, provider_uid)) WITHOUT ROWID;"
        "CREATE INDEX IF NOT EXISTS cloud_identities_by_uid ON cloud_identities(uid);");
}

// 32 hexadecimal digits: a valid database key that no one can guess from another.
std::string IdentityStore::NewUid() {
    std::string uid;
    for (char c : engine::Guid::NewGuidText())
        if (c != '-') uid += c;
    SqliteConnection::Statement insert(connection, "INSERT INTO cloud_accounts(uid, created) VALUES(?, ?)");
    // The account row must exist before the uid is used, because Link and Lookup refuse a uid
    // without one.
    insert.Bind(1, uid).Bind(2, NowSeconds()).Run();
    return uid;
}

std::string IdentityStore::CreateAnonymous() { return NewUid(); }

std::string IdentityStore::SignIn(const Identity& identity) {
    SqliteConnection::Statement find(connection, "SELECT uid FROM cloud_identities WHERE provider = ? AND provider_uid = ?");
    find.Bind(1, identity.provider).Bind(2, identity.providerUid);
    if (find.Step()) {
        std::string uid = find.Text(0);
        // A known identity keeps its account, but the stored name follows the one the provider
        // gives now.
        SqliteConnection::Statement rename(
            connection, "UPDATE cloud_identities SET display_name = ? WHERE provider = ? AND provider_uid = ?");
        rename.Bind(1, identity.displayName).Bind(2, identity.provider).Bind(3, identity.providerUid).Run();
        return uid;
    }
    std::string uid = NewUid();
    // The result needs no test: the account was just created without identities, and the search
    // above found no owner.
    Link(uid, identity);
    return uid;
}

// The checks run from the account to the identity to the provider. If account A holds
// "facebook.com" player 1, linking player 1 to A again gives AlreadyLinked, linking player 1 to B
// gives CredentialInUse, and linking player 2 to A gives ProviderInUse. None of these changes a
// row, so the stored name stays too.
IdentityStore::LinkResult IdentityStore::Link(const std::string& uid, const Identity& identity) {
    SqliteConnection::Statement account(connection, "SELECT 1 FROM cloud_accounts WHERE uid = ?");
    account.Bind(1, uid);
    if (!account.Step()) return LinkResult::NoSuchUser;
    SqliteConnection::Statement owner(connection, "SELECT uid FROM cloud_identities WHERE provider = ? AND provider_uid = ?");
    owner.Bind(1, identity.provider).Bind(2, identity.providerUid);
    if (owner.Step()) return owner.Text(0) == uid ? LinkResult::AlreadyLinked : LinkResult::CredentialInUse;
    SqliteConnection::Statement sameProvider(connection, "SELECT 1 FROM cloud_identities WHERE uid = ? AND provider = ?");
    sameProvider.Bind(1, uid).Bind(2, identity.provider);
    if (sameProvider.Step()) return LinkResult::ProviderInUse;
    SqliteConnection::Statement insert(
        connection, "INSERT INTO cloud_identities(provider, provider_uid, uid, display_name) VALUES(?, ?, ?, ?)");
    insert.Bind(1, identity.provider).Bind(2, identity.providerUid).Bind(3, uid).Bind(4, identity.displayName).Run();
    return LinkResult::Linked;
}

bool IdentityStore::Unlink(const std::string& uid, const std::string& provider) {
    SqliteConnection::Statement find(connection, "SELECT 1 FROM cloud_identities WHERE uid = ? AND provider = ?");
    find.Bind(1, uid).Bind(2, provider);
    // Searched first, so the caller can tell a removed link from one that was not there. The
    // account row remains either way, and without identities it reads as anonymous.
    if (!find.Step()) return false;
    SqliteConnection::Statement remove(connection, "DELETE FROM cloud_identities WHERE uid = ? AND provider = ?");
    remove.Bind(1, uid).Bind(2, provider).Run();
    return true;
}

std::optional<FirebaseUser> IdentityStore::Lookup(const std::string& uid) {
    SqliteConnection::Statement account(connection, "SELECT 1 FROM cloud_accounts WHERE uid = ?");
    account.Bind(1, uid);
    if (!account.Step()) return std::nullopt;
    FirebaseUser user(uid);
    SqliteConnection::Statement identities(
        connection, "SELECT provider, provider_uid, display_name FROM cloud_identities WHERE uid = ? ORDER BY provider");
    identities.Bind(1, uid);
    while (identities.Step()) {
        UserInfo info{identities.Text(0), identities.Text(1), identities.Text(2)};
        // The first name that is not empty wins, in provider order: with "" from "facebook.com"
        // and "Ann" from "playgames.google.com" the user is called "Ann".
        if (user.DisplayName.empty()) user.DisplayName = info.DisplayName;
        user.ProviderData.push_back(std::move(info));
    }
    user.IsAnonymous = user.ProviderData.empty();
    return user;
}

// An unknown uid gives a null JSON value. Each provider maps to an array with one id, as Link
// allows no second identity of the same provider.
IdentityStore::Json IdentityStore::AuthOf(const std::string& uid, const std::string& signInProvider) {
    std::optional<FirebaseUser> user = Lookup(uid);
    if (!user) return Json();
    Json identities = Json::object();
    for (const UserInfo& info : user->ProviderData) identities[info.ProviderId] = Json::array({info.UserId});
    // The provider named by the caller wins. Without one, an anonymous user must be ruled out
    // before front() is called, since the list is then empty; otherwise the first provider in
    // alphabetical order is taken.
    const std::string provider =
        !signInProvider.empty() ? signInProvider : user->IsAnonymous ? "anonymous" : user->ProviderData.front().ProviderId;
    Json token = {{"sub", uid}, {"name", user->DisplayName},
                  {"firebase", {{"identities", identities}, {"sign_in_provider", provider}}}};
    return Json{{"uid", uid}, {"provider", provider}, {"token", token}};
}
