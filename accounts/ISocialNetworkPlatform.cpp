#include "accounts/ISocialNetworkPlatform.h"

#include "engine/core/MainThreadQueue.h"

namespace {

class NoSocialNetwork : public ISocialNetworkPlatform {
public:
    bool IsInitialized() const override { return false; }
    // Completion is reported although IsInitialized stays false, so a caller must test that flag
    // in its handler instead of taking the call as success. The show-and-hide handler is dropped.
    void Init(std::function<void()> done, std::function<void(bool)>) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done();
        });
    }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    std::string AccessTokenUserId() const override { return ""; }
    std::string AccessToken() const override { return ""; }
    std::string ClientToken() const override { return ""; }
    std::string AppId() const override { return ""; }
    void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(const SocialLoginResult&)> done) override {
        Refuse(done);
    }
    void LogInWithPublishPermissions(const std::vector<std::string>&,
                                     std::function<void(const SocialLoginResult&)> done) override {
        Refuse(done);
    }
    void LogOut() override {}
    void GraphGet(const std::string&, std::function<void(const SocialGraphResult&)> done) override { Refuse(done); }
    void FeedShare(const std::string&, const std::string&, std::function<void(const SocialGraphResult&)> done) override {
        Refuse(done);
    }
    void AppRequest(const std::string&, const std::string&, std::function<void(const SocialGraphResult&)> done) override {
        Refuse(done);
    }

private:
    // Result is deduced from the callback, so one body serves login and graph answers; both types
    // have an error text. The cancelled flag stays false, which keeps a refusal distinct from a
    // player's cancellation.
    template <class Result>
    static void Refuse(std::function<void(const Result&)> done) {
        engine::MainThreadQueue::Post([done] {
            Result result;
            result.error = "the social network is not available here";
            if (done) done(result);
        });
    }
};

std::shared_ptr<ISocialNetworkPlatform>& Installed() {
    static std::shared_ptr<ISocialNetworkPlatform> installed;
    return installed;
}

}  // namespace

// The reference does not own the platform, so it should not be kept across a call to Set.
ISocialNetworkPlatform& ISocialNetworkPlatform::Current() {
    static NoSocialNetwork none;
    return Installed() ? *Installed() : none;
}

void ISocialNetworkPlatform::Set(std::shared_ptr<ISocialNetworkPlatform> platform) { Installed() = std::move(platform); }
