#include "accounts/IGameServicesPlatform.h"

#include "engine/core/MainThreadQueue.h"

namespace {

class NoGameServices : public IGameServicesPlatform {
public:
    void Activate() override {}
    bool HasLocalUser() const override { return false; }
    bool IsAuthenticated() const override { return false; }
    GameServicesProfile LocalUser() const override { return {}; }
    void Authenticate(std::function<void(bool)> done) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done(false);
        });
    }
    void RequestServerSideAccess(bool, std::function<void(std::string)> done) override {
        engine::MainThreadQueue::Post([done] {
            // An empty code is the refusal here, as this callback has no success flag.
            if (done) done("");
        });
    }
    void LoadFriends(std::function<void(bool, std::vector<GameServicesProfile>)> done) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done(false, {});
        });
    }
};

std::shared_ptr<IGameServicesPlatform>& Installed() {
    static std::shared_ptr<IGameServicesPlatform> installed;
    return installed;
}

}  // namespace

IGameServicesPlatform& IGameServicesPlatform::Current() {
    static NoGameServices none;
    return Installed() ? *Installed() : none;
}

void IGameServicesPlatform::Set(std::shared_ptr<IGameServicesPlatform> platform) { Installed() = std::move(platform); }
