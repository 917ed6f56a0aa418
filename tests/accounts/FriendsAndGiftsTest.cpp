// The friends list and the gifts between friends, on one shared embedded cloud: the rows of the
// social screen and their text, the once-a-day send with its countdown, the received gifts'
// tab, a claim paying once, the badge count, a failed claim, and the gift merge that follows the
// cloud's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "accounts/fixtures/FriendsFixture.h"
#include "accounts/screens/FriendListManager.h"
#include "accounts/screens/RewardRow.h"
#include "accounts/screens/RewardsManager.h"
#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "engine/util/Random.h"
#include "menus/MenuSystem.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

namespace {

// Both row paths name the scroll content that holds the rows. A row is a child called "Friend "
// plus the user id or "Gift " plus the gift key, so tests address one friend or gift by building
// on these paths.
const std::string kRows = std::string("MainMenu/MenuCanvas/InviteAndGift/Window/Panels/Friends/List/Viewport/Content");
const std::string kGiftRows = std::string("MainMenu/MenuCanvas/InviteAndGift/Window/Panels/Gifts/List/Viewport/Content");
const std::string kTabs = std::string("MainMenu/MenuCanvas/InviteAndGift/Window/Tabs");

// Shared ground for the friend and gift tests. A test usually prepares the other players' cloud
// accounts first, then signs in Ayse, sets her local save and opens the main menu, which starts
// the friend collection and the gift pull. Both finish some frames later, so tests wait on the
// managers' dictionaries before they open a tab: the rows are built once per screen from what is
// there at that moment.
class FriendsAndGiftsTest : public FriendsFixture {
protected:
    void SetUp() override {
        FriendsFixture::SetUp();
        // A fixed start time keeps the gift waits computable, and the tests move or compare
        // against this clock. It is set after the base set-up.
        SetLocalTime(engine::DateTime(2026, 12, 28, 10, 0, 0));
        SaveManager::SetVersion(SaveManager::ApplicationVersion());
        // The handler captures this fixture, so it must not outlive the test; TearDown clears the
        // delegate for that reason.
        AnalyticsBroadcaster::DelegateSetUserProperties += [this](const AnalyticsBroadcaster::StringParams* texts,
                                                                  const AnalyticsBroadcaster::NumericParams*) {
            // The text map may be null, when only numbers are reported. A property reported twice
            // keeps its last value.
            if (texts)
                for (const auto& [name, value] : *texts) userProperties[name] = value;
        };
    }
    void TearDown() override {
        // Dropped before the base tear-down, so nothing that is reported while the game shuts down
        // reaches a fixture that is going away.
        AnalyticsBroadcaster::DelegateSetUserProperties.Clear();
        FriendsFixture::TearDown();
    }
    // Text properties by name. Reading a name that was not reported gives an empty text, so the
    // expectation fails with a readable message.
    std::map<std::string, std::string> userProperties;
    // Opens the social screen from the map page and shows the tab, as a player would.
    void OpenTab(const std::string& tab) {
        MenuSystem* menus = Component<MenuSystem>("MainMenu/MenuCanvas");
        // A screen on top is not enough: while the menu change lock is held a transition is still
        // running, so both conditions are awaited. A failed assertion here leaves only this
        // helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(WaitFor([&] { return !menus->menuChangeLock && TopScreen() == "MapsMenu"; })) << TopScreen();
        ASSERT_TRUE(Find(kMapButton)->activeInHierarchy()) << "the map page's social button is hidden";
        Tap(kMapButton);
        // The tabs are tapped only after the social screen is on top and its opening transition
        // has released the lock.
        ASSERT_TRUE(WaitFor([&] { return !menus->menuChangeLock && TopScreen() == "InviteAndGift"; })) << TopScreen();
        Tap(kTabs + "/" + tab);
        Run(0.2f);
    }
    bool FriendsListed(size_t count) {
        // The manager is looked up again at each poll because it may not exist yet. The count must
        // match exactly, and the wait ends at the first match, so it doesn't prove that collecting
        // has finished.
        return WaitFor([&] {
            FriendListManager* manager = FriendListManager::Instance.Get();
            return manager && manager->friendDataDict.Count() == count;
        });
    }
    // The social profile's cloud account, made on another device and signed out; its user id.
    std::string AccountOf(const std::string& name) {
        ChooseSocialProfile(name);
        // The sign-in gives the profile its cloud account, and the id has to be read before
        // signing out. A failure returns an empty text, which callers assert against.
        if (!SignInSocialDirectly() || !SaveManager::HasStorageService()) return "";
        const std::string uid = SaveManager::GetStorageService()->GetUserID();
        SignOutLocally();
        return uid;
    }
    std::string Row(const std::string& uid) { return kRows + "/Friend " + uid; }
    // Gives -1 without a manager, so that waiting for 0 gifts can't succeed just because nothing
    // exists to hold them.
    int Gifts() { return RewardsManager::Instance ? static_cast<int>(RewardsManager::Instance->rewardsData.Count()) : -1; }
};

// Three social friends exist, but only Mehmet and Zeynep have cloud accounts. The reported counts
// are therefore 3 and 2, while the list and the screen show two rows.
TEST_F(FriendsAndGiftsTest, FriendsWithACloudAccountAreListedWithTheirNameAndLevel) {
    const std::string mehmet = MakeFriend("Mehmet", 7, 900);
    const std::string zeynep = MakeFriend("Zeynep", 3, 40);
    ChooseSocialProfile("Stranger");  // a social profile that never signed in to the cloud
    SignInPlayer("Ayse");
    OpenMainMenu();
    ASSERT_TRUE(FriendsListed(2));
    // The flag is awaited separately from the count, since both friends being in the dictionary
    // doesn't say that the flag has been set.
    ASSERT_TRUE(WaitFor([] { return FriendListManager::checkedBefore; }));
    const FriendListData* m = FriendListManager::Instance->friendDataDict.Find(mehmet);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->authProviderInfo.name, "Mehmet");
    EXPECT_EQ(m->authProviderInfo.authprovidername, "facebook");
    EXPECT_EQ(m->firebaseInfo.ToString(), "level : 7 , exp : 0 , coin : 900 , diamond: 0");
    EXPECT_EQ(userProperties["Friend_Count"], "3") << "every social friend counts, with a cloud account or not";
    EXPECT_EQ(userProperties["Signed_Friend_Count"], "2");

    OpenTab("FriendsTab");
    EXPECT_EQ(TextAt(Row(mehmet) + "/Name"), "Mehmet");
    EXPECT_EQ(TextAt(Row(mehmet) + "/Level/Value"), "7");
    EXPECT_EQ(TextAt(Row(zeynep) + "/Name"), "Zeynep");
    EXPECT_EQ(TextAt(Row(zeynep) + "/Level/Value"), "3");
    EXPECT_EQ(Find(kRows)->childCount(), 2);
    // The content height follows the row count: each row takes 110 + 25 = 135, so two rows make
    // 270.
    EXPECT_FLOAT_EQ(Component<engine::RectTransform>(kRows)->sizeDelta.y, (110.0f + 25.0f) * 2.0f);
    EXPECT_TRUE(Logs().Contains("FriendListManager.GetFriends: facebookid: "));
    // Ayse came in through the social network alone, so the game-services half of the collection
    // reports that it has no login and adds nobody.
    EXPECT_TRUE(Logs().Contains("FriendListManager - GetFriends - Has not login to game services yet!"));
}

TEST_F(FriendsAndGiftsTest, APlayerWithoutFriendsSeesNoRowsEvenWhenFriendsArriveLater) {
    SignInPlayer("Ayse");
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([] { return FriendListManager::checkedBefore; }));
    OpenTab("FriendsTab");
    EXPECT_EQ(Find(kRows)->childCount(), 0);
    // The entry goes straight into the dictionary after the screen has built its (empty) rows. If
    // reopening the screen rebuilt them, this friend would appear as a row.
    FriendListManager::Instance->friendDataDict.Add("late", FriendListData());
    Tap("MainMenu/MenuCanvas/InviteAndGift/Window/CloseButton");
    Run(0.6f);
    OpenTab("FriendsTab");
    EXPECT_EQ(Find(kRows)->childCount(), 0) << "the rows are built once per screen";
}

TEST_F(FriendsAndGiftsTest, AFriendFoundTwiceIsListedOnceWithTheFirstAnswer) {
    const std::string mehmet = MakeFriend("Mehmet", 7, 900);
    SignInPlayer("Ayse");
    OpenMainMenu();
    ASSERT_TRUE(FriendsListed(1));
    // The same user id arrives again with another name and provider. The first entry must win, so
    // both fields are checked afterwards.
    FriendListManager::Instance->AddToDictionary(*SaveManager::GetStorageService(), mehmet, "Mehmet G.", "gs-mehmet",
                                                 "playservices");
    // The condition is never true, so this simply lets one second pass. Without it the checks
    // could run before the second answer arrived and would pass for the wrong reason.
    WaitFor([] { return false; }, 1.0f);
    ASSERT_EQ(FriendListManager::Instance->friendDataDict.Count(), 1u);
    EXPECT_EQ(FriendListManager::Instance->friendDataDict.Find(mehmet)->authProviderInfo.authprovidername, "facebook");
    EXPECT_EQ(FriendListManager::Instance->friendDataDict.Find(mehmet)->authProviderInfo.name, "Mehmet");
}

TEST_F(FriendsAndGiftsTest, GameServicesFriendsAreListedWithoutTheSocialNetworksListEveryMainMenuLoad) {
    ChooseGameServicesProfile("Kerem");
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    const std::string kerem = SaveManager::GetStorageService()->GetUserID();
    // Kerem's account is given his game-services id before he signs out. Ayse's list is later
    // expected to hold him under his cloud user id, not under this id.
    SaveManager::GetStorageService()->SetGameServicesOfOSMap(GameServices().Profiles().Chosen()->id);
    SaveManager::SetExperienceLevel(9);
    UploadAs("kerem-phone");
    SignOutLocally();
    ChooseGameServicesProfile("Ayse");
    ASSERT_NE(SignInGameServicesDirectly(), nullptr);
    bool authenticated = false;
    // Signing in to the cloud and authenticating with the game services are separate steps, and
    // this test does both before the menu loads.
    GameServices().Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(WaitFor([&] { return authenticated; }));
    SaveManager::SetSignedIn(true);
    SaveManager::SetLoginType("GooglePlay");
    OpenMainMenu();
    ASSERT_TRUE(FriendsListed(1));
    const FriendListData* friendData = FriendListManager::Instance->friendDataDict.Find(kerem);
    ASSERT_NE(friendData, nullptr);
    EXPECT_EQ(friendData->authProviderInfo.authprovidername, "playservices");
    EXPECT_EQ(friendData->authProviderInfo.name, "Kerem");
    EXPECT_EQ(friendData->firebaseInfo.level, 9);
    EXPECT_FALSE(FriendListManager::checkedBefore) << "the social network gave no list";
    // Counts collections by their log line. Searching backwards from position 0 can match only at
    // the start, so this is a "starts with" test, and the id that follows the prefix doesn't
    // matter.
    auto listings = [&] {
        int lines = 0;
        for (const auto& entry : Logs().Entries())
            if (entry.line.rfind("FriendListManager.GetFriends: facebookid: ", 0) == 0) ++lines;
        return lines;
    };
    EXPECT_EQ(listings(), 1);
    // The second load must add exactly one more line, taking the count from 1 to 2.
    OpenMainMenu();
    EXPECT_TRUE(WaitFor([&] { return listings() == 2; }))
        << "every main-menu load collects again";
}

struct AwayCase {
    const char* name;
    double secondsAway;  // negative: the game never lost focus in this run
    bool collects;
};
// GoogleTest finds this overload by the argument's type and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

class FocusCollectionTest : public FriendsAndGiftsTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(FocusCollectionTest, ReturningMoreThan900SecondsLaterCollectsTheFriendsAgain) {
    MakeFriend("Mehmet", 7, 900);
    SignInPlayer("Ayse");
    OpenMainMenu();
    ASSERT_TRUE(FriendsListed(1));
    FriendListManager* manager = FriendListManager::Instance.Get();
    // The negative case skips the loss of focus and leaves the clock alone, yet a collection is
    // still expected: regaining focus with no recorded departure counts as long enough.
    if (GetParam().secondsAway >= 0.0) {
        manager->OnApplicationFocus(false);
        SetLocalTime(engine::DateTime::Now().AddSeconds(GetParam().secondsAway));
    }
    // The list is checked right after this call without running a frame. A collection empties it
    // inside the call and refills it later, so 0 means collecting has begun and 1 means the old
    // entry was left alone.
    manager->OnApplicationFocus(true);
    // A collection starts from an empty list.
    EXPECT_EQ(manager->friendDataDict.Count(), GetParam().collects ? 0u : 1u);
    // Holds in both outcomes: either the friend was never removed or the new collection has found
    // him again.
    EXPECT_TRUE(FriendsListed(1));
}

// The limit is strict: 900.0 seconds doesn't collect and 900.2 does. Test names may contain only
// letters, digits and underscores, which is why the fraction is spelled out.
INSTANTIATE_TEST_SUITE_P(FriendsAway, FocusCollectionTest,
                         ::testing::Values(AwayCase{"For899Seconds", 899.0, false}, AwayCase{"For900Seconds", 900.0, false},
                                           AwayCase{"For900Point2Seconds", 900.2, true},
                                           AwayCase{"NeverAway", -1.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unnamed namespace keeps this type apart from the struct of the same name in the
// game-services tests.
struct LoginCase {
    const char* name;
    const char* loginType;
    bool friendsOn;
    bool shown;
};
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class SocialButtonTest : public FriendsAndGiftsTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SocialButtonTest, TheMapPageShowsTheSocialButtonOnlyToSocialPlayersWithFriendsOn) {
    // Both the config and the saved login type are in place before the menu loads. Nobody signs in
    // here, so the button's state comes from these two settings and not from a live session.
    auto general = std::make_shared<GeneralConfig>();
    general->Enabled = true;
    general->MenuTutorialEnabled = false;
    general->FriendsInviteEnabled = GetParam().friendsOn;
    RemoteConfigContainer::SetConfig("general", general);
    SaveManager::SetLoginType(GetParam().loginType);
    OpenMainMenu();
    EXPECT_EQ(Find(kMapButton)->activeSelf(), GetParam().shown);
}

// Two conditions must hold together. Turning friends off hides the button from a Facebook player,
// and a guest or GooglePlay player doesn't see it even with friends on.
INSTANTIATE_TEST_SUITE_P(Logins, SocialButtonTest,
                         ::testing::Values(LoginCase{"Facebook", "Facebook", true, true},
                                           LoginCase{"FacebookWithFriendsOff", "Facebook", false, false},
                                           LoginCase{"Guest", "Guest", true, false},
                                           LoginCase{"GameServices", "GooglePlay", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GiftTimeCase {
    const char* name;
    int minutesAgo;  // -1: nothing saved
    bool firstLogin;
    bool usable;
};
void PrintTo(const GiftTimeCase& c, std::ostream* os) { *os << c.name; }

class GiftTimeTest : public FriendsAndGiftsTest, public ::testing::WithParamInterface<GiftTimeCase> {};

// The wait is 24 hours, or 1440 minutes, and the cases lie one minute to either side of it. A
// friend without a saved time is given one when listed, and that seeded time decides whether the
// button starts usable.
TEST_P(GiftTimeTest, TheSendButtonWaits1440MinutesAfterTheLastGift) {
    const std::string mehmet = MakeFriend("Mehmet", 4, 10);
    SignInPlayer("Ayse");
    UploadAs(SaveManager::GetDeviceID());  // a cloud record of this device: the main menu marks no first login
    const engine::DateTime now = engine::DateTime::Now();
    // Saved before the menu loads, so the listing finds a time and doesn't seed its own.
    if (GetParam().minutesAgo >= 0) SaveManager::SaveGiftTime(mehmet, now.AddMinutes(-GetParam().minutesAgo));
    // Set after the upload and before the friends are collected, because the seeded time depends
    // on it.
    CommonVariables::Instance->IsFirstLogin = GetParam().firstLogin;
    OpenMainMenu();
    ASSERT_TRUE(FriendsListed(1));
    ASSERT_TRUE(SaveManager::HasGiftTime(mehmet));
    if (GetParam().minutesAgo < 0) {
        // At a first login the time is seeded 24 hours back, so the wait is already over and a
        // gift can be sent at once. Later it is seeded 20 hours back, which leaves 4 hours to
        // wait. The tolerance of 0.01 hours is 36 seconds.
        const double seeded = (now - engine::DateTime::FromBinary(SaveManager::GetGiftTime(mehmet))).TotalHours();
        EXPECT_NEAR(seeded, GetParam().firstLogin ? 24.0 : 20.0, 0.01);
    }
    OpenTab("FriendsTab");
    EXPECT_EQ(Usable(Row(mehmet) + "/GiftButton"), GetParam().usable);
    // The countdown and the usable button exclude each other.
    EXPECT_EQ(Find(Row(mehmet) + "/CountDown")->activeSelf(), !GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(Waits, GiftTimeTest,
                         ::testing::Values(GiftTimeCase{"SentA1439MinutesAgo", 1439, false, false},
                                           GiftTimeCase{"SentA1441MinutesAgo", 1441, false, true},
                                           GiftTimeCase{"NewFriendAtFirstLogin", -1, true, true},
                                           GiftTimeCase{"NewFriendLater", -1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendsAndGiftsTest, SendingAGiftWritesItToTheFriendAndStartsTheWait) {
    const std::string mehmet = MakeFriend("Mehmet", 4, 10);
    const std::string ayse = SignInPlayer("Ayse");
    // Two days is well past the wait, so the button starts usable. The time is saved before
    // listing, as a new friend would otherwise get a seeded one.
    SaveManager::SaveGiftTime(mehmet, engine::DateTime::Now().AddDays(-2));
    OpenMainMenu();
    ASSERT_TRUE(FriendsListed(1));
    OpenTab("FriendsTab");
    ASSERT_TRUE(Usable(Row(mehmet) + "/GiftButton"));
    Tap(Row(mehmet) + "/GiftButton");
    EXPECT_FALSE(Usable(Row(mehmet) + "/GiftButton"));
    EXPECT_TRUE(Find(Row(mehmet) + "/CountDown")->activeSelf());
    // An exact comparison, which works because it is made before the game runs on after the tap.
    EXPECT_EQ(SaveManager::GetGiftTime(mehmet), engine::DateTime::Now().ToBinary());
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "Send_Gift/Gift_trade/1"), analytics.end());
    // Gives the cloud write time to finish, since the sign-out below ends the session it runs in.
    Run(0.5f);

    // Changes to the friend's account to read the gift from the receiver's side. The stored entry
    // names the sender's id, not the receiver's.
    SignOutLocally();
    ChooseSocialProfile("Mehmet");
    ASSERT_NE(SignInSocialDirectly(), nullptr);
    auto received = CloudGifts();
    ASSERT_NE(received, nullptr);
    ASSERT_EQ(received->Count(), 1u);
    EXPECT_EQ(received->begin()->second, RewardData(ayse, "trade"));
}

TEST_F(FriendsAndGiftsTest, AReceivedGiftIsListedBadgedAndPaysOneRewardOnce) {
    const std::string mehmet = MakeFriend("Mehmet", 5, 0);
    const std::string ayse = AccountOf("Ayse");
    ASSERT_FALSE(ayse.empty());
    SendGiftAs("Mehmet", ayse);
    SignInPlayer("Ayse");
    // Known balances are set after signing in, so the payment can be measured as a difference from
    // 1000 coins and 10 diamonds.
    SaveManager::SetCoinCount(1000);
    SaveManager::SetDiamondCount(10);
    // The reward is picked at random. The seed makes a run repeatable, and the check below still
    // accepts any of the three trade rewards.
    engine::Random::Seed(7);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([&] { return Gifts() == 1; }));
    // The row is expected to show the sender's name, which the friends list holds, so the list is
    // awaited before the tab builds its rows.
    ASSERT_TRUE(FriendsListed(1));
    const std::string badge = std::string(kMapButton) + "/IconHolder/NotificationParentObject";
    ASSERT_TRUE(WaitFor([&] { return Find(badge)->activeSelf(); }));
    EXPECT_EQ(TextAt(badge + "/Count"), "1");

    OpenTab("GiftsTab");
    ASSERT_EQ(Find(kGiftRows)->childCount(), 1);
    // Read now because the claim removes the entry, while the row keeps this key in its object
    // name.
    const std::string key = RewardsManager::Instance->rewardsData.begin()->first;
    const std::string row = kGiftRows + "/Gift " + key;
    EXPECT_EQ(TextAt(row + "/Text"), "Mehmet sent you a gift!");
    EXPECT_TRUE(Find(row + "/GiftArea")->activeSelf());
    EXPECT_FALSE(Find("MainMenu/MenuCanvas/InviteAndGift/Window/Panels/Gifts/Empty")->activeSelf());

    Tap(row + "/ClaimButton");
    ASSERT_TRUE(WaitFor([&] { return Gifts() == 0; }));
    ASSERT_TRUE(WaitFor([&] { return TopScreen() == "RewardPopupMenu"; }));
    // Only one reward may be paid: 50 coins, 100 coins or 1 diamond. A mixture such as 50 coins
    // and a diamond fails.
    const int coins = SaveManager::GetCoinCount() - 1000;
    const int diamonds = SaveManager::GetDiamondCount() - 10;
    const bool oneOfTheTradeRewards = (coins == 50 && diamonds == 0) || (coins == 100 && diamonds == 0) ||
                                      (coins == 0 && diamonds == 1);
    EXPECT_TRUE(oneOfTheTradeRewards) << coins << " coins, " << diamonds << " diamonds";
    EXPECT_EQ(std::count_if(analytics.begin(), analytics.end(), [](const std::string& a) { return a == "Claim_Gift/Gift_trade/1"; }), 1);
    // The claimed row stays on the open screen, with its button disabled and its text at half
    // opacity.
    EXPECT_FALSE(Usable(row + "/ClaimButton"));
    EXPECT_FLOAT_EQ(Component<engine::Graphic>(row + "/Text")->color.a, 0.5f);
    // The claim has to empty every copy: the manager's list (awaited above), the cloud and the
    // local save. One left behind would bring the gift back later.
    auto cloud = CloudGifts();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->Count(), 0u);
    auto saved = SaveManager::GetTheObject<RewardsManager::RewardsMap>("rewardsData");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Count(), 0u);
    EXPECT_FALSE(Find(badge)->activeSelf());

    // A second press of the dimmed button pays nothing more.
    Tap(row + "/ClaimButton");
    // Leaves time for a second payment to show up before the balances are compared.
    Run(0.5f);
    EXPECT_EQ(SaveManager::GetCoinCount() - 1000, coins);
    EXPECT_EQ(SaveManager::GetDiamondCount() - 10, diamonds);
}

TEST_F(FriendsAndGiftsTest, AClaimTheCloudRefusesKeepsTheButtonDisabledAndPaysNothing) {
    MakeFriend("Mehmet", 5, 0);
    const std::string ayse = AccountOf("Ayse");
    ASSERT_FALSE(ayse.empty());
    SendGiftAs("Mehmet", ayse);
    SignInPlayer("Ayse");
    SaveManager::SetCoinCount(1000);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([&] { return Gifts() == 1; }));
    ASSERT_TRUE(FriendsListed(1));
    OpenTab("GiftsTab");
    const std::string key = RewardsManager::Instance->rewardsData.begin()->first;
    const std::string row = kGiftRows + "/Gift " + key;
    // Claimed on another device meanwhile: this device's claim finds it gone.
    bool gone = false;
    // Deletes through the storage service, bypassing the rewards manager. Its own list still has
    // the gift, so the row remains claimable and the tap reaches the cloud with a key that is
    // gone.
    SaveManager::GetStorageService()->DeleteOnRewardsData(key, [&](bool claimed) { gone = claimed; });
    ASSERT_TRUE(WaitFor([&] { return gone; }));
    Tap(row + "/ClaimButton");
    ASSERT_TRUE(WaitFor([&] { return Logs().Contains("RewardRow: Could not connect to firebase to claim rewards!"); }));
    EXPECT_TRUE(Logs().Contains("RewardsManager - End decrease transaction. Condition: False"));
    // The refused claim differs from a paid one: the button is disabled but keeps its full
    // opacity, and neither the balance nor the list of gifts changes.
    EXPECT_FALSE(Usable(row + "/ClaimButton"));
    EXPECT_FLOAT_EQ(Component<engine::Graphic>(row + "/ClaimButton")->color.a, 1.0f);
    EXPECT_EQ(SaveManager::GetCoinCount(), 1000);
    EXPECT_EQ(Gifts(), 1) << "the gift stays until a pull shows the cloud no longer has it";
    EXPECT_NE(TopScreen(), "RewardPopupMenu");
}

struct MergeCase {
    const char* name;
    bool cloudHasAGift;
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class GiftMergeTest : public FriendsAndGiftsTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(GiftMergeTest, APullKeepsOnlyTheGiftsTheCloudStillHas) {
    const std::string mehmet = MakeFriend("Mehmet", 5, 0);
    const std::string ayse = AccountOf("Ayse");
    ASSERT_FALSE(ayse.empty());
    if (GetParam().cloudHasAGift) SendGiftAs("Mehmet", ayse);
    SignInPlayer("Ayse");
    // A gift this device kept that was claimed on another one.
    RewardsManager::RewardsMap kept;
    kept.Add("1767225600-00000001", RewardData(mehmet, "trade"));
    SaveManager::SaveTheObject("rewardsData", kept);
    // Run again after the save is written, so that the manager starts from the kept gift.
    RewardsManager::Instance->Start();
    OpenMainMenu();
    ASSERT_TRUE(FriendsListed(1));
    // A reference, so the wait below sees the manager's live map and not a copy from before the
    // pull.
    const auto& gifts = RewardsManager::Instance->rewardsData;
    const size_t expected = GetParam().cloudHasAGift ? 1u : 0u;
    // The count alone proves nothing when the cloud has a gift: it is 1 before the merge (the kept
    // gift) and 1 after it (the cloud's). The old key must also be gone.
    EXPECT_TRUE(WaitFor([&] { return !gifts.ContainsKey("1767225600-00000001") && gifts.Count() == expected; }))
        << gifts.Count() << " gifts";
    auto saved = SaveManager::GetTheObject<RewardsManager::RewardsMap>("rewardsData");
    ASSERT_NE(saved, nullptr);
    // The merged result must be saved too, or the dropped gift would return at the next start.
    EXPECT_EQ(*saved, gifts);
}

INSTANTIATE_TEST_SUITE_P(Merges, GiftMergeTest,
                         ::testing::Values(MergeCase{"CloudHasAnotherGift", true}, MergeCase{"CloudHasNone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendsAndGiftsTest, AStrangersGiftIsKeptUntilTheFriendsAreKnownThenDropped) {
    const std::string ayse = AccountOf("Ayse");
    ASSERT_FALSE(ayse.empty());
    // Kerem exists only as a game-services profile, so the social network's list for Ayse won't
    // include him.
    SendGiftAs("Kerem", ayse, /*gameServices=*/true);
    SignInPlayer("Ayse");
    // Without the social network's list the stranger cannot be told from a friend.
    RewardsManager::Instance->PullRewardsData();
    // The gift is accepted while the friends are unknown. Dropping it this early could also lose
    // the gifts of real friends.
    ASSERT_TRUE(WaitFor([&] { return Gifts() == 1; }));
    EXPECT_FALSE(FriendListManager::checkedBefore);
    OpenMainMenu();
    ASSERT_TRUE(WaitFor([] { return FriendListManager::checkedBefore; }));
    // An explicit pull after the flag is set guarantees one that runs with the friends known,
    // whatever the menu's own pull did earlier.
    RewardsManager::Instance->PullRewardsData();
    ASSERT_TRUE(WaitFor([&] { return Gifts() == 0; }));
}

TEST_F(FriendsAndGiftsTest, SavedGiftsRaiseTheBadgeAtOnceWhenThePullFails) {
    const std::string mehmet = MakeFriend("Mehmet", 5, 0);
    SignInPlayer("Ayse");
    RewardsManager::RewardsMap kept;
    kept.Add("1767225600-00000001", RewardData(mehmet, "trade"));
    kept.Add("1767225601-00000002", RewardData(mehmet, "trade"));
    SaveManager::SaveTheObject("rewardsData", kept);
    RewardsManager::Instance->Start();
    *failReads = 1000;
    // Loads the scene and checks the badge straight away with no wait, so the count of 2 can come
    // only from the saved gifts.
    Load("MainMenu");
    const std::string badge = std::string(kMapButton) + "/IconHolder/NotificationParentObject";
    EXPECT_TRUE(Find(badge)->activeSelf());
    EXPECT_EQ(TextAt(badge + "/Count"), "2");
    // Time for the failing pull to run its course before the gifts are counted again.
    Run(1.0f);
    EXPECT_EQ(Gifts(), 2) << "a failed pull changes nothing";
    *failReads = 0;
}

TEST_F(FriendsAndGiftsTest, WithoutASignedInPlayerNothingIsCollectedPulledOrClaimed) {
    OpenMainMenu();
    EXPECT_TRUE(Logs().Contains("FriendListManager: No authenticated user"));
    // Both start at the opposite of the expected result, so a callback that isn't called fails the
    // test. They are checked without running a frame: the refusal is delivered inside the call.
    bool answered = false, claimed = true;
    RewardsManager::Instance->DeleteReward("1767225600-00000001", [&](bool ok) {
        answered = true;
        claimed = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(claimed);
    EXPECT_TRUE(Logs().Contains("RewardsManager - Could not claim Rewards. (No authenticated user.)"));
}

}  // namespace
