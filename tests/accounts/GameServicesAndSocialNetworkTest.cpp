// The OS game-services manager and the social-network wrapper over scripted platforms, and the
// desktop stand-ins that serve them from local profiles.
#include <gtest/gtest.h>

#include <ostream>

#include "RuntimeFixture.h"
#include "accounts/DesktopProfiles.h"
#include "accounts/GameServicesOfOSManager.h"
#include "accounts/ProfileCredential.h"
#include "accounts/VelmoraFacebook.h"
#include "accounts/fixtures/CloudWorld.h"
#include "accounts/fixtures/ScriptedPlatforms.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Runs a real manager against a scripted platform and a fake clock. Tests start a sign-in, let the
// platform answer or let time pass, and then read the collected answers and log lines. Answers
// arrive through frames, so a frame has to run before they are checked.
class GameServicesOfOSManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        clock = std::make_shared<engine::FakeClock>(engine::DateTime(2026, 5, 1, 12, 0, 0).Ticks(), 0);
        engine::Clock::Set(clock);
        // The platform must be in place before the manager is added, because the manager activates
        // it as it wakes.
        IGameServicesPlatform::Set(platform);
        // An instance left from an earlier test would make the new manager count as the second
        // one, and it would remove itself.
        GameServicesOfOSManager::Instance.Reset();
        manager = engine::GameObject::Create("GameServices")->AddComponent<GameServicesOfOSManager>();
        Frame();
    }
    void TearDown() override {
        // The base tear-down comes first, while the platform and the clock still exist; only then
        // are the shared instance, platform and clock reset for the next test.
        RuntimeFixture::TearDown();
        GameServicesOfOSManager::Instance.Reset();
        IGameServicesPlatform::Set(nullptr);
        engine::Clock::Set(nullptr);
    }
    void Seconds(int seconds) {
        // The clock counts 10,000,000 ticks a second, so 45 seconds are 450,000,000 ticks. The
        // widening comes before the multiplication, since a 32-bit product would overflow from 215
        // seconds on. The frame lets the manager notice the new time.
        clock->Advance(static_cast<int64_t>(seconds) * 10'000'000);
        Frame();
    }

    std::shared_ptr<engine::FakeClock> clock;
    std::shared_ptr<ScriptedGameServices> platform = std::make_shared<ScriptedGameServices>();
    GameServicesOfOSManager* manager = nullptr;
    engine::LogCapture logs;
    // Each answer is appended and not overwritten, so a second callback shows up as a larger size.
    std::vector<std::string> answers;
    std::function<void(std::string)> Note() {
        return [this](std::string code) { answers.push_back(code); };
    }
};

TEST_F(GameServicesOfOSManagerTest, TheFirstManagerActivatesThePlatformAndASecondRemovesItself) {
    EXPECT_EQ(GameServicesOfOSManager::Instance.Get(), manager);
    EXPECT_EQ(platform->activations, 1);
    // The second manager needs a frame to disappear. The first stays the instance, and the
    // platform isn't activated again.
    engine::GameObject::Create("Second")->AddComponent<GameServicesOfOSManager>();
    Frame();
    EXPECT_EQ(GameServicesOfOSManager::Instance.Get(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<GameServicesOfOSManager>().size(), 1u);
    EXPECT_EQ(platform->activations, 1);
}

TEST_F(GameServicesOfOSManagerTest, AnAuthenticationThatNeverAnswersGivesTheEmptyTextAfter45Seconds) {
    manager->SignIn(Note());
    EXPECT_TRUE(logs.Contains("GameServicesOfOSManager - Start Authenticate."));
    // The limit is tested from both sides: nothing after 44 seconds, the empty text once the 45th
    // has passed.
    Seconds(44);
    EXPECT_TRUE(answers.empty());
    Seconds(1);
    ASSERT_EQ(answers, (std::vector<std::string>{""}));
    EXPECT_TRUE(manager->isAuthenticateProcessCompleted);
    // The sign-in has already been answered, so a late success must neither call back again nor
    // ask for a server code.
    platform->AnswerAuthentication(true);  // too late: ignored
    Frames(3);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(platform->accessRequests, 0);
}

TEST_F(GameServicesOfOSManagerTest, ARefusedAuthenticationAnswersNAAtOnceAndStopsTheTimeLimit) {
    manager->SignIn(Note());
    platform->AnswerAuthentication(false);
    Frame();
    // A refusal gives "N/A", while running out of time gives an empty text, so callers can tell
    // the two apart.
    ASSERT_EQ(answers, (std::vector<std::string>{"N/A"}));
    EXPECT_TRUE(logs.Contains("GameServicesOfOSManager - Authentication condition: False"));
    // Goes beyond the 45-second limit. A timer still running would add a second, empty answer.
    Seconds(60);
    EXPECT_EQ(answers.size(), 1u) << "the time limit was stopped";
    EXPECT_FALSE(manager->IsGameServicesAuthenticated());
    EXPECT_TRUE(logs.Contains("GameServicesOfOSManager - Social.localuser.authenticated: False"));
}

TEST_F(GameServicesOfOSManagerTest, AnAcceptedAuthenticationHandsOverTheServerAuthCode) {
    manager->SignIn(Note());
    platform->AnswerAuthentication(true);
    // Acceptance is only the first step: the manager then asks the platform for the server code,
    // which is what the caller receives.
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"code-1"}));
    EXPECT_TRUE(manager->IsGameServicesAuthenticated());
}

TEST_F(GameServicesOfOSManagerTest, AnAuthenticatedPlayerGetsTheCodeWithoutAPromptOrTimeLimit) {
    platform->authenticated = true;
    manager->SignIn(Note());
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"code-1"}));
    // The platform already reports a player, so no authentication is started and the code is
    // requested directly.
    EXPECT_EQ(platform->authentications, 0);
    EXPECT_TRUE(logs.Contains("GameServicesOfOSManager - Already authenticated."));
}

TEST_F(GameServicesOfOSManagerTest, WithoutALocalUserNobodyIsAuthenticatedAndNothingIsLogged) {
    // With no local user the check returns false before it reaches the log line that a refused
    // player gets.
    platform->hasLocalUser = false;
    EXPECT_FALSE(manager->IsGameServicesAuthenticated());
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(GameServicesOfOSManagerTest, FriendsComeKeyedByTheirIds) {
    platform->friends = {{"gs-2", "Elif"}, {"gs-3", "Onur"}};
    std::map<std::string, GameServicesProfile> friends;
    manager->GetFriends([&](std::map<std::string, GameServicesProfile> loaded) { friends = loaded; });
    Frame();
    ASSERT_EQ(friends.size(), 2u);
    // The lookup uses the profile's id as key, and the name comes from the value.
    EXPECT_EQ(friends["gs-3"].userName, "Onur");
    EXPECT_TRUE(logs.Contains("Elif is a friend"));
}

// Runs the wrapper over a scripted social network. The platform is set before a test wakes the
// wrapper, since waking is what initialises the SDK.
class VelmoraFacebookTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ISocialNetworkPlatform::Set(platform);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        ISocialNetworkPlatform::Set(nullptr);
    }
    // Each call creates another object with its own wrapper, so calling it twice shows what a
    // second wrapper does with an SDK that is already initialised.
    VelmoraFacebook* Wake() {
        auto* facebook = engine::GameObject::Create("Facebook")->AddComponent<VelmoraFacebook>();
        Frames(2);
        return facebook;
    }

    std::shared_ptr<ScriptedSocialNetwork> platform = std::make_shared<ScriptedSocialNetwork>();
    engine::LogCapture logs;
};

TEST_F(VelmoraFacebookTest, WakingInitialisesTheSdkOnceAndReportsAnAutomaticLogin) {
    platform->loggedIn = true;
    Wake();
    EXPECT_EQ(platform->inits, 1);
    EXPECT_EQ(platform->activations, 1);
    EXPECT_TRUE(logs.Contains("VelmoraFacebook: Facebook SDK is initialized"));
    EXPECT_TRUE(logs.Contains("VelmoraFacebook: Facebook SDK is logged in automatically."));
    // The second wrapper finds the platform initialised and doesn't initialise it again.
    Wake();
    EXPECT_EQ(platform->inits, 1);
}

TEST_F(VelmoraFacebookTest, AFailedInitialisationIsLogged) {
    platform->initializes = false;
    Wake();
    EXPECT_TRUE(logs.Contains("VelmoraFacebook: Failed to Initialize the Facebook SDK"));
    // Activation depends on a successful initialisation, so it is skipped here.
    EXPECT_EQ(platform->activations, 0);
}

TEST_F(VelmoraFacebookTest, NobodyLoggedInGivesEmptyTextsAndSigningOutLogsNothing) {
    auto* facebook = Wake();
    // Waking writes its own lines. They are cleared so that the empty log below speaks only for
    // the calls that follow.
    logs.Clear();
    EXPECT_EQ(facebook->GetFacebookid(), "");
    EXPECT_EQ(facebook->GetUserToken(), "");
    facebook->SignOut();
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_EQ(platform->logOuts, 0);
}

// One scripted login: the platform's result (error text, cancelled flag, raw reply), the log line
// it should produce and whether the player ends up logged in.
struct LoginCase {
    const char* name;
    SocialLoginResult result;
    const char* line;
    bool loggedIn;
    friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

class VelmoraFacebookLoginTest : public VelmoraFacebookTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(VelmoraFacebookLoginTest, LogsTheOutcomeAndAlwaysCallsBack) {
    auto* facebook = Wake();
    platform->nextLogin = GetParam().result;
    int calls = 0;
    facebook->Login([&](const SocialLoginResult&) { ++calls; });
    Frame();
    // The callback must run exactly once for an error and a cancellation too, or a caller waiting
    // for the outcome would hang.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(platform->askedPermissions, (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_TRUE(logs.Contains(GetParam().line)) << GetParam().line;
    EXPECT_EQ(facebook->HasLoggedIn(), GetParam().loggedIn);
    EXPECT_EQ(facebook->GetFacebookid(), GetParam().loggedIn ? "fb-local" : "");
    // The access token must not appear in any line, including the one that logs the raw reply.
    for (const auto& entry : logs.Entries()) EXPECT_EQ(entry.line.find(platform->accessToken), std::string::npos);
    if (GetParam().loggedIn) {
        facebook->SignOut();
        EXPECT_TRUE(logs.Contains("VelmoraFacebook: VelmoraFacebook - Signed out!"));
        EXPECT_FALSE(facebook->HasLoggedIn());
    }
}

// An error text makes the login fail, the flag marks a cancellation, and a result with neither is
// a success whose raw reply is logged.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VelmoraFacebookLoginTest,
    ::testing::Values(LoginCase{"Error", {"network down", false, ""}, "VelmoraFacebook: Facebook Login Error: network down", false},
                      LoginCase{"Cancelled", {"", true, ""}, "VelmoraFacebook: Facebook Login Cancelled", false},
                      LoginCase{"Success", {"", false, R"({"user_id":"fb-local"})"},
                                R"(VelmoraFacebook: Facebook Login Result: {"user_id":"fb-local"})", true}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// The desktop stand-ins: a chosen local profile signs in; the other profiles are its friends.
TEST(DesktopProfilesTest, AChosenProfileAuthenticatesAndTheOthersAreItsFriends) {
    // No sign-in dialog can open here (its template is not among the resources): nobody is asked.
    engine::Resources::SetLoader(std::make_shared<engine::MemoryResourceLoader>());
    engine::testing::TempFolder folder("desktop_profiles");
    auto file = std::make_shared<AccountsFile>(folder.Path("profiles.sqlite"));
    DesktopGameServices services(file);
    bool refused = true;
    services.Authenticate([&](bool success) { refused = !success; });
    bool answered = false;
    services.RequestServerSideAccess(false, [&](std::string code) {
        // Without a chosen profile the request is still answered, with an empty code, so a caller
        // isn't left waiting.
        answered = true;
        EXPECT_EQ(code, "");
    });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return answered; }));
    EXPECT_TRUE(refused) << "no profile chosen: refused";

    // Choosing a new name creates the profile and makes it current. Ayşe comes last, so she is the
    // player and Elif and Onur are left as her friends.
    for (const char* name : {"Elif", "Onur", "Ayşe"}) {
        // The optional tells "not answered yet" from "answered no", which a plain bool could not
        // do.
        std::optional<bool> chosen;
        services.Profiles().Choose(name, [&](bool ok) { chosen = ok; });
        ASSERT_TRUE(CloudWorld::WaitFor([&] { return chosen.has_value(); }));
        ASSERT_TRUE(*chosen);
    }
    const std::string ayseId = services.Profiles().Chosen()->id;
    std::optional<bool> again;
    services.Profiles().Choose("Ayşe", [&](bool ok) { again = ok; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return again.has_value(); }));
    EXPECT_EQ(services.Profiles().Chosen()->id, ayseId) << "a profile keeps its id";
    std::optional<bool> bad;
    // A name with a tab character is refused, and the refusal leaves Ayşe chosen, as the decoded
    // code below confirms.
    services.Profiles().Choose("tab\tname", [&](bool ok) { bad = ok; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return bad.has_value(); }));
    EXPECT_FALSE(*bad);

    std::optional<bool> authenticated;
    services.Authenticate([&](bool success) { authenticated = success; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return authenticated.has_value(); }));
    EXPECT_TRUE(*authenticated);
    std::string code;
    services.RequestServerSideAccess(false, [&](std::string c) { code = c; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return !code.empty(); }));
    // The server code carries the profile itself: decoding it gives back the id and name of the
    // chosen player.
    auto player = ProfileCredential::Decode(code);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, ayseId);
    EXPECT_EQ(player->name, "Ayşe");

    std::vector<std::string> friends;
    bool loaded = false;
    services.LoadFriends([&](bool, std::vector<GameServicesProfile> list) {
        loaded = true;
        for (auto& profile : list) friends.push_back(profile.userName);
    });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return loaded; }));
    // The player is missing from her own friends list, and the others come in this order.
    EXPECT_EQ(friends, (std::vector<std::string>{"Elif", "Onur"}));

    // The social network's profiles are a list of their own.
    DesktopSocialNetwork social(file);
    std::optional<SocialLoginResult> login;
    social.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { login = r; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return login.has_value(); }));
    // With no social profile chosen the login ends as cancelled, although a game-services profile
    // is already chosen in the same file.
    EXPECT_TRUE(login->cancelled);
    EXPECT_FALSE(social.IsLoggedIn());
    std::optional<bool> chosen;
    social.Profiles().Choose("Ayşe", [&](bool ok) { chosen = ok; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return chosen.has_value(); }));
    // The same name gets a different id here, so an id from one service can't stand for the player
    // in the other.
    EXPECT_NE(social.Profiles().Chosen()->id, ayseId);
    // Cleared first, or the next wait would end at once on the earlier, cancelled result.
    login.reset();
    social.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& r) { login = r; });
    ASSERT_TRUE(CloudWorld::WaitFor([&] { return login.has_value(); }));
    EXPECT_TRUE(social.IsLoggedIn());
    EXPECT_EQ(social.AccessTokenUserId(), social.Profiles().Chosen()->id);
    EXPECT_EQ(login->rawResult.find(social.AccessToken()), std::string::npos) << "the reply holds no token";
    // The loader is shared by the whole process, so the empty one is removed before other tests
    // load resources.
    engine::Resources::SetLoader(nullptr);
}

}  // namespace
