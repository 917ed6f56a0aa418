// The boot-time sign-in choice and the login menu's roads on the installed embedded cloud, as
// a player walks them: guest, OS game services and the social network, each with its
// outcomes, the provider map, the cloud record's device id deciding between a first sign-in and
// taking the cloud copy, a failed read that touches nothing, and the safe sign-out.
#include <gtest/gtest.h>

#include <optional>

#include "accounts/DesktopProfiles.h"
#include "accounts/screens/FriendListManager.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/fixtures/SignInFixture.h"
#include "accounts/screens/LoginSystemManager.h"
#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "support/LoadedScenes.h"

namespace {

class SignInFlowTest : public SignInFixture {
protected:
    static constexpr const char* kSignInDialog = "DesktopSignIn";
    LoginSystemManager* Flow() { return Component<LoginSystemManager>("LogoCanvas/Logo"); }
    static bool SignedInToCloud() {
        VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
        return auth && auth->HasUserInfo();
    }
    // A cloud account of the game-services profile whose record another device wrote.
    void SeedGameServicesAccount(const std::string& profile, int coins, bool withSocialProfile = false) {
        ChooseGameServicesProfile(profile);
        ASSERT_NE(SignInGameServicesDirectly(), nullptr);
        if (withSocialProfile) {
            ChooseSocialProfile(profile);
            ASSERT_NE(LinkSocialDirectly(), nullptr);
            SocialNetwork().LogOut();
        }
        const int own = SaveManager::GetCoinCount();
        SaveManager::SetCoinCount(coins);
        UploadAs("other-device");
        SaveManager::SetCoinCount(own);
        SignOutLocally();
    }
    // The cloud user a provider's player id maps to, "" when none.
    std::string MappedUser(bool socialNetwork, const std::string& providerId) {
        std::string found;
        auto store = SaveManager::GetStorageService();
        auto onFound = [&](std::string uid) { found = uid; };
        if (socialNetwork) store->FindFriendFirebaseuidFromFacebookID(providerId, onFound);
        else store->FindFriendFirebaseuidFromGameServicesOfOSID(providerId, onFound);
        WaitFor([&] { return !found.empty(); }, 1.0f);
        return found;
    }
};

// ---------------------------------------------------------------- the boot decision

TEST_F(SignInFlowTest, AFirstStartSignsTheCloudOutAndShowsTheLoginMenu) {
    BootToDecision();
    EXPECT_TRUE(Shown(kLoginMenu));
    EXPECT_FALSE(Shown(kSigningIn));
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetLoginType(), "");
    EXPECT_FALSE(Shown("LogoCanvas/Logo/Loading")) << "the scene waits for the player's choice";
    Run(6.0f);
    EXPECT_EQ(ActiveScene(), "BrisolaLogo");
    EXPECT_TRUE(Shown("LogoCanvas/Logo/LoginMenu/Window/GameServicesGroup"));
    EXPECT_FALSE(Shown("LogoCanvas/Logo/LoginMenu/Window/GameCenterGroup"));
}

TEST_F(SignInFlowTest, AReturningGuestGoesStraightToTheMainMenu) {
    SaveManager::SetLoginType("Guest");
    SaveManager::SetVersion(SaveManager::ApplicationVersion());
    BootToDecision();
    EXPECT_FALSE(Shown(kLoginMenu));
    EXPECT_TRUE(Shown("LogoCanvas/Logo/Loading"));
    EXPECT_TRUE(UntilScene("MainMenu", 3.5f));
    EXPECT_FALSE(SignedInToCloud());
}

TEST_F(SignInFlowTest, AReturningGuestAuthenticatedWithTheGameServicesIsSignedInSilently) {
    SaveManager::SetLoginType("Guest");
    ChooseGameServicesProfile("Ayse");
    bool authenticated = false;
    GameServices().Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(WaitFor([&] { return authenticated; }));
    BootToDecision();
    EXPECT_FALSE(Shown(kLoginMenu));
    ASSERT_TRUE(UntilScene("Story"));
    EXPECT_TRUE(SignedInToCloud());
    EXPECT_EQ(SaveManager::GetLoginType(), "GameServicesOfOS");
    EXPECT_TRUE(SaveManager::HasSignedIn());
}

TEST_F(SignInFlowTest, WithCloudSaveOffEveryStartIsAGuestStart) {
    auto general = std::make_shared<GeneralConfig>();
    general->CloudSaveEnabled = false;
    RemoteConfigContainer::SetConfig("general", general);
    ChooseGameServicesProfile("Ayse");
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    SaveManager::SetSignedIn(true);
    SaveManager::SetLoginType("GameServicesOfOS");
    SaveManager::SetVersion(SaveManager::ApplicationVersion());
    BootToDecision();
    EXPECT_EQ(SaveManager::GetLoginType(), "Guest");
    EXPECT_FALSE(SignedInToCloud());
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_FALSE(Shown(kLoginMenu));
    EXPECT_TRUE(UntilScene("MainMenu", 3.5f));
}

TEST_F(SignInFlowTest, ASignedInPlayerSkipsTheMenuAndRefreshesTheSocialMap) {
    ChooseGameServicesProfile("Ayse");
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    ChooseSocialProfile("Ayse");
    std::shared_ptr<FirebaseUser> user = LinkSocialDirectly();
    ASSERT_NE(user, nullptr);
    bool loggedIn = false;
    SocialNetwork().Init([] {}, [](bool) {});
    SocialNetwork().LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult&) { loggedIn = true; });
    ASSERT_TRUE(WaitFor([&] { return loggedIn && SocialNetwork().IsLoggedIn(); }));
    SaveManager::SetSignedIn(true);
    SaveManager::SetLoginType("Facebook");
    SaveManager::SetVersion(SaveManager::ApplicationVersion());
    BootToDecision();
    EXPECT_FALSE(Shown(kLoginMenu));
    EXPECT_TRUE(SignedInToCloud());
    EXPECT_EQ(MappedUser(true, SocialNetwork().Profiles().Chosen()->id), user->UserId);
    EXPECT_TRUE(UntilScene("MainMenu", 3.5f));
}

TEST_F(SignInFlowTest, ACloudUserWithoutTheSignedInFlagIsSignedOutAndAsked) {
    ChooseGameServicesProfile("Ayse");
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    SaveManager::SetLoginType("GameServicesOfOS");
    BootToDecision();
    EXPECT_FALSE(SignedInToCloud());
    EXPECT_TRUE(Shown(kLoginMenu));
}

// ---------------------------------------------------------------- the login menu's roads

TEST_F(SignInFlowTest, TheGuestButtonLeavesAsAGuest) {
    BootToDecision();
    Tap(kGuestButton);
    EXPECT_EQ(SaveManager::GetLoginType(), "Guest");
    EXPECT_TRUE(Logs().Contains("LoginSystemManager: Logging in as a guest!"));
    EXPECT_FALSE(Shown(kLoginMenu));
    EXPECT_TRUE(UntilScene("Story", 4.0f)) << "the first start tells the story";
    EXPECT_FALSE(SignedInToCloud());
}

TEST_F(SignInFlowTest, ACancelledSocialLoginKeepsTheMenuWithTheOverlayHidden) {
    BootToDecision();
    Tap(kFacebookButton);  // no profile chosen: the sign-in dialog asks for one, and the player cancels
    ASSERT_TRUE(WaitFor([] { return engine::testing::IsShown(kSignInDialog); }));
    Tap(std::string(kSignInDialog) + "/Window/CancelButton");
    WaitFor([] { return false; }, 1.0f);
    EXPECT_FALSE(engine::testing::IsShown(kSignInDialog));
    EXPECT_TRUE(Shown(kLoginMenu));
    EXPECT_FALSE(Shown(kSigningIn));
    EXPECT_FALSE(SignedInToCloud());
    EXPECT_EQ(SaveManager::GetLoginType(), "");
    EXPECT_EQ(ActiveScene(), "BrisolaLogo");
}

TEST_F(SignInFlowTest, AFailedGameServicesSignInGoesOnAsAGuest) {
    BootToDecision();
    Tap(kGameServicesButton);  // no profile chosen: the sign-in dialog asks for one, and the player cancels
    EXPECT_TRUE(Shown(kSigningIn));
    ASSERT_TRUE(WaitFor([] { return engine::testing::IsShown(kSignInDialog); }));
    Tap(std::string(kSignInDialog) + "/Window/CancelButton");
    ASSERT_TRUE(WaitFor([] { return SaveManager::GetLoginType() == "Guest"; }));
    EXPECT_TRUE(Logs().Contains("LoginSystemManager: Start login to Game Services of OS!"));
    EXPECT_FALSE(Logs().Contains("LoginSystemManager: Logged in to Game Services of OS!"));
    EXPECT_FALSE(SignedInToCloud());
    EXPECT_TRUE(UntilScene("Story"));
}

struct NewAccountRoad {
    const char* name;
    bool socialNetwork;
    const char* loginType;
};
void PrintTo(const NewAccountRoad& road, std::ostream* os) { *os << road.name; }

class NewAccountTest : public SignInFlowTest, public ::testing::WithParamInterface<NewAccountRoad> {};

TEST_P(NewAccountTest, UploadsTheLocalProgressMapsTheProviderAndTellsTheStory) {
    const NewAccountRoad road = GetParam();
    BootToDecision();
    SaveManager::SetCoinCount(777);
    if (road.socialNetwork) ChooseSocialProfile("Mehmet");
    else ChooseGameServicesProfile("Mehmet");
    Tap(road.socialNetwork ? kFacebookButton : kGameServicesButton);
    ASSERT_TRUE(UntilScene("Story"));
    EXPECT_TRUE(Logs().Contains("LoginSystemManager: Skipping Remote Diff Selection (No device ID found)"));
    EXPECT_TRUE(SignedInToCloud());
    EXPECT_EQ(SaveManager::GetLoginType(), road.loginType);
    EXPECT_TRUE(SaveManager::HasSignedIn());
    EXPECT_TRUE(RemoteDiffResolver::userDataSynchroned);
    EXPECT_TRUE(CommonVariables::Instance->IsFirstLogin);
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); }));
    EXPECT_EQ(CloudCoins(), 777);
    const std::string providerId = road.socialNetwork ? SocialNetwork().Profiles().Chosen()->id
                                                      : GameServices().Profiles().Chosen()->id;
    EXPECT_EQ(MappedUser(road.socialNetwork, providerId), SaveManager::GetStorageService()->GetUserID());
}

INSTANTIATE_TEST_SUITE_P(Roads, NewAccountTest,
                         ::testing::Values(NewAccountRoad{"SocialNetwork", true, "Facebook"},
                                           NewAccountRoad{"GameServices", false, "GameServicesOfOS"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInFlowTest, AnExistingAccountFromTheMenuTakesTheCloudCopyWithoutAsking) {
    SeedGameServicesAccount("Ayse", 4321);
    BootToDecision();
    SaveManager::SetCoinCount(5);
    ASSERT_TRUE(Shown(kLoginMenu));
    Tap(kGameServicesButton);
    ASSERT_TRUE(UntilScene("MainMenu"));
    EXPECT_TRUE(Logs().Contains("LoginSystemManager: Device ID found, continue!"));
    EXPECT_TRUE(Logs().Contains("LoginSystemManager: Retrieve from remote has succeeded."));
    EXPECT_EQ(SaveManager::GetCoinCount(), 4321);
    EXPECT_EQ(SaveManager::GetLoginType(), "GameServicesOfOS");
    EXPECT_TRUE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("MainMenu"), 100000);
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("Map"), 100000);
    ASSERT_TRUE(WaitFor([&] { return CloudDeviceId() == SaveManager::GetDeviceID(); })) << "uploaded back once";
    EXPECT_EQ(CloudCoins(), 4321);
}

TEST_F(SignInFlowTest, AGameServicesAccountThatAlsoHasTheSocialNetworkSavesTheSocialLoginType) {
    SeedGameServicesAccount("Ayse", 300, true);
    BootToDecision();
    Tap(kGameServicesButton);
    ASSERT_TRUE(UntilScene("MainMenu"));
    EXPECT_EQ(SaveManager::GetLoginType(), "Facebook");
    EXPECT_EQ(SaveManager::GetCoinCount(), 300);
}

TEST_F(SignInFlowTest, AFailedDeviceIdReadTouchesNeitherCopy) {
    SeedGameServicesAccount("Ayse", 4321);
    BootToDecision();
    SaveManager::SetCoinCount(5);
    failReads->store(1);
    Tap(kGameServicesButton);
    ASSERT_TRUE(WaitFor([] { return SaveManager::GetLoginType() == "Guest"; }));
    EXPECT_TRUE(Logs().Contains("LoginSystemManager: Could not read the cloud record; the progress stays on this device."));
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_FALSE(RemoteDiffResolver::userDataSynchroned);
    EXPECT_FALSE(CommonVariables::Instance->IsFirstLogin);
    EXPECT_EQ(SaveManager::GetCoinCount(), 5);
    EXPECT_EQ(CloudDeviceId(), "other-device") << "nothing was uploaded over the cloud copy";
    EXPECT_EQ(CloudCoins(), 4321);
}

TEST_F(SignInFlowTest, AFailedRecordReadKeepsTheLocalProgressAndUploadsNothing) {
    SeedGameServicesAccount("Ayse", 4321);
    BootToDecision();
    SaveManager::SetCoinCount(5);
    ChooseGameServicesProfile("Ayse");
    bool found = false;
    Flow()->SignInWithGameServicesOfOS([&](bool f) { found = f; });
    ASSERT_TRUE(WaitFor([&] { return found; }));
    failReads->store(1);
    Flow()->OnRemoteDataSelected();
    ASSERT_TRUE(UntilScene("MainMenu"));
    EXPECT_TRUE(Logs().Contains("LoginSystemManager: Could not read the cloud record; the local progress is kept."));
    EXPECT_EQ(SaveManager::GetCoinCount(), 5);
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_FALSE(RemoteDiffResolver::userDataSynchroned);
    EXPECT_EQ(CloudDeviceId(), "other-device");
}

TEST_F(SignInFlowTest, AFailedCloudSignInMapsNoProviderId) {
    BootToDecision();
    // Mehmet's social identity already belongs to a cloud account of its own.
    ChooseSocialProfile("Mehmet");
    ASSERT_NE(SignInSocialDirectly(), nullptr);
    SignOutLocally();
    ChooseGameServicesProfile("Ayse");
    std::shared_ptr<FirebaseUser> ayse = SignInGameServicesDirectly();
    ASSERT_NE(ayse, nullptr);
    bool answered = false, found = true;
    Flow()->SignInWithFacebook([&](bool f) { answered = true; found = f; });
    ASSERT_TRUE(WaitFor([&] { return answered; }));
    EXPECT_FALSE(found) << "the social identity cannot be linked to a second account";
    ASSERT_TRUE(SignedInToCloud());
    EXPECT_EQ(VelmoraFirebaseAuthentication::instance->GetUserInfo()->UserId, ayse->UserId);
    EXPECT_EQ(MappedUser(true, SocialNetwork().Profiles().Chosen()->id), "") << "no map without that sign-in";
    EXPECT_FALSE(SaveManager::HasSignedIn());
}

// ---------------------------------------------------------------- sign-out

class SignOutTest : public SignInFlowTest {
protected:
    // A first sign-in from the login menu, then 900 coins of play in the story's scene.
    void SignInAsANewAccountAndPlay() {
        BootToDecision();
        ChooseGameServicesProfile("Ayse");
        Tap(kGameServicesButton);
        ASSERT_TRUE(UntilScene("Story"));
        SaveManager::SetCoinCount(900);
    }
    // The sign-out of the flow, as the settings' confirmation runs it.
    void SignOut() {
        engine::GameObject* holder = engine::GameObject::Create("LoginSystem");
        holder->AddComponent<LoginSystemManager>()->SignOut([&](bool ok) { signedOut = ok; });
        ASSERT_TRUE(WaitFor([&] { return signedOut.has_value(); }));
    }
    std::optional<bool> signedOut;
};

TEST_F(SignOutTest, UploadsThenWipesAndReturnsToTheLogo) {
    ASSERT_NO_FATAL_FAILURE(SignInAsANewAccountAndPlay());
    FriendListManager::checkedBefore = true;
    ASSERT_NO_FATAL_FAILURE(SignOut());
    EXPECT_TRUE(*signedOut);
    EXPECT_FALSE(FriendListManager::checkedBefore) << "the next account's friends are collected afresh";
    EXPECT_FALSE(SignedInToCloud());
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetLoginType(), "GameServicesOfOS") << "kept for the next boot";
    EXPECT_EQ(SaveManager::GetCoinCount(), 0) << "the local progress was wiped";
    EXPECT_TRUE(UntilScene("BrisolaLogo"));
    // The final upload holds the last progress.
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    EXPECT_EQ(CloudCoins(), 900);
}

class FailedFinalUploadTest : public SignOutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedFinalUploadTest, KeepsTheProgressAndTheSignIn) {
    ASSERT_NO_FATAL_FAILURE(SignInAsANewAccountAndPlay());
    ASSERT_TRUE(WaitFor([&] { return CloudCoins() >= 0; })) << "the first sign-in's upload landed";
    if (GetParam()) RemoteDiffResolver::userDataSynchroned = false;  // not reconciled: no upload may run
    else failUploads->store(1);
    FriendListManager::checkedBefore = true;
    ASSERT_NO_FATAL_FAILURE(SignOut());
    EXPECT_FALSE(*signedOut);
    EXPECT_TRUE(FriendListManager::checkedBefore) << "still signed in: the friends stay known";
    EXPECT_TRUE(SignedInToCloud());
    EXPECT_TRUE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetCoinCount(), 900);
    WaitFor([] { return false; }, 1.0f);
    EXPECT_EQ(ActiveScene(), "Story");
    EXPECT_NE(CloudCoins(), 900) << "the cloud copy is the first sign-in's";
}

INSTANTIATE_TEST_SUITE_P(Upload, FailedFinalUploadTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "NotReconciled" : "WriteFails"); });

}  // namespace
