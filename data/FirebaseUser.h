#pragma once
// A signed-in cloud user as the authentication service hands it out.
#include <string>

class FirebaseUser {
public:
    std::string UserId;

    FirebaseUser() = default;
    explicit FirebaseUser(std::string userId) : UserId(std::move(userId)) {}
};
