#pragma once
// A signed-in cloud user as the authentication service hands it out: the cloud user id, the
// display name, and one entry per sign-in provider linked to the account.
#include <string>
#include <vector>

// One sign-in provider linked to a cloud user ("facebook.com", "playgames.google.com").
struct UserInfo {
    std::string ProviderId;
    std::string UserId;  // the provider's own id of the player
    std::string DisplayName;

    bool operator==(const UserInfo&) const = default;
};

class FirebaseUser {
public:
    std::string UserId;
    std::string DisplayName;
    bool IsAnonymous = false;
    std::vector<UserInfo> ProviderData;

    FirebaseUser() = default;
    explicit FirebaseUser(std::string userId) : UserId(std::move(userId)) {}

    // The provider's entry, or none.
    const UserInfo* Provider(const std::string& providerId) const {
        for (const UserInfo& info : ProviderData)
            if (info.ProviderId == providerId) return &info;
        return nullptr;
    }
};
