// The mini-game's menu: the ways into a round, their prices, and the sugar exchange.
#include <ostream>
#include <gtest/gtest.h>

#include <string>

#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/fixtures/MiniGameFixture.h"
#include "support/LoadedScenes.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/MiniGameMenu.h"
#include "services/AdsManager.h"
#include "support/game/ScriptedAds.h"

namespace {

// Checks the menu from the outside: each test opens it with chosen coins, tickets and sugar, then
// taps a button by its scene path or calls the menu directly. The results are read back from
// SaveManager, the top screen, the balance texts and the analytics log. Direct calls are used
// where the button is shut, so that the menu's own guard is tested and not only the button. Two
// parameterized suites cover the limits, one for the start prices and one for the prize currency.
std::string Path(const std::string& tail) { return std::string("MiniGameRoot/MenuCanvas/MiniGameMenu/") + tail; }

bool Interactable(const std::string& path) {
    // A missing object or one without a Button also gives false, so a false result alone does not
    // show that the button exists.
    engine::GameObject* go = engine::testing::FindLoaded(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && button->IsInteractable();
}

struct EntryCase {
    std::string name;
    int coins;
    int tickets;
    bool coinButton;
    bool ticketButton;
    // GoogleTest finds this friend through the argument's type and prints the case name instead of
    // the raw bytes.
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class MiniGameEntryTest : public MiniGameFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MiniGameEntryTest, TheStartButtonsOpenAtTheirPrice) {
    const EntryCase& c = GetParam();
    Open(c.coins, c.tickets);
    ASSERT_EQ(TopScreen(), "MiniGameMenu");
    EXPECT_EQ(Interactable(Path("StartButtons/CoinButton")), c.coinButton);
    EXPECT_EQ(Interactable(Path("StartButtons/TicketButton")), c.ticketButton);
    // The video start depends on neither balance, so it is open even with 999 coins and 9 tickets.
    EXPECT_TRUE(Interactable(Path("StartButtons/VideoButton")));
    EXPECT_EQ(TextOf(Path("StartButtons/CoinButton/Price")), "1000");
    EXPECT_EQ(TextOf(Path("StartButtons/TicketButton/Price")), "10");
    EXPECT_EQ(TextOf(Path("Balances/Tickets/Count")), std::to_string(c.tickets));
}

// 999 and 9 are one short of the prices 1000 and 10. Together with the exact balances they show
// that "at least the price" is enough and that nothing has to be left over.
INSTANTIATE_TEST_SUITE_P(Balances, MiniGameEntryTest,
                         ::testing::Values(EntryCase{"Below", 999, 9, false, false},
                                           EntryCase{"Exactly", 1000, 10, true, true},
                                           EntryCase{"Above", 5000, 11, true, true}),
                         [](const auto& info) { return info.param.name; });

class MiniGameMenuTest : public MiniGameFixture {};

TEST_F(MiniGameMenuTest, CoinsPayForARoundAndOpenThePlayfield) {
    Open(1500);
    Tap(Path("StartButtons/CoinButton"));
    EXPECT_EQ(SaveManager::GetCoinCount(), 500);
    EXPECT_EQ(TopScreen(), "MiniGame");
    EXPECT_TRUE(Logged("spend Mini_Game/1000_Coin_Pricing/Coin/1000")) << AnalyticsLines();
}

TEST_F(MiniGameMenuTest, TooFewCoinsShowTheNoCoinsPopUpAndChargeNothing) {
    Open(999);
    // With 999 coins the button is shut, so a tap would not reach this method. The direct call
    // shows that it checks the balance itself.
    Menu()->StartWithCoins();
    Settle();
    EXPECT_EQ(SaveManager::GetCoinCount(), 999);
    EXPECT_EQ(TopScreen(), "NoCoinsPopupMenu");
}

TEST_F(MiniGameMenuTest, TicketsPayForARound) {
    Open(0, 12);
    Tap(Path("StartButtons/TicketButton"));
    // 12 tickets less the price of 10 leave 2.
    EXPECT_EQ(SaveManager::GetTicketCount(), 2);
    EXPECT_EQ(TopScreen(), "MiniGame");
    Menu()->StartWithTickets();  // 2 left: nothing
    EXPECT_EQ(SaveManager::GetTicketCount(), 2);
}

TEST_F(MiniGameMenuTest, WithNoVideoReadyTheNoInternetPopUpShowsAndTheButtonsComeBack) {
    Open(1000);
    Tap(Path("StartButtons/VideoButton"));
    EXPECT_EQ(TopScreen(), "NoInternetPopup");
    EXPECT_TRUE(Logged("Video ad fails to Load! Method Call From: MiniGame Reason: NoInternet"))
        << AnalyticsLines();
    // A failed video must not leave the start buttons locked, or the player would be stuck on the
    // menu.
    EXPECT_TRUE(Interactable(Path("StartButtons/VideoButton")));
}

TEST_F(MiniGameMenuTest, AWatchedVideoOpensTheRoundAndAClosedOneGivesTheButtonsBack) {
    Open(0);
    std::shared_ptr<ScriptedAdMediation> ads = ScriptedAds::Start();
    // The ending is set before the tap because it decides how the scripted video finishes. The
    // same object serves both taps, so the count of shown ads goes on from 1 to 2.
    ads->rewardedEnding = ScriptedAdMediation::Ending::ClosedEarly;
    Tap(Path("StartButtons/VideoButton"));
    EXPECT_EQ(ads->Count("ShowRewardedAd test-rewarded"), 1);
    EXPECT_TRUE(Interactable(Path("StartButtons/VideoButton")));
    EXPECT_EQ(TopScreen(), "MiniGameMenu");
    ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Tap(Path("StartButtons/VideoButton"));
    EXPECT_EQ(ads->Count("ShowRewardedAd test-rewarded"), 2);
    EXPECT_EQ(TopScreen(), "MiniGame");
    EXPECT_TRUE(Logged("custom Watch_Video/Mini_Game/1")) << AnalyticsLines();
}

struct PrizeCase {
    std::string name;
    int amount;
    bool diamonds;
    friend void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.name; }
};

class MiniGamePrizeTest : public MiniGameFixture, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(MiniGamePrizeTest, APrizeOfThirtyOrLessPaysDiamondsALargerOneCoins) {
    const PrizeCase& c = GetParam();
    Open(100, 0, 25);
    const int diamonds = SaveManager::GetDiamondCount();
    // The prize's own text is overwritten before the tap, and the payout follows it. One prize can
    // thus test both sides of the limit, while its price stays as the scene has it.
    Find(Path("Prizes/Prize1/Amount"))->GetComponent<engine::Text>()->text = std::to_string(c.amount);
    // The price is read from the prize, so the expectations below follow the scene. It has to be
    // within the 25 sugar given by Open.
    const int price = MiniGameMenu::NumberOf(Find(Path("Prizes/Prize1")), 1);
    Tap(Path("Prizes/Prize1"));
    EXPECT_EQ(SaveManager::GetSugarCount(), 25 - price);
    // An amount of 30 adds 30 diamonds and leaves the coins at 100. An amount of 31 leaves the
    // diamonds alone and brings the coins to 131.
    EXPECT_EQ(SaveManager::GetDiamondCount(), diamonds + (c.diamonds ? c.amount : 0));
    EXPECT_EQ(SaveManager::GetCoinCount(), 100 + (c.diamonds ? 0 : c.amount));
    const std::string currency = c.diamonds ? "Diamond" : "Coin";
    // One exchange is logged from both sides: the earning is named after the sugar price, the
    // spending after the amount and currency received.
    EXPECT_TRUE(Logged("earn Mini_Game/" + std::to_string(price) + "_Sugar_Exchange/" + currency + "/" +
                                     std::to_string(c.amount)))
        << AnalyticsLines();
    EXPECT_TRUE(Logged("spend Mini_Game/" + std::to_string(c.amount) + "_" + currency +
                                     "_Exchange/Sugar/" + std::to_string(price)))
        << AnalyticsLines();
    EXPECT_EQ(TextOf(Path("Balances/Sugar/Count")), std::to_string(25 - price));
}

INSTANTIATE_TEST_SUITE_P(Amounts, MiniGamePrizeTest,
                         ::testing::Values(PrizeCase{"Thirty", 30, true}, PrizeCase{"ThirtyOne", 31, false},
                                           PrizeCase{"One", 1, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MiniGameMenuTest, APrizeDearerThanTheSugarIsShutAndPaysNothing) {
    Open(0, 0, 4);
    engine::GameObject* prize = Find(Path("Prizes/Prize1"));
    const int price = MiniGameMenu::NumberOf(prize, 1);
    // The price comes from the scene, so this makes sure that 4 sugar really is too little before
    // the refusal is tested.
    ASSERT_GT(price, 4);
    EXPECT_FALSE(Interactable(Path("Prizes/Prize1")));
    // This goes past the shut button to the exchange itself, which must refuse instead of taking
    // the sugar below zero.
    Menu()->SetPrizeButton(prize);
    EXPECT_EQ(SaveManager::GetSugarCount(), 4);
    EXPECT_TRUE(Logs().Contains("SugarCount can't be minus value"));
    EXPECT_FALSE(Interactable(Path("Prizes/Prize1")));
}

}  // namespace
