#pragma once
// The social network's SDK as the game's wrappers use it: initialisation (with the handler told
// when the network's own screens hide the game and show it again), the logged-in flag, the
// current access token's user id and text, login with read and with publish permissions,
// log-out, the app's id and client token, graph GET requests, a feed share of a link and an app
// request. Answers come on the main thread. Until a platform is installed the SDK never
// initialises and nobody logs in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

struct SocialLoginResult {
    std::string error;      // empty unless the login failed
    bool cancelled = false;
    std::string rawResult;  // the reply, without the access token
};

struct SocialGraphResult {
    std::string error;  // empty unless the request failed
    bool cancelled = false;
    std::string rawResult;  // the reply's JSON text
    engine::Sprite texture;  // the picture of a picture request
};

class ISocialNetworkPlatform {
public:
    virtual ~ISocialNetworkPlatform() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string AccessTokenUserId() const = 0;
    virtual std::string AccessToken() const = 0;
    virtual std::string ClientToken() const = 0;
    virtual std::string AppId() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> done) = 0;
    virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                             std::function<void(const SocialLoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    // query: "/me", "/me/friends", "/{app id}/scores", "{user id}/picture?type=...&height=...&width=...".
    virtual void GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> done) = 0;
    // The link under its name, with no recipient, caption, description or picture.
    virtual void FeedShare(const std::string& link, const std::string& linkName,
                           std::function<void(const SocialGraphResult&)> done) = 0;
    // An invitation to the app with no recipients, filters, exclusions, limit or data; the reply
    // names the request ("request").
    virtual void AppRequest(const std::string& message, const std::string& title,
                            std::function<void(const SocialGraphResult&)> done) = 0;

    static ISocialNetworkPlatform& Current();
    static void Set(std::shared_ptr<ISocialNetworkPlatform> platform);  // none: never initialised
};
