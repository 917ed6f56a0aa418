// The reward pop-ups of the shipped main menu: "RewardPopupMenu" counting a grant from 1 with its
// sound and then refreshing the wallet header, and the campaign link's reward, which a waiting
// "donercampaign" marker pays once a second after the main menu starts.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "engine/sound/SoundEngine.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "menus/MenuSystem.h"
#include "presentation/ParticleManager.h"
#include "presentation/SoundManagerWwise.h"
#include "rewards/fixtures/GoalScreensFixture.h"
#include "rewards/screens/CampaignManager.h"
#include "rewards/screens/DeepLinkRewardPopup.h"
#include "rewards/screens/RewardPopup.h"
#include "support/CaseName.h"

namespace {

using engine::GameObject;

// Object paths from the scene's root down, in the form that Find, Shown, TextOf and Tap take.
// Those ending in a slash are prefixes that a test completes; the last two name the wallet
// header's labels in full. An object renamed or moved in the main menu shows up here only as a
// failing test, since nothing checks these strings at compile time.
constexpr const char* kCanvas = "MainMenu/MenuCanvas/";
constexpr const char* kReward = "MainMenu/MenuCanvas/RewardPopupMenu/Window/";
constexpr const char* kDeepLink = "MainMenu/MenuCanvas/DeepLinkRewardPopupMenu/Window/";
constexpr const char* kCoins = "MainMenu/MenuCanvas/TopMenu/ButtonHolder/CoinContainerButton/CoinText";
constexpr const char* kDiamonds = "MainMenu/MenuCanvas/TopMenu/ButtonHolder/DiamondContainerButton/DiamondText";

// Adds a recording sound backend to the goal screens, so a test can compare the posted events by
// name. A test usually prepares the save, loads the menu, lets it settle, calls TakeSounds to drop
// what was heard so far, then acts and checks labels, balances and new sounds at chosen moments of
// the count.
class RewardPopupTest : public GoalScreensFixture {
protected:
    void SetUp() override {
        GoalScreensFixture::SetUp();
        // A new recorder for each test starts with an empty list, which soundsTaken starting at 0
        // relies on.
        recorder = std::make_shared<engine::RecordingSoundBackend>();
        // The sound engine is shared by all tests of the process, so it is reset before this
        // test's recorder is attached.
        engine::SoundEngine::Get().Reset();
        engine::SoundEngine::Get().SetBackend(recorder);
        // Created before any scene is loaded, yet the tests expect sounds after the load, so this
        // object has to outlive it.
        GameObject::Create("SoundManager")->AddComponent<SoundManagerWwise>();
    }
    void TearDown() override {
        // The base fixture goes first, while the recorder is still attached, so a sound posted
        // during its teardown still has a backend. Only then does the engine let go of the
        // recorder.
        GoalScreensFixture::TearDown();
        engine::SoundEngine::Get().SetBackend(nullptr);
        engine::SoundEngine::Get().Reset();
    }

    // The wallet header groups thousands: 1600 reads "1,600", while 250 stays "250". The pop-up's
    // own labels are compared with plain digits instead.
    static std::string Balance(int value) { return engine::Format("{0:N0}", value); }
    // A marker that was never saved reads as 0, which the tests below use as their "never set"
    // state.
    static int Marker() { return SaveManager::GetTheObject<int>(CampaignManager::MarkerKey); }
    static void SetMarker(int value) { SaveManager::SaveTheObject<int>(CampaignManager::MarkerKey, value); }

    // The main menu settled on its maps page.
    void OpenMainMenu() {
        Load("MainMenu");
        Settle(0.6f);
    }
    // Needs the main menu loaded, as the pop-up is part of its canvas. Opening it starts no count;
    // that takes a GiveReward call. Returns null if the object or its component is missing, so
    // callers assert on the result before using it.
    RewardPopup* ShowRewardPopup() {
        Menus()->ShowPopUp("RewardPopupMenu");
        Settle(0.6f);
        GameObject* go = Find(std::string(kCanvas) + "RewardPopupMenu");
        return go ? go->GetComponent<RewardPopup>() : nullptr;
    }
    // The sound events posted since the last call, without the bank's own stops.
    std::vector<std::string> TakeSounds() {
        // The recorder hands out its whole list each time, so the part already seen is cut off by
        // count. With 5 events taken earlier and 7 in the list now, the last 2 are returned and
        // soundsTaken becomes 7. The min keeps the start inside the list should it ever be shorter
        // than the count.
        std::vector<std::string> posted = recorder->PostedEvents();
        std::vector<std::string> fresh(posted.begin() + std::ptrdiff_t(std::min(soundsTaken, posted.size())),
                                       posted.end());
        soundsTaken = posted.size();
        return fresh;
    }
    // An emptied label gives -1, below any count, so a check fails with a number instead of
    // std::stoi throwing. Fit only for ungrouped digits: "1,000" would be read as 1.
    static int Number(const std::string& text) { return text.empty() ? -1 : std::stoi(text); }

    // Shared with the sound engine, which posts into it while the tests read from it.
    std::shared_ptr<engine::RecordingSoundBackend> recorder;
    size_t soundsTaken = 0;
};

// ------------------------------------------------------------------- the reward pop-up

struct OneCurrencyCase {
    const char* name;
    MoneyType type;
    int amount;
    // Both names are children of the pop-up's Amounts object. The shown one carries the running
    // count in its Price label; the hidden one must have its Price emptied.
    const char* shownHolder;
    const char* hiddenHolder;
    const char* sound;
    std::vector<std::string> atTheEnd;  // sorted: the sound's end, and the header's coin count starting
    // GoogleTest finds this by the argument's type and prints the case's name in a failure, not
    // the bytes of the struct.
    friend void PrintTo(const OneCurrencyCase& c, std::ostream* os) { *os << c.name; }
};

class RewardPopupOneCurrencyTest : public RewardPopupTest, public ::testing::WithParamInterface<OneCurrencyCase> {};

// Follows one grant through three moments: right after the call, half a second in, and 1.1 s in,
// just past the one-second count. The labels, the sounds and the untouched header are checked at
// each stage, so a change to the count's length breaks this test first.
TEST_P(RewardPopupOneCurrencyTest, CountsTheChosenCurrencyFromOneWithItsSoundThenRefreshesTheHeader) {
    const OneCurrencyCase c = GetParam();
    OpenMainMenu();
    RewardPopup* popUp = ShowRewardPopup();
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(Top(), "RewardPopupMenu");
    ASSERT_EQ(popUp->currencyTextArray.size(), 2u);
    // The caller pays; the pop-up only shows.
    if (c.type == MoneyType::Coin) SaveManager::AddCoins(c.amount);
    else SaveManager::AddDiamonds(c.amount);
    // Drops the sounds of the menu and of the opening pop-up, so the next call returns only what
    // the grant posts.
    TakeSounds();

    popUp->GiveReward(c.type, c.amount);
    const std::string shown = std::string(kReward) + "Amounts/" + c.shownHolder;
    const std::string hidden = std::string(kReward) + "Amounts/" + c.hiddenHolder;
    EXPECT_TRUE(Shown(shown));
    EXPECT_FALSE(Shown(hidden));
    EXPECT_EQ(TextOf(hidden + "/Price"), "") << "emptied";
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{c.sound});

    Settle(0.5f);
    const int halfway = Number(TextOf(shown + "/Price"));
    EXPECT_GE(halfway, 1) << "counts from 1";
    // A grant of 1 starts at its final value, and 1 < 1 could not hold, so the check is left out
    // for it.
    if (c.amount > 1) EXPECT_LT(halfway, c.amount) << "still counting";
    // The save already holds the grant at this point. The header still shows the old 0 because it
    // is refreshed only when the count has ended.
    EXPECT_EQ(TextOf(kCoins), Balance(0)) << "the header waits for the count";
    EXPECT_EQ(TextOf(kDiamonds), Balance(0));

    // Now 1.1 s after the grant: late enough for the count to end, early enough that the header's
    // diamonds, due 0.3 s after its coins, have not started.
    Settle(0.6f);
    EXPECT_EQ(TextOf(shown + "/Price"), std::to_string(c.amount));
    std::vector<std::string> end = TakeSounds();
    // The two events fall close together and their order is not part of the rule, so both sides
    // are compared sorted.
    std::sort(end.begin(), end.end());
    EXPECT_EQ(end, c.atTheEnd) << "the sound ran one second, then the header counts";
    Settle(1.5f);
    EXPECT_EQ(TextOf(kCoins), Balance(SaveManager::GetCoinCount()));
    EXPECT_EQ(TextOf(kDiamonds), Balance(SaveManager::GetDiamondCount()));
    // Only one currency was paid, so the sum equals the grant: 250 coins + 0 diamonds = 250. A
    // pop-up that paid too would make it 500.
    EXPECT_EQ(SaveManager::GetCoinCount() + SaveManager::GetDiamondCount(), c.amount) << "paid by the caller only";
}

// The last case is the edge: with one coin the count begins where it ends, yet it must post the
// same sounds as 250 coins.
INSTANTIATE_TEST_SUITE_P(
    Grants, RewardPopupOneCurrencyTest,
    ::testing::Values(OneCurrencyCase{"Coins", MoneyType::Coin, 250, "Coins", "Diamonds", "Coin_Calculation",
                                      {"End_Coin_Calculation", "UI_Coin_Collected"}},
                      // The header counts diamonds 0.3 s after its coins.
                      OneCurrencyCase{"Diamonds", MoneyType::Diamond, 10, "Diamonds", "Coins", "Diamond_Earn",
                                      {"End_Coin_Calculation"}},
                      OneCurrencyCase{"OneCoinShowsNoCount", MoneyType::Coin, 1, "Coins", "Diamonds",
                                      "Coin_Calculation", {"End_Coin_Calculation", "UI_Coin_Collected"}}),
    CaseName());

TEST_F(RewardPopupTest, AGrantOfBothCountsTheCoinsThenTheDiamondsAndLeavesTheLabelsAsTheyAre) {
    OpenMainMenu();
    RewardPopup* popUp = ShowRewardPopup();
    ASSERT_NE(popUp, nullptr);
    // The one-currency overload switches the labels' visibility and the two-amount overload does
    // not. Hiding the coins first makes that difference visible below.
    popUp->GiveReward(MoneyType::Diamond, 3);  // hides the coin label
    // Long enough for this first count and its sound to end, so neither runs into the grant under
    // test.
    Settle(1.5f);
    SaveManager::AddCoins(300);
    SaveManager::AddDiamonds(5);
    TakeSounds();

    // Two plain numbers pick the overload for both currencies, coins first and diamonds second.
    popUp->GiveReward(300, 5);
    const std::string coins = std::string(kReward) + "Amounts/Coins";
    const std::string diamonds = std::string(kReward) + "Amounts/Diamonds";
    EXPECT_FALSE(Shown(coins)) << "left as it was";
    EXPECT_TRUE(Shown(diamonds));
    EXPECT_EQ(TextOf(diamonds + "/Price"), "") << "emptied";
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Coin_Calculation"});
    Settle(0.5f);
    // The coin label counts although it is hidden; its text can still be read.
    EXPECT_GT(Number(TextOf(coins + "/Price")), 1);
    EXPECT_LT(Number(TextOf(coins + "/Price")), 300);
    EXPECT_EQ(TextOf(diamonds + "/Price"), "") << "the diamonds wait for the coins";

    // 1.1 s in, the coins have reached 300 and the diamonds have just begun, so the end of one
    // sound and the start of the next arrive together.
    Settle(0.6f);
    EXPECT_EQ(TextOf(coins + "/Price"), "300");
    std::vector<std::string> turn = TakeSounds();
    std::sort(turn.begin(), turn.end());
    EXPECT_EQ(turn, (std::vector<std::string>{"Diamond_Earn", "End_Coin_Calculation"})) << "the same frame";
    EXPECT_EQ(TextOf(kCoins), Balance(0)) << "the header waits for both counts";
    // 2.1 s in, both one-second counts are over and the header has started on its coins.
    Settle(1.0f);
    EXPECT_EQ(TextOf(diamonds + "/Price"), "5");
    std::vector<std::string> end = TakeSounds();
    std::sort(end.begin(), end.end());
    EXPECT_EQ(end, (std::vector<std::string>{"End_Coin_Calculation", "UI_Coin_Collected"})) << "the header counts";
    Settle(1.5f);
    EXPECT_EQ(TextOf(kCoins), Balance(300));
    // 5 and not 8: the 3 diamonds shown at the start of the test were never paid into the save.
    EXPECT_EQ(TextOf(kDiamonds), Balance(5));
}

TEST_F(RewardPopupTest, HidingThePopUpStopsTheSceneEffectsButTheFirst) {
    OpenMainMenu();
    // The three effects are made as children before the manager is added to their parent, so it
    // finds them in place. StarShine comes first and is the one that must survive the hiding.
    GameObject* effects = GameObject::Create("Particles");
    for (const char* name : {"StarShine", "Confetti", "CoinCollect"})
        GameObject::Create(name, effects)->AddComponent<engine::ParticleSystem>();
    auto* particles = effects->AddComponent<ParticleManager>();
    ASSERT_EQ(ParticleManager::Instance(), particles);
    RewardPopup* popUp = ShowRewardPopup();
    ASSERT_NE(popUp, nullptr);
    // All effects are started by hand, so each has something to lose when the pop-up closes.
    for (engine::ParticleSystem* system : effects->GetComponentsInChildren<engine::ParticleSystem>()) system->Play();
    popUp->GiveReward(MoneyType::Coin, 50);
    Settle(0.2f);
    // Proves the confetti is still running just before the tap, so its stop below is due to the
    // hiding and not to the effect running out.
    ASSERT_TRUE(particles->ConfettiParticle()->isPlaying()) << "shown: the confetti plays on";

    Tap(std::string(kReward) + "OkButton");
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_TRUE(particles->StarShineParticle()->isPlaying());
    EXPECT_FALSE(particles->ConfettiParticle()->isPlaying());
    EXPECT_FALSE(particles->CoinCollectParticle()->isPlaying());
}

TEST_F(RewardPopupTest, WithoutAParticleServiceHidingStopsNothingAndLogsNothing) {
    OpenMainMenu();
    // Also makes sure that no manager from an earlier test is still registered, which would make
    // this test meaningless.
    ASSERT_EQ(ParticleManager::Instance(), nullptr);
    ASSERT_NE(ShowRewardPopup(), nullptr);
    Tap(std::string(kReward) + "OkButton");
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

// ------------------------------------------------------------------- the campaign link's reward

TEST_F(RewardPopupTest, AWaitingMarkerOpensTheCampaignPopUpASecondAfterTheMenuStartsAndPaysTenDiamonds) {
    SetMarker(CampaignManager::Waiting);
    // A balance that is not zero shows that the reward is added to it: 4 + 10 = 14.
    SaveManager::AddDiamonds(4);
    Load("MainMenu");
    // 0.9 s is just short of the one-second wait; the 0.2 s further down carry the time past it.
    Settle(0.9f);
    EXPECT_EQ(Top(), "MapsMenu") << "not before a second";
    EXPECT_EQ(SaveManager::GetDiamondCount(), 4);
    EXPECT_EQ(Marker(), CampaignManager::Waiting);
    TakeSounds();

    Settle(0.2f);
    // Checked before the pop-up has had time to settle: payment and marker are both saved by then
    // and do not depend on the player closing it.
    EXPECT_EQ(SaveManager::GetDiamondCount(), 14) << "saved at once";
    EXPECT_EQ(Marker(), CampaignManager::Paid);
    Settle(0.6f);
    EXPECT_EQ(Top(), "DeepLinkRewardPopupMenu");
    EXPECT_EQ(TextOf(std::string(kDeepLink) + "MapName"), "Bursa");
    EXPECT_EQ(TextOf(std::string(kDeepLink) + "Title"), "Campaign gift");
    EXPECT_TRUE(Shown(std::string(kDeepLink) + "Amounts/Diamonds"));
    EXPECT_FALSE(Shown(std::string(kDeepLink) + "Amounts/Coins"));
    const std::vector<std::string> sounds = TakeSounds();
    // Searched for and not compared as a whole list, because the opening pop-up may post sounds of
    // its own.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Diamond_Earn"), sounds.end());
    Settle(1.5f);
    // The pop-up counts the reward alone, 10, while the header shows the whole balance, 14.
    EXPECT_EQ(TextOf(std::string(kDeepLink) + "Amounts/Diamonds/Price"), "10");
    EXPECT_EQ(TextOf(kDiamonds), Balance(14));

    Tap(std::string(kDeepLink) + "OkButton");
    EXPECT_EQ(Top(), "MapsMenu");
}

TEST_F(RewardPopupTest, TheRewardComesOnceASecondStartOfTheMainMenuFindsItPaid) {
    SetMarker(CampaignManager::Waiting);
    Load("MainMenu");
    // 3 s cover the one-second wait, the pop-up's opening and its count, so a second payment after
    // the next load would have shown by the end of the test.
    Settle(3.0f);
    ASSERT_EQ(SaveManager::GetDiamondCount(), 10);
    Load("MainMenu");
    Settle(3.0f);
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_EQ(SaveManager::GetDiamondCount(), 10);
    EXPECT_EQ(Marker(), CampaignManager::Paid);
}

class RewardPopupMarkerTest : public RewardPopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(RewardPopupMarkerTest, AnyMarkerButWaitingDoesNothing) {
    const int marker = GetParam();
    // 0 is what a missing marker reads as, so that case leaves the save without the key instead of
    // storing a 0.
    if (marker != 0) SetMarker(marker);
    Load("MainMenu");
    Settle(3.0f);
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0);
    EXPECT_EQ(Marker(), marker);
}

INSTANTIATE_TEST_SUITE_P(Markers, RewardPopupMarkerTest, ::testing::Values(0, 2, 3, -1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names may hold letters and digits but no minus sign, so -1
                             // becomes "Minus1" and 2 becomes "Marker2".
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : "Marker" + std::to_string(info.param);
                         });

// A pop-up opened over another hides it, and going back returns to the screen beneath both.
TEST_F(RewardPopupTest, TheDailyBonusAndTheCampaignRewardOfOneStartBothPay) {
    // Yesterday's date makes the bonus due, so two pop-ups want to open in the same start of the
    // menu.
    SaveManager::SetDailyBonusDate(engine::DateTime::Now().AddDays(-1).ToBinary());
    SaveManager::SetBonusIndex(0);
    SetMarker(CampaignManager::Waiting);
    Load("MainMenu");
    // Both rewards come about a second after the start; 2.5 s leave time for the two payments and
    // for the later pop-up to end up on top.
    Settle(2.5f);
    EXPECT_EQ(Top(), "DeepLinkRewardPopupMenu");
    EXPECT_EQ(SaveManager::GetCoinCount(), 500) << "day 1 of the bonus";
    EXPECT_EQ(SaveManager::GetBonusIndex(), 1);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 10) << "the campaign's";
    EXPECT_EQ(Marker(), CampaignManager::Paid);
    Tap(std::string(kDeepLink) + "OkButton");
    EXPECT_EQ(Top(), "MapsMenu");
    EXPECT_EQ(TextOf(kCoins), Balance(500));
    EXPECT_EQ(TextOf(kDiamonds), Balance(10));
}

TEST_F(RewardPopupTest, TheCampaignPopUpSpeaksTurkishAndFixesARightToLeftMapName) {
    SetMarker(CampaignManager::Waiting);
    // Set before the load, so the pop-up already finds Turkish when it fills in its texts.
    engine::LocalizationManager::SetCurrentLanguage("Turkish");
    Load("MainMenu");
    Settle(2.0f);
    ASSERT_EQ(Top(), "DeepLinkRewardPopupMenu");
    EXPECT_EQ(TextOf(std::string(kDeepLink) + "Title"), "Kampanya hediyesi");
    EXPECT_EQ(TextOf(std::string(kDeepLink) + "Body"), "Kampanyamızı takip ettiğin için teşekkürler!");

    engine::LocalizationManager::SetCurrentLanguage("Arabic");
    ASSERT_TRUE(engine::LocalizationManager::IsRight2Left());
    auto* popUp = Find(std::string(kCanvas) + "DeepLinkRewardPopupMenu")->GetComponent<DeepLinkRewardPopup>();
    // The language changed while the pop-up was open, so the map is set again to write its name in
    // Arabic. Map 8 is the one named Bursa in the English test.
    popUp->SetRewardedMap(8);
    const std::string written = "بورصة";
    EXPECT_EQ(TextOf(std::string(kDeepLink) + "MapName"), engine::LocalizationManager::ApplyRTLfix(written, 0, true));
    // Without this check, a right-to-left fix that returned its input unchanged would let the line
    // above pass with unfixed text.
    EXPECT_NE(TextOf(std::string(kDeepLink) + "MapName"), written) << "fixed for right to left";
    EXPECT_EQ(DeepLinkRewardPopup::GetMessage("Map01Name"),
              engine::LocalizationManager::ApplyRTLfix("البحر الأسود", 0, true));
}

TEST_F(RewardPopupTest, AMenuCanvasWithoutTheCampaignPopUpLogsAndKeepsTheRewardWaiting) {
    SetMarker(CampaignManager::Waiting);
    // A bare canvas stands in for the main menu: the manager runs, but there is no pop-up below it
    // to find.
    GameObject::Create("MenuCanvas")->AddComponent<CampaignManager>();
    Settle(1.5f);
    EXPECT_TRUE(Logs().Contains("CampaignManager: no DeepLinkRewardPopupMenu below the menu canvas"));
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0);
    // The marker stays at Waiting and nothing is paid, so a later start that does have the pop-up
    // can still give the reward.
    EXPECT_EQ(Marker(), CampaignManager::Waiting);
}

// ------------------------------------------------------------------- the link that opens the game

struct LinkCase {
    const char* name;
    int markerBefore;
    const char* link;
    bool known;
    int markerAfter;
    const char* logLine;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

// Runs FollowLink without any scene: it touches only the saved marker and the log, and its return
// value tells whether the link was recognised, not whether a reward was granted.
class FollowLinkTest : public RewardPopupTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(FollowLinkTest, OnlyTheCampaignLinkSetsANeverSetMarkerToWaiting) {
    const LinkCase c = GetParam();
    if (c.markerBefore != 0) SetMarker(c.markerBefore);
    // A link followed again, even after payment, still counts as known and returns true.
    EXPECT_EQ(CampaignManager::FollowLink(c.link), c.known);
    EXPECT_EQ(Marker(), c.markerAfter);
    EXPECT_TRUE(Logs().Contains(c.logLine)) << c.logLine;
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0) << "the main menu pays, not the link";
}

// The link has to match as a whole: another scheme or an extra "/again" at the end makes it
// unknown and leaves the marker at 0.
INSTANTIATE_TEST_SUITE_P(
    Links, FollowLinkTest,
    ::testing::Values(
        LinkCase{"FirstTime", 0, "brisolakitchen://donercampaign", true, 1, "reward waits for the main menu"},
        LinkCase{"AlreadyWaiting", 1, "brisolakitchen://donercampaign", true, 1, "reward is already waiting"},
        LinkCase{"AlreadyPaid", 2, "brisolakitchen://donercampaign", true, 2, "reward is already paid"},
        LinkCase{"AnotherLink", 0, "brisolakitchen://othercampaign", false, 0,
                 "CampaignManager: unknown link \"brisolakitchen://othercampaign\""},
        LinkCase{"AnotherScheme", 0, "https://example.org/donercampaign", false, 0, "unknown link"},
        LinkCase{"ALongerLink", 0, "brisolakitchen://donercampaign/again", false, 0, "unknown link"}),
    CaseName());

TEST_F(RewardPopupTest, TheLinkFollowedTwicePaysOnce) {
    ASSERT_TRUE(CampaignManager::FollowLink(CampaignManager::CampaignLink));
    Load("MainMenu");
    Settle(3.0f);
    ASSERT_EQ(SaveManager::GetDiamondCount(), 10);
    // Returns true as before but leaves the marker at Paid, so the next load finds nothing to pay.
    ASSERT_TRUE(CampaignManager::FollowLink(CampaignManager::CampaignLink));
    Load("MainMenu");
    Settle(3.0f);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 10);
    EXPECT_EQ(Top(), "MapsMenu");
}

}  // namespace
