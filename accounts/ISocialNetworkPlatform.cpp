#include "accounts/ISocialNetworkPlatform.h"

#include "engine/core/MainThreadQueue.h"

namespace {

class NoSocialNetwork : public ISocialNetworkPlatform {
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> done) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done();
        });
    }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    std::string AccessTokenUserId() const override { return ""; }
    std::string AccessToken() const override { return ""; }
    std::string ClientToken() const override { return ""; }
    void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(const SocialLoginResult&)> done) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done(SocialLoginResult{"the social network is not available here", false, ""});
        });
    }
    void LogOut() override {}
};

std::shared_ptr<ISocialNetworkPlatform>& Installed() {
    static std::shared_ptr<ISocialNetworkPlatform> installed;
    return installed;
}

}  // namespace

ISocialNetworkPlatform& ISocialNetworkPlatform::Current() {
    static NoSocialNetwork none;
    return Installed() ? *Installed() : none;
}

void ISocialNetworkPlatform::Set(std::shared_ptr<ISocialNetworkPlatform> platform) { Installed() = std::move(platform); }
