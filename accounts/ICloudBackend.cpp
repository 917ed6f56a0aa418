/*
 * Holds the installed backend and supplies a stand-by one while none is set. The stand-by has no
 * user and refuses requests by posting the failure to the main thread queue, so callers get their
 * answer after their own call, as with a slow network, and need no special case. Shared picks
 * between the two at each call, so a newly set backend serves the next caller.
 */
#include "accounts/ICloudBackend.h"

#include "engine/core/MainThreadQueue.h"

namespace {

constexpr const char* kNone = "no cloud is installed";

class UnavailableAuth : public IFirebaseAuth {
public:
    std::shared_ptr<FirebaseUser> CurrentUser() const override { return nullptr; }
    void SignInWithCredential(const Credential&, AuthDone done) override { FailLater(done, kNone); }
    void LinkWithCredential(const Credential&, AuthDone done) override { FailLater(done, kNone); }
    void Unlink(const std::string&, AuthDone done) override { FailLater(done, kNone); }
    void SignInAnonymously(AuthDone done) override { FailLater(done, kNone); }
    void SignOut() override {}
    // Has its own post because the token callback takes a task and a text, which FailLater cannot
    // deliver.
    void GetIdToken(bool, TokenDone done) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done(ServiceTask::Failed(kNone), "");
        });
    }
};

class UnavailableDatabase : public ICloudDatabase {
public:
    void Get(const CloudPath&, ReadDone done) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done(Read{CloudReadOutcome::Failed, {}, kNone, 0});
        });
    }
    void Set(const CloudPath&, Json, WriteDone done) override { Refuse(done); }
    void SetRawJson(const CloudPath&, std::string, WriteDone done) override { Refuse(done); }
    void Update(const CloudPath&, std::vector<std::pair<CloudPath, Json>>, WriteDone done) override { Refuse(done); }
    // Answers false, so a caller never takes a node as claimed without a database.
    void Claim(const CloudPath&, std::function<void(bool)> done) override {
        engine::MainThreadQueue::Post([done] {
            if (done) done(false);
        });
    }

private:
    static void Refuse(const WriteDone& done) {
        engine::MainThreadQueue::Post([done] {
            if (done) done(Written{false, kNone});
        });
    }
};

class UnavailableBackend : public ICloudBackend {
public:
    IFirebaseAuth& Auth() override { return auth; }
    std::shared_ptr<ICloudDatabase> Database(const FirebaseUser&) override { return std::make_shared<UnavailableDatabase>(); }

private:
    UnavailableAuth auth;
};

// A local static is built on first use, so Set also works during the start-up of other files'
// statics.
std::shared_ptr<ICloudBackend>& Installed() {
    static std::shared_ptr<ICloudBackend> installed;
    return installed;
}

}  // namespace

// The lambda copies all three arguments, since the references may be gone when the queue runs it.
// The result stays null, as for any task that did not succeed.
void IFirebaseAuth::FailLater(const AuthDone& done, const std::string& why, const std::string& authError) {
    engine::MainThreadQueue::Post([done, why, authError] {
        if (done) done(AuthAnswer{ServiceTask::Failed(why), authError, nullptr});
    });
}

// The returned pointer shares ownership: a holder keeps its backend alive after Set has replaced
// it.
std::shared_ptr<ICloudBackend> ICloudBackend::Shared() {
    static const std::shared_ptr<ICloudBackend> fallback = std::make_shared<UnavailableBackend>();
    return Installed() ? Installed() : fallback;
}

void ICloudBackend::Set(std::shared_ptr<ICloudBackend> backend) { Installed() = std::move(backend); }
