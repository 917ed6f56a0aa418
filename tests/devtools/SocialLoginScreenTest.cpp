// The social-login test screen on its shipped scene, over a scriptable social-network wrapper:
// each button's request, its log lines and the profile picture; and with the shipped wrapper over
// the desktop social network.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "accounts/DesktopProfiles.h"
#include "accounts/FacebookManager.h"

#include "devtools/fixtures/CheckerMapFixture.h"
#include "devtools/screens/DeveloperScenes.h"
#include "devtools/screens/FacebookTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"
#include "support/UiTestDriver.h"
#include "support/game/FakeFacebookManager.h"

namespace {

using engine::GameObject;

// Drives the social-login screen by tapping its buttons and reading the log, the profile image and
// the requests that reach the wrapper. The base fixture loads the shipped scene and finds the
// screen. One derived fixture swaps the scene's wrapper for a fake that records requests and
// answers as told; the other keeps the shipped wrapper and puts a desktop social network with a
// chosen profile under it. Answers from the desktop network may take several frames, so those
// tests wait on a condition, while tests with the fake check right after the press.
class SocialLoginScreenFixture : public CheckerMapFixture {
protected:
    void SetUp() override {
        CheckerMapFixture::SetUp();
        AddShippedScene(DeveloperScenes::FacebookTest);
        engine::SceneManager::LoadScene(DeveloperScenes::FacebookTest);
        Frame();
        screen = engine::FindObjectOfType<FacebookTest>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->facebookManager) << "the scene names the wrapper's object";
    }

    // Finds the button by its object name, the method's name plus "Button", and taps it through
    // the UI driver, which runs frames by this fixture's Frame. A failed ASSERT leaves this helper
    // but not the calling test.
    void Press(const std::string& method) {
        GameObject* button = engine::FindGameObject("FacebookTestCanvas/Screen/" + method + "Button");
        ASSERT_NE(button, nullptr) << method;
        engine::UiTestDriver ui([this] { Frame(); });
        ASSERT_TRUE(ui.TapObject(button)) << method;
    }
    // Counts log lines that contain the text; a line that holds it twice still counts once.
    int LinesWith(const std::string& text) {
        int count = 0;
        for (const auto& entry : Logs().Entries()) count += entry.line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    FacebookTest* screen = nullptr;
};

class SocialLoginScreenTest : public SocialLoginScreenFixture {
protected:
    // The screen refers to the wrapper's object and not to the component, so the fake goes on that
    // same object and the scene's reference stays as it is. The shipped component is removed
    // first, so that the two never sit there together.
    void SetUp() override {
        SocialLoginScreenFixture::SetUp();
        // The fake takes the place of the shipped wrapper.
        engine::DestroyImmediate(screen->facebookManager->GetComponent<FacebookManager>());
        wrapper = screen->facebookManager->AddComponent<FakeFacebookManager>();
    }

    FakeFacebookManager* wrapper = nullptr;
};

// The four permissions are three to read and one to publish, and they arrive at the wrapper as two
// separate lists. The picture request follows from the login's success, with the logged-in user's
// ID.
TEST_F(SocialLoginScreenTest, LoggingInAsksForTheFourPermissionsAndShowsTheSquareProfilePicture) {
    Press("Login");
    EXPECT_EQ(wrapper->readPermissions, (std::vector<std::string>{"public_profile", "user_friends", "email"}));
    EXPECT_EQ(wrapper->publishPermissions, (std::vector<std::string>{"publish_actions"}));
    ASSERT_EQ(wrapper->pictureRequests.size(), 1u);
    EXPECT_EQ(wrapper->pictureRequests[0].userID, "10021");
    EXPECT_EQ(wrapper->pictureRequests[0].type, "square");
    EXPECT_EQ(wrapper->pictureRequests[0].height, 128);
    EXPECT_EQ(wrapper->pictureRequests[0].width, 128);
    EXPECT_EQ(screen->profileImage->sprite, wrapper->picture);
    EXPECT_TRUE(Logs().Contains("User has logged-in."));
}

TEST_F(SocialLoginScreenTest, ARefusedLoginIsLoggedAndAsksForNoPicture) {
    wrapper->loginSucceeds = false;
    Press("Login");
    EXPECT_TRUE(Logs().Contains("User failed to logged-in."));
    EXPECT_FALSE(Logs().Contains("User has logged-in."));
    EXPECT_TRUE(wrapper->pictureRequests.empty());
    // Compares with the fake's picture instead of an empty sprite, because the scene's image may
    // have a sprite of its own.
    EXPECT_FALSE(screen->profileImage->sprite == wrapper->picture);
}

TEST_F(SocialLoginScreenTest, WhoAmINamesThePlayer) {
    Press("WhoAmI");
    EXPECT_TRUE(Logs().Contains("User: Ayse Demir - ID: 10021"));
}

// Keeps the log lines that start with the heading or with "Name:", in log order, so other lines do
// not disturb the comparison. The scores 120 and 90 must appear in the order in which the wrapper
// gave them.
TEST_F(SocialLoginScreenTest, TheScoresAreListedInTheOrderReceived) {
    wrapper->scores = {FBScoreEntity{120, {"Can", "1"}}, FBScoreEntity{90, {"Elif", "2"}}};
    Press("ListScores");
    const auto& entries = Logs().Entries();
    std::vector<std::string> lines;
    for (const auto& entry : entries)
        if (entry.line.rfind("----", 0) == 0 || entry.line.rfind("Name:", 0) == 0) lines.push_back(entry.line);
    EXPECT_EQ(lines, (std::vector<std::string>{"---- SCORES ----", "Name: Can - Score: 120", "Name: Elif - Score: 90"}));
}

TEST_F(SocialLoginScreenTest, AnEmptyScoreListLogsOnlyItsHeading) {
    Press("ListScores");
    EXPECT_EQ(LinesWith("---- SCORES ----"), 1);
    EXPECT_EQ(LinesWith("Name:"), 0);
}

struct OutcomeCase {
    std::string name;
    bool succeeds;
    std::string line;
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

// The case's name is at once the button to press and the choice of which recorded list to check,
// so it must match a button on the screen.
class SocialLoginOutcomeTest : public SocialLoginScreenTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SocialLoginOutcomeTest, SharingAndInvitingLogTheirOutcome) {
    const OutcomeCase& c = GetParam();
    // Both outcomes are set together, since each case presses just one of the two buttons.
    wrapper->shareSucceeds = wrapper->inviteSucceeds = c.succeeds;
    Press(c.name);
    EXPECT_TRUE(Logs().Contains(c.line)) << c.line;
    if (c.name == "ShareLink") {
        ASSERT_EQ(wrapper->shares.size(), 1u);
        EXPECT_EQ(wrapper->shares[0].first, "https://example.com/brisola-kitchen");
        EXPECT_EQ(wrapper->shares[0].second, "Brisola Kitchen");
    } else {
        ASSERT_EQ(wrapper->invites.size(), 1u);
        EXPECT_EQ(wrapper->invites[0].first, "Oyna bunu...");
        EXPECT_EQ(wrapper->invites[0].second, "Arkadaslarini davet et, odulu kazan!");
    }
}

// Each button appears twice, so the outcome is added to the name to keep the test names unique.
INSTANTIATE_TEST_SUITE_P(Buttons, SocialLoginOutcomeTest,
                         ::testing::Values(OutcomeCase{"ShareLink", true, "Share Link Success: True"},
                                           OutcomeCase{"ShareLink", false, "Share Link Success: False"},
                                           OutcomeCase{"Invite", true, "Invite Success: True"},
                                           OutcomeCase{"Invite", false, "Invite Success: False"}),
                         [](const auto& info) { return info.param.name + (info.param.succeeds ? "Succeeds" : "Fails"); });

TEST_F(SocialLoginScreenTest, LogOutReachesTheWrapper) {
    Press("LogOut");
    EXPECT_EQ(wrapper->logOuts, 1);
}

// Only the fake component is destroyed; its object stays, so the screen still has a reference but
// finds no wrapper on it. Two presses must give two lines.
TEST_F(SocialLoginScreenTest, WithoutAWrapperEveryButtonSaysSo) {
    engine::DestroyImmediate(wrapper);
    Press("Login");
    Press("Invite");
    EXPECT_EQ(LinesWith("FacebookTest: no social-network wrapper on the screen"), 2);
}

// The second fake lives on an object that survives scene loads, so its held answer is still there
// once the screen has been destroyed. The late answer may write its log line but must not ask for
// a picture, as that would need the lost screen.
TEST_F(SocialLoginScreenTest, AnAnswerThatComesAfterTheScreenIsGoneChangesNothing) {
    GameObject* elsewhere = GameObject::Create("Wrapper");
    engine::DontDestroyOnLoad(elsewhere);
    auto* late = elsewhere->AddComponent<FakeFacebookManager>();
    late->holdAnswers = true;
    screen->facebookManager = elsewhere;
    Press("Login");
    ASSERT_EQ(late->HeldAnswers(), 1u);
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    Frame();
    late->AnswerAll();
    EXPECT_TRUE(late->pictureRequests.empty()) << "no screen is left to show a picture";
    EXPECT_TRUE(Logs().Contains("User has logged-in."));
}

// The shipped screen drives its own wrapper, over the desktop social network's chosen profile.
class SocialLoginScreenOnTheDesktopTest : public SocialLoginScreenFixture {
protected:
    // The network is set before the base SetUp loads the scene, so it is in place when the shipped
    // wrapper comes to life. Choosing a profile answers through a callback that writes to a local
    // variable, so SetUp has to wait for the answer before it returns. A refused choice leaves the
    // flag false and fails after the time limit.
    void SetUp() override {
        ISocialNetworkPlatform::Set(social);
        SocialLoginScreenFixture::SetUp();
        bool chosen = false;
        social->Profiles().Choose("Ayşe", [&](bool ok) { chosen = ok; });
        ASSERT_TRUE(FramesUntil([&] { return chosen; }));
    }
    // The scene's fixture is torn down first, and the network is removed once that is done.
    void TearDown() override {
        SocialLoginScreenFixture::TearDown();
        ISocialNetworkPlatform::Set(nullptr);
    }
    // Frames until the condition holds (the profiles file answers from its own thread).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds costs nothing.
        // The limit is ten real seconds on a clock that does not jump, and the short sleep leaves
        // the profile file's thread time to work.
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so that a condition met by the last frame before the limit still counts.
        return done();
    }

    // Must stay declared before the network: its path is used to build the profiles file, and as
    // members are destroyed in reverse order, the network's pointer is let go before the folder.
    engine::testing::TempFolder folder{"social_login_screen"};
    std::shared_ptr<DesktopSocialNetwork> social =
        std::make_shared<DesktopSocialNetwork>(std::make_shared<AccountsFile>(folder.Path("profiles.sqlite")));
};

TEST_F(SocialLoginScreenOnTheDesktopTest, EveryButtonWorksWithTheShippedWrapper) {
    ASSERT_NE(screen->Manager(), nullptr);
    EXPECT_NE(dynamic_cast<FacebookManager*>(screen->Manager()), nullptr) << "the scene's own wrapper";
    const std::string id = social->Profiles().Chosen()->id;

    Press("Login");
    // Each wait searches the whole log, which works because each button's line has a text of its
    // own; the second share is told from the first by "False" instead of "True".
    ASSERT_TRUE(FramesUntil([&] { return Logs().Contains("User has logged-in."); }));
    EXPECT_TRUE(social->IsLoggedIn());
    ASSERT_TRUE(FramesUntil([&] { return screen->profileImage->sprite.name == DesktopSocialNetwork::kPicture; }))
        << "the profile's picture";
    Press("WhoAmI");
    EXPECT_TRUE(FramesUntil([&] { return Logs().Contains("User: Ayşe - ID: " + id); }));
    Press("ListScores");
    EXPECT_TRUE(FramesUntil([&] { return Logs().Contains("---- SCORES ----"); }));
    EXPECT_EQ(LinesWith("Name:"), 0) << "the desktop keeps no scores";
    Press("ShareLink");
    EXPECT_TRUE(FramesUntil([&] { return Logs().Contains("Share Link Success: True"); }));
    Press("Invite");
    EXPECT_TRUE(FramesUntil([&] { return Logs().Contains("Invite Success: True"); }));
    Press("LogOut");
    EXPECT_FALSE(social->IsLoggedIn());
    // Sharing again after the logout shows that the outcome depends on the login: the same button
    // now reports failure.
    Press("ShareLink");
    EXPECT_TRUE(FramesUntil([&] { return Logs().Contains("Share Link Success: False"); }));
    EXPECT_EQ(LinesWith("no social-network wrapper"), 0);
}

}  // namespace
