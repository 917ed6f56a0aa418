#pragma once
// The operations of the fuller social-network wrapper that the social-login test screen drives:
// login with read and publish permissions, log-out, the player, the app's scores, profile
// pictures, link sharing and app invitations. The wrapper component implements it; every
// callback runs on the main thread, once.
#include <functional>
#include <string>
#include <vector>

#include "accounts/FBScoreEntity.h"
#include "accounts/FBUserEntity.h"
#include "engine/ui/Sprite.h"

class IFacebookManager {
public:
    static constexpr const char* TYPE_SMALL = "small";
    static constexpr const char* TYPE_NORMAL = "normal";
    static constexpr const char* TYPE_ALBUM = "album";
    static constexpr const char* TYPE_LARGE = "large";
    static constexpr const char* TYPE_SQUARE = "square";

    using Done = std::function<void(bool)>;

    virtual ~IFacebookManager() = default;

    // false when either login carried an error; else whether the player is logged in.
    virtual void Login(const std::vector<std::string>& readPermissionList,
                       const std::vector<std::string>& publishPermissionList, Done callback) = 0;
    virtual void LogOut() = 0;
    virtual void RetrieveScores(std::function<void(std::vector<FBScoreEntity>)> callback) = 0;
    virtual void RetrieveUserEntity(std::function<void(FBUserEntity)> callback) = 0;
    // The graph request "{0}/picture?type={1}&height={2}&width={3}" with the four arguments.
    virtual void RetrieveProfilePicture(const std::string& userID, const std::string& type, int height, int width,
                                        std::function<void(engine::Sprite)> callback) = 0;
    virtual void ShareLink(const std::string& link, const std::string& linkName, Done callback) = 0;
    virtual void Invite(const std::string& message, const std::string& title, Done callback) = 0;
};
