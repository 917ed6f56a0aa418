// The authentication service over the embedded cloud: one instance for the run, initialised
// once the dependency check answers Available, the sign-ins (a credential met while someone is
// signed in is linked), signing out, and its log lines.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "accounts/ProfileCredential.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/fixtures/CloudWorld.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/LogCapture.h"
#include "services/IDependencyCheckService.h"
#include "services/VelmoraFirebaseDependencyChecker.h"
#include "services/fixtures/ScriptedServices.h"
#include "support/TempFolder.h"

namespace {

// Drives the real authentication component against a cloud held in the process, with a scripted
// answer in place of a real dependency check. A test starts the service, lets the answer arrive,
// then passes sign-in calls through Await, which turns a callback into a returned user or null.
// The service and the dependency checker keep static state, so SetUp and TearDown both reset it,
// and the test that spans two runs of the game also resets the service by hand. Outcomes are read
// from the user and from captured log lines, many of which start with this prefix.
constexpr const char* kPrefix = "VelmoraFirebaseAuthentication - ";

class VelmoraFirebaseAuthenticationTest : public RuntimeFixture {
protected:
    // The statics are reset and the dependency check and cloud backend put in place before a
    // component that may ask for them is created. The device name matters: asking the same world
    // for "desktop" again later stands for the same machine.
    void SetUp() override {
        RuntimeFixture::SetUp();
        VelmoraFirebaseAuthentication::ResetState();
        VelmoraFirebaseDependencyChecker::ResetState();
        IDependencyCheckService::Set(dependencies);
        world = CloudWorld::Make(CloudWorld::Kind::Embedded, folder.Path());
        ICloudBackend::Set(world->NewDevice("desktop"));
        engine::GameObject* checker = engine::GameObject::Create("FirebaseDependencyChecker");
        checker->tag = "FirebaseDependencyChecker";
        checker->AddComponent<VelmoraFirebaseDependencyChecker>();
        engine::SceneManager::RegisterScene("AuthNext", [](engine::Scene&) {});
    }
    // The runtime goes down first, while the services its objects may still call are set. The
    // world is released last, after the backend that came from it is no longer installed.
    void TearDown() override {
        RuntimeFixture::TearDown();
        VelmoraFirebaseAuthentication::ResetState();
        VelmoraFirebaseDependencyChecker::ResetState();
        IDependencyCheckService::Set(nullptr);
        ICloudBackend::Set(nullptr);
        world.reset();
    }

    // One frame lets the component start, but if the dependency check has not answered yet, the
    // service is still uninitialised when this returns.
    VelmoraFirebaseAuthentication* StartService() {
        auto* service = engine::GameObject::Create("Auth")->AddComponent<VelmoraFirebaseAuthentication>();
        Frame();
        return service;
    }
    // The answer is given only after the service is running, so this takes the path where the
    // service waits for it; the extra frame lets it act on the answer.
    VelmoraFirebaseAuthentication* StartAvailable() {
        auto* service = StartService();
        dependencies->Answer(DependencyStatus::Available);
        Frame();
        EXPECT_TRUE(VelmoraFirebaseAuthentication::HasInitialized());
        return service;
    }

    // Waits for the callback; its result's user, or none.
    template <class Start>
    std::shared_ptr<FirebaseUser> Await(Start start) {
        bool answered = false;
        int calls = 0;
        std::shared_ptr<AuthResult> result;
        start([&](std::shared_ptr<AuthResult> r) {
            answered = true;
            ++calls;
            result = r;
        });
        EXPECT_TRUE(CloudWorld::WaitFor([&] { return answered; }));
        // The answer has already come, so these two frames are there to let a wrong second call
        // show up in the count.
        Frames(2);
        EXPECT_EQ(calls, 1) << "the callback runs exactly once";
        // Null covers both a missing result and a result without a user, so the tests treat either
        // as a failed sign-in.
        return result ? result->User : nullptr;
    }
    static std::string Token(const std::string& id, const std::string& name) { return ProfileCredential::Encode({id, name}); }

    std::shared_ptr<ScriptedDependencyCheck> dependencies = std::make_shared<ScriptedDependencyCheck>();
    engine::testing::TempFolder folder{"auth_service"};
    std::unique_ptr<CloudWorld> world;
    engine::LogCapture logs;
};

TEST_F(VelmoraFirebaseAuthenticationTest, ASecondServiceDestroysItselfAndTheFirstKeepsWorkingAcrossLoads) {
    auto* first = StartAvailable();
    StartService();
    Frame();
    EXPECT_EQ(VelmoraFirebaseAuthentication::GetInstance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<VelmoraFirebaseAuthentication>().size(), 1u);
    engine::SceneManager::LoadScene("AuthNext");
    Frame();
    ASSERT_EQ(VelmoraFirebaseAuthentication::GetInstance(), first);
    // Signing in after the load proves that the surviving component still works, which a matching
    // pointer alone would not.
    auto user = Await([&](auto done) { first->SigninWithGameServices(Token("gs-1", "Deniz"), done); });
    ASSERT_TRUE(user);
    EXPECT_TRUE(first->HasUserInfo());
    EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "PlayServicesSignIn completed"));
}

TEST_F(VelmoraFirebaseAuthenticationTest, WithoutTheDependenciesEveryLoadLogsAgainAndNothingSignsIn) {
    auto* service = StartService();
    dependencies->Answer(DependencyStatus::UnavailableOther);
    Frame();
    const std::string line = std::string(kPrefix) + "Could not resolve all Firebase dependencies: UnavailableOther";
    auto count = [&] {
        int n = 0;
        for (const auto& entry : logs.Entries()) n += entry.line == line ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(), 1);
    engine::SceneManager::LoadScene("AuthNext");
    Frame();
    engine::SceneManager::LoadScene("AuthNext");
    Frame();
    // One line from the first answer and one from each of the two loads: 1 + 2 = 3.
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(VelmoraFirebaseAuthentication::HasInitialized());

    EXPECT_FALSE(service->HasUserInfo());
    EXPECT_FALSE(service->GetUserInfo());
    EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "Not signed in, unable to get info."));
    EXPECT_FALSE(service->GetUserProviderDatas());
    EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "Not signed in, unable to get providers data."));
    // The refusals here still have to call back: Await fails the test if the callback never comes,
    // so a service that only logged and returned would not pass.
    EXPECT_FALSE(Await([&](auto done) { service->SigninWithFacebook(Token("fb-1", "Ece"), done); }));
    EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "Authentication instance is not initialized!"));
    EXPECT_FALSE(Await([&](auto done) { service->LinkWithFacebookAsync(Token("fb-1", "Ece"), done); }));
    EXPECT_TRUE(logs.Contains("Not signed in, unable to link Facebook credential to user."));
}

TEST_F(VelmoraFirebaseAuthenticationTest, ASignInWhileSignedInLinksTheProviderToTheSameAccount) {
    auto* service = StartAvailable();
    auto social = Await([&](auto done) { service->SigninWithFacebook(Token("fb-7", "Selin"), done); });
    ASSERT_TRUE(social);
    auto games = Await([&](auto done) { service->SigninWithGameServices(Token("gs-7", "Selin"), done); });
    ASSERT_TRUE(games);
    EXPECT_EQ(games->UserId, social->UserId);
    auto providers = service->GetUserProviderDatas();
    ASSERT_TRUE(providers);
    std::vector<std::string> ids;
    for (const UserInfo& info : *providers) ids.push_back(info.ProviderId + ":" + info.UserId);
    EXPECT_EQ(ids, (std::vector<std::string>{"facebook.com:fb-7", "playgames.google.com:gs-7"}));

    // A provider id of another account cannot be linked.
    auto other = world->NewDevice("other");
    // This gives fb-8 to an account of its own from a second device, which is what makes the link
    // on the first device collide.
    ASSERT_TRUE(CloudWorld::SignIn(*other, "facebook.com", "fb-8", "Mert"));
    EXPECT_FALSE(Await([&](auto done) { service->LinkWithFacebookAsync(Token("fb-8", "Mert"), done); }));
    EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "Link with Facebook has failed!"));
}

TEST_F(VelmoraFirebaseAuthenticationTest, ABadCredentialFailsOnceWithItsLine) {
    auto* service = StartAvailable();
    EXPECT_FALSE(Await([&](auto done) { service->SigninWithGameServices("", done); }));
    EXPECT_FALSE(Await([&](auto done) { service->SigninWithFacebook("not-a-profile", done); }));
    EXPECT_TRUE(logs.Contains("Exception on signing, unable to sign in with Facebook credential to user."));
    EXPECT_FALSE(service->HasUserInfo());
}

TEST_F(VelmoraFirebaseAuthenticationTest, ARestoredUserIsReportedOnceAndSigningOutIsLogged) {
    {
        auto* service = StartAvailable();
        ASSERT_TRUE(Await([&](auto done) { service->SigninAnonymouslyAsync(done); }));
        EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "SigninAnonymous completed"));
        // The old service has to be gone before the next one starts, or the new component could be
        // taken for a second instance and destroy itself.
        engine::Destroy(&service->gameObject());
        Frame();
    }
    // The next run of this desktop: the kept sign-in comes back.
    VelmoraFirebaseAuthentication::ResetState();
    // A new device object under the old name finds what the first one kept, which is how the
    // sign-in outlives the run.
    ICloudBackend::Set(world->NewDevice("desktop"));
    logs.Clear();
    // The dependency check keeps its answer for the run, so the service initialises at start.
    auto* service = StartService();
    ASSERT_TRUE(VelmoraFirebaseAuthentication::HasInitialized());
    auto user = service->GetUserInfo();
    ASSERT_TRUE(user);
    int signedIn = 0;
    for (const auto& entry : logs.Entries()) signedIn += entry.line == std::string(kPrefix) + "Signed in " + user->UserId;
    EXPECT_EQ(signedIn, 1);

    logs.Clear();
    service->SignOut();
    Frame();
    // Checking the size first keeps the two index reads below in range. Those two lines must open
    // the log in this order, while the line naming the user may stand anywhere in it.
    ASSERT_GE(logs.Entries().size(), 3u);
    EXPECT_EQ(logs.Entries()[0].line, std::string(kPrefix) + "Signing out...");
    EXPECT_EQ(logs.Entries()[1].line, std::string(kPrefix) + "Signed out!");
    EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "Signed out " + user->UserId));
    EXPECT_FALSE(service->HasUserInfo());

    logs.Clear();
    service->SignOut();
    Frame();
    EXPECT_TRUE(logs.Entries().empty()) << "signing out with nobody signed in logs nothing";
}

TEST_F(VelmoraFirebaseAuthenticationTest, NoLineHoldsTheTokenOrTheCredential) {
    auto* service = StartAvailable();
    const std::string credential = Token("fb-9", "Can");
    ASSERT_TRUE(Await([&](auto done) { service->SigninWithFacebook(credential, done); }));
    std::string token;
    bool fetched = false;
    service->GetUserToken([&](std::string t) {
        fetched = true;
        token = t;
    });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return fetched; }));
    // An empty token would be found at position 0 of every line, so the search below means
    // something only once a real one has arrived.
    ASSERT_FALSE(token.empty());
    EXPECT_TRUE(logs.Contains(std::string(kPrefix) + "UserTokenFetch completed"));
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.line.find(token), std::string::npos) << entry.line;
        EXPECT_EQ(entry.line.find(credential), std::string::npos) << entry.line;
    }
}

}  // namespace
