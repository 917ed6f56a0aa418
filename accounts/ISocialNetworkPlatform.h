#pragma once
// The social network's SDK as the game's wrapper uses it: initialisation, the logged-in flag,
// the current access token's user id and text, login with read permissions, log-out and the
// app's client token. Answers come on the main thread. Until a platform is installed the SDK
// never initialises and nobody logs in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SocialLoginResult {
    std::string error;      // empty unless the login failed
    bool cancelled = false;
    std::string rawResult;  // the reply, without the access token
};

class ISocialNetworkPlatform {
public:
    virtual ~ISocialNetworkPlatform() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::string AccessTokenUserId() const = 0;
    virtual std::string AccessToken() const = 0;
    virtual std::string ClientToken() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> done) = 0;
    virtual void LogOut() = 0;

    static ISocialNetworkPlatform& Current();
    static void Set(std::shared_ptr<ISocialNetworkPlatform> platform);  // none: never initialised
};
