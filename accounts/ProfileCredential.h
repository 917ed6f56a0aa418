#pragma once
// The token a desktop stand-in provider hands out for its player (the social network's access
// token, the game services' server auth code): the profile's stable id and display name as
// hexadecimal text. It proves nothing beyond this machine: the embedded cloud and the tests'
// identity server accept it, a real identity provider would not.
#include <optional>
#include <string>

class ProfileCredential {
public:
    struct Player {
        std::string id;    // 1 to 64 of A-Z a-z 0-9 _ -
        std::string name;  // 1 to 40 bytes, no control characters
    };

    static bool IsValidId(const std::string& id);
    static bool IsValidName(const std::string& name);

    static std::string Encode(const Player& player);
    // None when the token is not one of ours or names an invalid id or name.
    static std::optional<Player> Decode(const std::string& token);
};
