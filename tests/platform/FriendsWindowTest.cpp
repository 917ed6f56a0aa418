// Friends and gifts in the window, on one shared embedded cloud: a friend with a cloud account
// sends the player a gift; the player signs in through the login menu on a fresh data folder,
// finds the friend in the social screen's friends tab with the friend's level, claims the gift
// and the wallet header shows it; back on the player's first device, the choice screen offers the
// cloud copy with that progress. The sign-in choice, the friends tab, the gifts tab and the choice
// screen are kept in the test output folder.
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "accounts/DesktopAccounts.h"
#include "accounts/DesktopProfiles.h"
#include "accounts/ISocialNetworkPlatform.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/screens/FriendListManager.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "accounts/screens/RewardsManager.h"
#include "data/IStorageService.h"
#include "data/SaveManager.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "menus/BrisolaLogo.h"
#include "services/VelmoraFirebaseDependencyChecker.h"
#include "engine/host/SettingsFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

namespace {

const std::string kScreen = "MainMenu/MenuCanvas/InviteAndGift";
const std::string kMapButton = "MainMenu/MenuCanvas/MapsMenu/FriendsInviteButton";

class FriendsWindowTest : public GameWindowFixture {
protected:
    void TearDown() override {
        EndRun();
        GameWindowFixture::TearDown();
    }
    // Ends the game's run as quitting it would: its objects, its run-long flags, its cloud.
    void EndRun() {
        SaveManager::ReleaseStorageService();
        DesktopAccounts::Shutdown();
        engine::Runtime::Get().Reset();
        engine::EventSystem::Get().Reset();
        FriendListManager::ResetState();
        RemoteDiffResolver::ResetState();
        VelmoraFirebaseAuthentication::ResetState();
        VelmoraFirebaseDependencyChecker::ResetState();
        BrisolaLogo::OnStartAuthentication.Clear();
        RemoteConfigContainer::Clear();
    }
    // Starts the game on a device of its own: its preferences and data folder, the shared cloud.
    void StartDevice(const std::string& device) {
        if (launched) EndRun();
        launched = true;
        engine::PreferenceStore::CloseShared();
        engine::PreferenceStore::OpenShared(folder + "/" + device + "-preferences.sqlite");
        SaveManager::ResetInitialization();
        TakeTodaysDailyBonus();
        engine::LocalizationManager::Reset();
        engine::LocalizationManager::SetCurrentLanguage("English");
        const std::string settings = folder + "/settings.json";
        std::ofstream(settings) << R"({"cloud": {"backend": "embedded", "storePath": ")" << folder << R"(/shared-cloud.sqlite"}})";
        ASSERT_TRUE(DesktopAccounts::Install({folder + "/" + device + "-data", std::string(ASSETS_DIR) + "/Cloud/database.rules.json",
                                              engine::SettingsFile(settings)}));
        SaveManager::SetVersion(SaveManager::ApplicationVersion());
        platform->Launch("VelmoraLogo");
        ASSERT_TRUE(Until([&] { return Scene() == "BrisolaLogo"; }, 6.0f));
    }
    // The login menu of a first start, with the main menu's tour switched off.
    void AtTheLoginMenu() {
        ASSERT_TRUE(Until([&] { return Shown("LogoCanvas/Logo/LoginMenu/Window/FacebookButton"); }, 4.0f));
        auto general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
        ASSERT_NE(general, nullptr);
        general->MenuTutorialEnabled = false;  // the main menu's tour would cover the map page
    }
    // Past the story, when a first start on the device tells it, to the main menu faded in.
    void OnToTheMainMenu() {
        ASSERT_TRUE(FramesUntil([&] { return Scene() == "Story" || Scene() == "MainMenu"; })) << Scene();
        if (Scene() == "Story") {
            Until([] { return false; }, 1.0f);  // the buttons hide themselves when the story starts
            ASSERT_TRUE(Until([&] { return Shown("StoryCanvas/StoryTeller/StoryManager/SkipButton"); }, 20.0f));
            Click("StoryCanvas/StoryTeller/StoryManager/SkipButton");
            ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }, 3.0f));
        }
        ASSERT_TRUE(Until([&] { return !Find("MainMenu/MenuCanvas/Fader")->activeSelf(); }, 2.0f));
    }
    bool launched = false;
    DesktopSocialNetwork& Social() { return dynamic_cast<DesktopSocialNetwork&>(ISocialNetworkPlatform::Current()); }
    void Choose(const std::string& name) {
        std::optional<bool> chosen;
        Social().Profiles().Choose(name, [&](bool ok) { chosen = ok; });
        ASSERT_TRUE(FramesUntil([&] { return chosen.has_value(); }));
        ASSERT_TRUE(*chosen) << name;
    }
    // Signs the chosen profile in to the cloud, as its own device did before; its cloud user id.
    std::string SignInElsewhere() {
        std::optional<bool> answered;
        VelmoraFirebaseAuthentication::instance->SigninWithFacebook(
            Social().Profiles().Credential(), [&](std::shared_ptr<AuthResult> r) { answered = r && r->User; });
        EXPECT_TRUE(FramesUntil([&] { return answered.has_value(); }));
        EXPECT_TRUE(answered.value_or(false));
        EXPECT_TRUE(SaveManager::HasStorageService());
        return SaveManager::HasStorageService() ? SaveManager::GetStorageService()->GetUserID() : "";
    }
    void SignOutElsewhere() {
        VelmoraFirebaseAuthentication::instance->SignOut();
        SaveManager::ReleaseStorageService();
    }
    // Waits for the store's one worker to have done what was asked before.
    void Settle() {
        std::optional<bool> answered;
        SaveManager::GetStorageService()->RetrieveDeviceID([&](CloudReadOutcome, std::optional<std::string>) { answered = true; });
        ASSERT_TRUE(FramesUntil([&] { return answered.has_value(); }));
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* go = Find(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "missing";
    }
    // Clicks once the menus have finished changing screens.
    void ClickWhenSettled(const std::string& path) {
        engine::GameObject* canvas = Find("MainMenu/MenuCanvas");
        MenuSystem* menus = canvas ? canvas->GetComponent<MenuSystem>() : nullptr;
        ASSERT_NE(menus, nullptr);
        ASSERT_TRUE(Until([&] { return !menus->menuChangeLock; }, 3.0f));
        Click(path);
    }
};

TEST_F(FriendsWindowTest, AFriendsGiftIsFoundInTheFriendsListClaimedAndOfferedOnTheFirstDevice) {
    // Berk's first device: a new account through the login menu.
    StartDevice("berk-tablet");
    AtTheLoginMenu();
    Keep("friends_sign_in_choice.png");
    SaveManager::SetCoinCount(300);
    Choose("Berk");
    Click("LogoCanvas/Logo/LoginMenu/Window/FacebookButton");
    OnToTheMainMenu();
    ASSERT_TRUE(SaveManager::HasStorageService());
    const std::string berk = SaveManager::GetStorageService()->GetUserID();
    ASSERT_TRUE(FramesUntil([] { return RemoteDiffResolver::userDataSynchroned; }));

    // Aylin, at level 6, sends Berk a gift from her own device.
    StartDevice("aylin-phone");
    AtTheLoginMenu();
    Choose("Aylin");
    ASSERT_FALSE(SignInElsewhere().empty());
    SaveManager::GetStorageService()->SetFacebookMap(Social().Profiles().Chosen()->id);
    SaveManager::SetExperienceLevel(6);
    std::optional<bool> uploaded;
    SaveManager::UploadUserData([&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(FramesUntil([&] { return uploaded.has_value(); }));
    ASSERT_TRUE(*uploaded);
    SaveManager::GetStorageService()->SetGift(berk, "trade");
    Settle();
    SignOutElsewhere();

    // Berk signs in on a fresh data folder through the login menu.
    StartDevice("berk-laptop");
    AtTheLoginMenu();
    Choose("Berk");
    Click("LogoCanvas/Logo/LoginMenu/Window/FacebookButton");
    OnToTheMainMenu();
    ASSERT_EQ(SaveManager::GetStorageService()->GetUserID(), berk);
    ASSERT_TRUE(FramesUntil([&] {
        return FriendListManager::Instance && FriendListManager::Instance->friendDataDict.Count() == 1 &&
               RewardsManager::Instance && RewardsManager::Instance->rewardsData.Count() == 1;
    }));
    ASSERT_TRUE(Shown(kMapButton)) << "a social player's map page has the friends button";
    EXPECT_EQ(TextAt(kMapButton + "/IconHolder/NotificationParentObject/Count"), "1");

    ClickWhenSettled(kMapButton);
    ASSERT_TRUE(Until([&] { return Top("MainMenu/MenuCanvas") == "InviteAndGift"; }, 2.0f));
    ClickWhenSettled(kScreen + "/Window/Tabs/FriendsTab");
    Until([] { return false; }, 0.3f);
    const std::string rows = kScreen + "/Window/Panels/Friends/List/Viewport/Content";
    ASSERT_EQ(Find(rows)->childCount(), 1);
    const std::string row = rows + "/" + Find(rows)->GetChild(0)->name;
    EXPECT_EQ(TextAt(row + "/Name"), "Aylin");
    EXPECT_EQ(TextAt(row + "/Level/Value"), "6");
    // A friend listed after the first sign-in can have a gift four hours later.
    EXPECT_FALSE(Find(row + "/GiftButton")->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(Find(row + "/CountDown")->activeSelf());
    Keep("friends_list.png");

    Click(kScreen + "/Window/Tabs/GiftsTab");
    Until([] { return false; }, 0.3f);
    const std::string gifts = kScreen + "/Window/Panels/Gifts/List/Viewport/Content";
    ASSERT_EQ(Find(gifts)->childCount(), 1);
    const std::string gift = gifts + "/" + Find(gifts)->GetChild(0)->name;
    EXPECT_EQ(TextAt(gift + "/Text"), "Aylin sent you a gift!");
    Keep("friends_gifts.png");
    Click(gift + "/ClaimButton");
    ASSERT_TRUE(FramesUntil([&] { return RewardsManager::Instance->rewardsData.Count() == 0; }));
    ASSERT_TRUE(Until([&] { return Top("MainMenu/MenuCanvas") == "RewardPopupMenu"; }, 2.0f));
    Until([] { return false; }, 2.0f);  // the header counts up
    const int coins = SaveManager::GetCoinCount();
    const int diamonds = SaveManager::GetDiamondCount();
    EXPECT_TRUE(coins > 300 || diamonds > 0) << "the claim paid a reward";
    EXPECT_EQ(TextAt("MainMenu/MenuCanvas/TopMenu/ButtonHolder/CoinContainerButton/CoinText"), std::to_string(coins));
    EXPECT_EQ(TextAt("MainMenu/MenuCanvas/TopMenu/ButtonHolder/DiamondContainerButton/DiamondText"), std::to_string(diamonds));
    EXPECT_FALSE(Find(gift + "/ClaimButton")->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(Shown(kMapButton + "/IconHolder/NotificationParentObject"));
    const int level = SaveManager::GetExperienceLevel();
    // The periodic upload, now.
    std::optional<bool> saved;
    SaveManager::TryToUpload([&](bool ok) { saved = ok; });
    ASSERT_TRUE(FramesUntil([&] { return saved.has_value(); }));
    ASSERT_TRUE(*saved);

    // Back on the first device, still signed in: the cloud copy is another device's.
    StartDevice("berk-tablet");
    RemoteConfigContainer::GetConfig<GeneralConfig>("general")->MenuTutorialEnabled = false;
    OnToTheMainMenu();
    ASSERT_TRUE(FramesUntil([&] { return Top("MainMenu/MenuCanvas") == "RemoteDiff"; }));
    Until([] { return false; }, 1.2f);  // faded in
    const std::string choice = "MainMenu/MenuCanvas/RemoteDiff/Window";
    EXPECT_EQ(TextAt(choice + "/Cloud/Coins/Value"), std::to_string(coins));
    EXPECT_EQ(TextAt(choice + "/Cloud/Diamonds/Value"), std::to_string(diamonds));
    EXPECT_EQ(TextAt(choice + "/Cloud/Level/Value"), std::to_string(level));
    EXPECT_EQ(TextAt(choice + "/Local/Coins/Value"), "300");
    EXPECT_TRUE(Find(choice + "/Cloud/Button")->GetComponent<engine::Button>()->interactable());
    Keep("friends_remote_diff.png");
}

}  // namespace
