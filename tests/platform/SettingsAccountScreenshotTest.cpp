// The settings pop-up drawn in the window over the main menu, on an embedded cloud of the test's
// own: signed out with its two sign-in buttons, signed in with the player id and the sign-out
// button, and the sign-out confirmation telling that the progress could not be uploaded. The
// parts of the account panel stay apart from each other and from the support buttons.
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/DesktopAccounts.h"
#include "accounts/DesktopProfiles.h"
#include "accounts/IGameServicesPlatform.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "data/SaveManager.h"
#include "engine/host/SettingsFile.h"
#include "engine/ui/Text.h"
#include "platform/fixtures/GameWindowFixture.h"

namespace {

// The confirmation window lies beside SettingsWindow under the menu, not inside it, so its path
// starts from kMenu.
const std::string kMenu = "MainMenu/MenuCanvas/SettingsMenu";
const std::string kRight = kMenu + "/SettingsWindow/RightPanel";
const std::string kConfirm = kMenu + "/SignOutConfirm/Window";

class SettingsAccountScreenshotTest : public GameWindowFixture {
protected:
    // The base comes first because the folder it provides is used for the settings and the cloud.
    // The state of RemoteDiffResolver is static, so it is reset both before and after each test.
    void SetUp() override {
        GameWindowFixture::SetUp();
        RemoteDiffResolver::ResetState();
        const std::string settings = folder + "/settings.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before SettingsFile reads it.
        std::ofstream(settings) << R"({"cloud": {"backend": "embedded"}})";
        ASSERT_TRUE(DesktopAccounts::Install({folder + "/cloud", std::string(ASSETS_DIR) + "/Cloud/database.rules.json",
                                              engine::SettingsFile(settings)}));
        SaveManager::SetVersion(SaveManager::ApplicationVersion());
        SaveManager::SetLoginType("Guest");
        SaveManager::SetTutorialButtonIndexForAll(100000);
    }
    // The reverse of SetUp: the window and its scenes go first, while the accounts they may use
    // are still installed.
    void TearDown() override {
        GameWindowFixture::TearDown();
        DesktopAccounts::Shutdown();
        RemoteDiffResolver::ResetState();
    }
    void ToTheMainMenu() {
        platform->Launch("VelmoraLogo");
        ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }, 15.0f));
        ASSERT_TRUE(Until([&] { return !Find("MainMenu/MenuCanvas/Fader")->activeSelf(); }, 2.0f));
    }
    // The game-services profile "Elif" signed in to the cloud, as another road of the game would.
    void SignIn() {
        // Three states: empty while no answer has come, then true or false. Waiting for has_value
        // separates a slow answer from a refusal. The callbacks write to these locals, so the
        // function has to keep stepping frames until they have run.
        std::optional<bool> chosen;
        IGameServicesPlatform& services = IGameServicesPlatform::Current();
        // The pointer form gives null if other game services are installed, which the assertion
        // reports instead of a crash.
        auto* desktop = dynamic_cast<DesktopGameServices*>(&services);
        ASSERT_NE(desktop, nullptr);
        desktop->Profiles().Choose("Elif", [&](bool ok) { chosen = ok; });
        ASSERT_TRUE(FramesUntil([&] { return chosen.has_value(); }));
        ASSERT_TRUE(*chosen);
        std::optional<bool> signedIn;
        // Comes after the profile was chosen, because the credential is taken from it. A null
        // result means that the sign-in failed.
        VelmoraFirebaseAuthentication::GetInstance()->SigninWithGameServices(
            desktop->Profiles().Credential(), [&](std::shared_ptr<AuthResult> result) { signedIn = result != nullptr; });
        ASSERT_TRUE(FramesUntil([&] { return signedIn.has_value(); }));
        ASSERT_TRUE(*signedIn);
    }
    void OpenSettings() {
        Click("MainMenu/MenuCanvas/TopMenu/RightTopMenu/SettingsButton");
        ASSERT_TRUE(Until([&] { return Top("MainMenu/MenuCanvas") == "SettingsMenu"; }, 2.0f));
        Until([] { return false; }, 0.7f);  // faded in
    }
    // Every pair of these parts apart, each inside the panel.
    void ExpectApart(const std::string& panel, const std::vector<std::string>& parts) {
        const engine::Rect outer = Box(panel);
        // The checks are expectations, not assertions, so one run reports every part out of place,
        // and the trace names the part concerned. Starting j at i + 1 looks at each pair once:
        // nine parts make 36 pairs.
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(parts[i]);
            EXPECT_TRUE(Shown(parts[i]));
            const engine::Rect box = Box(parts[i]);
            EXPECT_GE(box.x, outer.x);
            EXPECT_LE(box.x + box.width, outer.x + outer.width);
            EXPECT_GE(box.y, outer.y);
            EXPECT_LE(box.y + box.height, outer.y + outer.height);
            for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(box.Overlaps(Box(parts[j]))) << parts[j];
        }
    }
    // Takes the list by value and rewrites its own copy: "MailButton" under kRight becomes kRight
    // + "/MailButton".
    static std::vector<std::string> Under(const std::string& base, std::vector<std::string> parts) {
        for (std::string& part : parts) part = base + "/" + part;
        return parts;
    }
};

TEST_F(SettingsAccountScreenshotTest, SignedOutTheAccountPanelOffersBothSignIns) {
    // A failed ASSERT inside a helper leaves that helper alone; the macro makes the test stop as
    // well instead of clicking on in the wrong screen.
    ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Keep("settings_signed_out.png");
    // Both groups of the signed-in state must be hidden, since they share the panel with the
    // sign-in buttons.
    EXPECT_FALSE(Shown(kRight + "/SupportPanel"));
    EXPECT_FALSE(Shown(kRight + "/SignOutGroup"));
    ExpectApart(kRight, Under(kRight, {"SupportTitle", "SignInButtons/Body", "SignInButtons/FacebookButton",
                                       "SignInButtons/GameServicesButton", "MailButton", "PhoneButton", "FollowTitle",
                                       "SocialButtons/InstagramButton", "SocialButtons/TwitterButton"}));
}

TEST_F(SettingsAccountScreenshotTest, SignedInTheAccountPanelShowsThePlayerIdAndSignOut) {
    ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
    // Signed in before the settings open, so the panel is first shown in its signed-in state.
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Keep("settings_signed_in.png");
    EXPECT_FALSE(Shown(kRight + "/SignInButtons"));
    // Compared with the id of the running session, because the embedded cloud gives it out and the
    // test cannot know it beforehand.
    EXPECT_EQ(Find(kRight + "/SupportPanel/SupportID/ID")->GetComponent<engine::Text>()->text,
              VelmoraFirebaseAuthentication::GetInstance()->GetUserInfo()->UserId);
    ExpectApart(kRight, Under(kRight, {"SupportTitle", "SupportPanel/SupportID", "SupportPanel/CopyButton",
                                       "SignOutGroup/SignOutButton", "MailButton", "PhoneButton", "FollowTitle",
                                       "SocialButtons/InstagramButton", "SocialButtons/TwitterButton"}));
}

TEST_F(SettingsAccountScreenshotTest, AFailedSignOutIsToldInTheConfirmation) {
    ASSERT_NO_FATAL_FAILURE(ToTheMainMenu());
    ASSERT_NO_FATAL_FAILURE(SignIn());  // signed in but not reconciled: no final upload may run
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Click(kRight + "/SignOutGroup/SignOutButton");
    ASSERT_TRUE(Until([&] { return Shown(kConfirm); }, 1.0f));
    Click(kConfirm + "/ConfirmButton");
    // The answer comes through the cloud over some frames, so the test waits for the message
    // itself. One more frame then passes before the picture is taken.
    ASSERT_TRUE(FramesUntil([&] { return Shown(kConfirm + "/Failed"); }));
    platform->Step(kFrame);
    Keep("settings_sign_out_failed.png");
    // A sign-out that fails must change nothing: the player stays in the main menu and keeps the
    // account.
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(VelmoraFirebaseAuthentication::GetInstance()->HasUserInfo());
    const engine::Rect window = Box(kConfirm);
    // The window has to keep a margin of 24 units on each side of the 1920 x 1080 reference, so x
    // runs from 24 to 1896 and y from 24 to 1056 even with the failure message showing.
    EXPECT_GE(window.x, 24.0f);
    EXPECT_LE(window.x + window.width, 1920.0f - 24.0f);
    EXPECT_GE(window.y, 24.0f);
    EXPECT_LE(window.y + window.height, 1080.0f - 24.0f);
    ExpectApart(kConfirm, Under(kConfirm, {"Title", "Body", "Failed", "CancelButton", "ConfirmButton"}));
}

}  // namespace
