#pragma once
// The game's wrapper of the social network: initialises it when woken, logs the player in with
// the read permissions the cloud sign-in and the friends list need, and tells whether a player
// is logged in and under which id. No part of an access token is ever logged.
#include <functional>
#include <string>

#include "accounts/ISocialNetworkPlatform.h"
#include "engine/core/Component.h"

class VelmoraFacebook : public engine::Component {
public:
    static constexpr const char* LOG_PREFIX = "VelmoraFacebook: ";

    bool HasLoggedIn() const { return ISocialNetworkPlatform::Current().IsLoggedIn(); }
    // The logged-in player's id; "" when nobody is logged in.
    std::string GetFacebookid() const;
    // "public_profile", "email", "user_friends"; onResult gets the result whatever it is.
    void Login(std::function<void(const SocialLoginResult&)> onResult);
    void SignOut();
    // The app's client token when logged in, else "".
    std::string GetUserToken() const;

    void Awake() override;

private:
    void OnInitComplete();
};
