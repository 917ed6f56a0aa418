#pragma once
// The credentials of the two sign-in providers the game uses, as the cloud SDK builds them:
// a social-network access token, an OS game-services server auth code. An empty token is not a
// credential (std::invalid_argument).
#include <stdexcept>
#include <string>

#include "accounts/IFirebaseAuth.h"

class FacebookAuthProvider {
public:
    static constexpr const char* ProviderId = "facebook.com";
    static Credential GetCredential(const std::string& accessToken) {
        if (accessToken.empty()) throw std::invalid_argument("the access token is empty");
        return {ProviderId, accessToken};
    }
};

class PlayGamesAuthProvider {
public:
    static constexpr const char* ProviderId = "playgames.google.com";
    static Credential GetCredential(const std::string& serverAuthCode) {
        if (serverAuthCode.empty()) throw std::invalid_argument("the server auth code is empty");
        return {ProviderId, serverAuthCode};
    }
};
