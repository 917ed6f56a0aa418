// The product-logo scene: the saved state initialised once per run, the 3 s fade-in, the terms,
// the guest road and the choice between the intro story and the main menu.
#include <string>

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "menus/BrisolaLogo.h"
#include "menus/fixtures/BootFixture.h"

namespace {

class BrisolaLogoTest : public BootFixture {
protected:
    // 1 covers the logo completely, 0 shows it in full.
    float FaderAlpha() const { return logo->faderImage->color.a; }
};

TEST_F(BrisolaLogoTest, TheFirstStartFadesInOver3sAndLeavesForTheStory) {
    OpenLogo();
    EXPECT_TRUE(SaveManager::HasInitialized());
    EXPECT_TRUE(CommonVariables::Instance->IsFirstOpen);
    EXPECT_EQ(SaveManager::GetCoinCount(), 500) << "the first-install coins";
    EXPECT_TRUE(Logs().Contains("BrisolaLogo: Start Cross Fade In"));
    // After 1.6 s of a 3 s fade the overlay is at about 1 - 1.6 / 3 = 0.47, inside the tolerance
    // around 0.5.
    Run(1.6f);
    EXPECT_NEAR(FaderAlpha(), 0.5f, 0.08f);
    // Logged while the overlay is still half opaque, so the message does not mark the end of the
    // fade.
    EXPECT_TRUE(Logs().Contains("BrisolaLogo: End Cross Fade In"));
    Run(1.6f);
    EXPECT_FLOAT_EQ(FaderAlpha(), 0.0f);
    EXPECT_TRUE(Shown("LogoCanvas/Logo/Loading")) << "the guest road leaves the scene";
    EXPECT_EQ(SaveManager::GetLoginType(), "Guest");
    Run(1.8f);
    EXPECT_FLOAT_EQ(FaderAlpha(), 0.0f) << "2 s of pause";
    // 5 s have passed since the scene opened, so the story comes between about 5.8 and 6.6 s.
    const float left = SecondsUntil("Story", 2.0f);
    EXPECT_GT(left, 0.8f);
    EXPECT_LT(left, 1.6f);
}

TEST_F(BrisolaLogoTest, ALaterStartGoesToTheMainMenu) {
    // A saved version equal to the running one is what makes this a later start; it must be stored
    // before the scene opens.
    SaveManager::SetVersion(SaveManager::ApplicationVersion());
    OpenLogo();
    EXPECT_FALSE(CommonVariables::Instance->IsFirstOpen);
    EXPECT_GT(SecondsUntil("MainMenu", 8.0f), 5.5f);
}

TEST_F(BrisolaLogoTest, TheTesterPanelCanLeaveTheStoryOut) {
    engine::GameObject* panelObject = engine::GameObject::Create("Cheater");
    // OpenLogo loads a scene, which would otherwise destroy the panel before the logo can read its
    // option.
    engine::DontDestroyOnLoad(panelObject);
    Cheater* panel = panelObject->AddComponent<Cheater>();
    panel->CheaterOptions.EnableStory = false;
    OpenLogo();
    ASSERT_TRUE(CommonVariables::Instance->IsFirstOpen);
    EXPECT_GT(SecondsUntil("MainMenu", 8.0f), 0.0f);
}

TEST_F(BrisolaLogoTest, TheSavedStateIsInitialisedOncePerRun) {
    OpenLogo();
    ASSERT_TRUE(engine::PreferenceStore::Instance().HasKey("MusicVolume"));
    EXPECT_TRUE(SaveManager::GetIsMapPurchased("Map01"));
    // Removed as a probe: a second initialisation would write the key again. The logo member still
    // points into the first scene after the reload, so it is not used below.
    SaveManager::DeleteKey("MusicVolume");
    // A sign-out brings the run back to the logo.
    Load("BrisolaLogo");
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey("MusicVolume"));
    EXPECT_TRUE(SaveManager::HasInitialized());
}

TEST_F(BrisolaLogoTest, TermsAreAskedForUntilApprovedThenTheSignInRoadFollows) {
    OpenLogo();
    ASSERT_FALSE(SaveManager::GetTermsApprove());
    EXPECT_FALSE(Shown("LogoCanvas/Logo/TermsPopUp"));
    // Drops the events of the opening, so that the list compared below holds the pop-up's event
    // alone.
    analytics.clear();
    logo->CheckConsentCondition();
    EXPECT_TRUE(Shown("LogoCanvas/Logo/TermsPopUp"));
    EXPECT_FALSE(Shown("LogoCanvas/Logo/Loading"));
    EXPECT_EQ(analytics, (std::vector<std::string>{"Popup_Activated/TermsAndConditions/1"}));

    logo->ApproveTerms();
    EXPECT_FALSE(Shown("LogoCanvas/Logo/TermsPopUp"));
    EXPECT_TRUE(SaveManager::GetTermsApprove());
    EXPECT_TRUE(Shown("LogoCanvas/Logo/Loading"));
    EXPECT_EQ(analytics.back(), "Approved/TermsAndConditions/1");
}

TEST_F(BrisolaLogoTest, ApprovedTermsGoStraightOnToTheSignInRoad) {
    SaveManager::SetTermsApprove(true);
    OpenLogo();
    analytics.clear();
    // Called directly, without waiting for the fade. The approval saved earlier skips the pop-up,
    // so no event is reported either.
    logo->CheckConsentCondition();
    EXPECT_FALSE(Shown("LogoCanvas/Logo/TermsPopUp"));
    EXPECT_TRUE(Shown("LogoCanvas/Logo/Loading"));
    EXPECT_TRUE(analytics.empty());
}

}  // namespace
