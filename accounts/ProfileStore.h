#pragma once
// The desktop stand-in players of the social network and the game services: local profiles
// with a stable id and a display name, one list per provider, kept in an accounts file. On
// the embedded cloud they share its file, so every profile of this machine's store is there.
// The caller holds the connection (SqliteConnection::Error on failure).
#include <string>
#include <vector>

#include "accounts/SqliteConnection.h"

class ProfileStore {
public:
    enum class Kind { SocialNetwork, GameServices };

    struct Profile {
        Kind kind = Kind::SocialNetwork;
        std::string id;
        std::string name;

        bool operator==(const Profile&) const = default;
    };

    explicit ProfileStore(SqliteConnection& connection);  // creates the table when absent

    // In the order they were made.
    std::vector<Profile> List(Kind kind);
    // A new profile with a fresh id; the name must be valid (ProfileCredential::IsValidName).
    Profile Create(Kind kind, const std::string& name);
    bool Find(Kind kind, const std::string& id, Profile& found);

    static const char* KindName(Kind kind);

private:
    SqliteConnection& connection;
};
