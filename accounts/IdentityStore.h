#pragma once
// The cloud's accounts and the sign-in identities linked to them, in an SQLite file: the
// embedded authentication keeps them beside the embedded database, and the tests' identity
// server keeps its own. An account has a cloud user id and at most one identity per provider;
// an identity belongs to one account. The caller holds the connection (SqliteConnection::Error
// on failure).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts/SqliteConnection.h"
#include "data/FirebaseUser.h"

class IdentityStore {
public:
    using Json = nlohmann::ordered_json;

    // A provider's player: "facebook.com" and the player's id there, with a display name.
    struct Identity {
        std::string provider;
        std::string providerUid;
        std::string displayName;
    };

    enum class LinkResult { Linked, AlreadyLinked, CredentialInUse, ProviderInUse, NoSuchUser };

    explicit IdentityStore(SqliteConnection& connection);  // creates the tables when absent

    // A new account with no identity; its new cloud user id.
    std::string CreateAnonymous();
    // The account that owns the identity, or a new one made for it.
    std::string SignIn(const Identity& identity);
    // Adds the identity to the account; refused when another account owns it or the account
    // already has another identity of that provider.
    LinkResult Link(const std::string& uid, const Identity& identity);
    // False when the account had no identity of that provider.
    bool Unlink(const std::string& uid, const std::string& provider);

    // The account as a signed-in user; none when there is no such account.
    std::optional<FirebaseUser> Lookup(const std::string& uid);
    // What the database's rules see of the account as "auth" ({"uid", "provider", "token": {...,
    // "firebase": {"identities": {provider: [id]}, "sign_in_provider"}}}); null without the account.
    Json AuthOf(const std::string& uid, const std::string& signInProvider = "");

private:
    std::string NewUid();

    SqliteConnection& connection;
};
