#pragma once
// The fuller wrapper of the social network that the social-login test screen drives: login with
// read and then publish permissions, log-out, graph requests for the player, the app's scores and
// profile pictures, link sharing and app invitations. Initialises the network when woken, unless
// another wrapper did; while the network hides the game, the game's clock stands still. Every
// callback runs on the main thread, once; a reply that cannot be read gives the default (an
// empty list, an empty user, no picture) with an error line.
#include <string>

#include "accounts/IFacebookManager.h"
#include "accounts/ISocialNetworkPlatform.h"
#include "engine/core/Component.h"

class FacebookManager : public engine::Component, public IFacebookManager {
public:
    void Login(const std::vector<std::string>& readPermissionList,
               const std::vector<std::string>& publishPermissionList, Done callback) override;
    void LogOut() override;
    void RetrieveScores(std::function<void(std::vector<FBScoreEntity>)> callback) override;
    void RetrieveUserEntity(std::function<void(FBUserEntity)> callback) override;
    void RetrieveProfilePicture(const std::string& userID, const std::string& type, int height, int width,
                                std::function<void(engine::Sprite)> callback) override;
    void ShareLink(const std::string& link, const std::string& linkName, Done callback) override;
    void Invite(const std::string& message, const std::string& title, Done callback) override;

    // The graph request of a profile picture, its parts escaped.
    static std::string PictureQuery(const std::string& userID, const std::string& type, int height, int width);

    void Awake() override;

private:
    static void OnHideUnity(bool isGameShown);
};
