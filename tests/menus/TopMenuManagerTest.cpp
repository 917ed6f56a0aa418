/*
 * Checks the header that shows coins, diamonds and experience on a bare object tree built in code.
 * Tests save balances first, then create the header, which reads them on its first frame. A change
 * is saved at once, while the number on screen counts up or down to it over 0.75 s of real time
 * with a sound. The other tests cover what bends that rule: a hidden or paused header, refused
 * charges, overlapping credits and the ordered count of coins before diamonds.
 */
#include "menus/TopMenuManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/fixtures/MenuFixture.h"
#include "services/AnalyticsBroadcaster.h"

using engine::GameObject;

namespace {

class TopMenuManagerTest : public MenuFixture {
protected:
    TopMenuManager* header = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* diamonds = nullptr;
    engine::Text* points = nullptr;
    engine::Text* level = nullptr;
    engine::Image* bar = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        // The table is in place before the data manager is created. It is indexed by level: at
        // level 3 the goal is the entry at index 3, which is 200.
        Assets().Add("Data/Common/ExperienceInfo", R"({"LevelExperienceInfo": [0, 100, 150, 200, 300]})");
        GameObject::Create("Common")->AddComponent<CommonDataManager>();
    }

    // Walks the path from the parent, creates the parts that are missing and puts a text on the
    // last one. Existing parts are reused, so both experience texts end up under one
    // ExperienceContainer.
    static engine::Text* AddText(GameObject* parent, const std::string& path) {
        GameObject* at = parent;
        size_t begin = 0;
        while (true) {
            size_t slash = path.find('/', begin);
            std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
            GameObject* next = at->Find(part);
            at = next ? next : GameObject::Create(part, at);
            // The last part has no slash after it; the loop ends here with the object that gets
            // the text.
            if (slash == std::string::npos) break;
            begin = slash + 1;
        }
        return at->AddComponent<engine::Text>();
    }

    // The whole tree stands before the manager is added, which has to find its texts and bar in
    // it. Balances must be saved before this call.
    void CreateHeader() {
        GameObject* top = GameObject::Create("TopMenu");
        GameObject* holder = GameObject::Create("ButtonHolder", top);
        coins = AddText(holder, "CoinContainerButton/CoinText");
        diamonds = AddText(holder, "DiamondContainerButton/DiamondText");
        points = AddText(holder, "ExperienceContainer/ExperienceText");
        level = AddText(holder, "ExperienceContainer/ExperienceLevelText");
        bar = GameObject::Create("ExperienceBarBlue", holder->Find("ExperienceContainer"))->AddComponent<engine::Image>();
        header = top->AddComponent<TopMenuManager>();
        Frame();  // Start fills the header
        // Empties the recorded sounds, so a test sees only those of its own actions.
        TakeSounds();
    }

    static void Save(int coinCount, int diamondCount) {
        SaveManager::SetCoinCount(coinCount);
        SaveManager::SetDiamondCount(diamondCount);
    }
};

TEST_F(TopMenuManagerTest, StartShowsTheSavedWalletAndExperienceAndReportsTheBalances) {
    Save(1234567, 42);
    SaveManager::SetExperienceLevel(3);
    SaveManager::SetExperiencePoints(50);
    std::vector<AnalyticsBroadcaster::NumericParams> reported;
    AnalyticsBroadcaster::DelegateSetUserProperties +=
        [&](const AnalyticsBroadcaster::StringParams*, const AnalyticsBroadcaster::NumericParams* numbers) {
            // A report without numbers is kept as an empty entry, so an unexpected one would break
            // the comparison below.
            reported.push_back(numbers ? *numbers : AnalyticsBroadcaster::NumericParams{});
        };

    CreateHeader();

    EXPECT_EQ(TopMenuManager::Instance(), header);
    EXPECT_EQ(coins->text, "1,234,567");
    EXPECT_EQ(diamonds->text, "42");
    EXPECT_EQ(level->text, "3");
    EXPECT_EQ(header->goalExperience, 200);
    EXPECT_EQ(points->text, "50/200");
    // 50 of 200 points fill a quarter of the bar.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
    EXPECT_EQ(header->lastCoinCount, 1234567);
    // Two separate reports, coins first, each sent once.
    EXPECT_EQ(reported, (std::vector<AnalyticsBroadcaster::NumericParams>{{{"Total_Coins", 1234567.0}},
                                                                         {{"Total_Diamonds", 42.0}}}));
}

// One change to a wallet of 100 coins and 10 diamonds. The grant flag picks adding or charging,
// and an empty sound list means the change is refused in silence.
struct MoneyCase {
    const char* name;
    bool grant;
    MoneyType type;
    int amount;
    int savedAfter;
    std::vector<std::string> sounds;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }
};

class WalletChangeTest : public TopMenuManagerTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(WalletChangeTest, SavesAtOnceAndCountsTheShownBalanceToIt) {
    const MoneyCase& c = GetParam();
    Save(100, 10);
    CreateHeader();

    if (c.grant) header->AddAndSaveMoney(c.type, c.amount);
    else header->DecreaseAndSaveMoney(c.type, c.amount);

    const bool isCoin = c.type == MoneyType::Coin;
    EXPECT_EQ(isCoin ? SaveManager::GetCoinCount() : SaveManager::GetDiamondCount(), c.savedAfter);
    // The other currency must keep its starting balance, 10 diamonds or 100 coins.
    EXPECT_EQ(isCoin ? SaveManager::GetDiamondCount() : SaveManager::GetCoinCount(), isCoin ? 10 : 100);
    // Ten frames of 0.1 s make 1 s, longer than the count.
    Frames(10);
    EXPECT_EQ(TakeSounds(), c.sounds);
    EXPECT_EQ((isCoin ? coins : diamonds)->text, std::to_string(c.savedAfter));
    EXPECT_EQ(isCoin ? header->lastCoinCount : header->lastDiamondCount, c.savedAfter);
}

// The last three cases are refused: 101 is one more than the balance, zero changes nothing, and a
// charge of -5 must not turn into a gift of 5.
INSTANTIATE_TEST_SUITE_P(
    Wallet, WalletChangeTest,
    ::testing::Values(MoneyCase{"GrantCoins", true, MoneyType::Coin, 50, 150, {"UI_Coin_Collected"}},
                      MoneyCase{"GrantDiamonds", true, MoneyType::Diamond, 5, 15, {"Diamond_Earn"}},
                      MoneyCase{"ChargeCoins", false, MoneyType::Coin, 30, 70, {"UI_Coin_Spent"}},
                      MoneyCase{"ChargeDiamonds", false, MoneyType::Diamond, 3, 7, {"Diamond_Spend"}},
                      MoneyCase{"ChargeAboveTheBalance", false, MoneyType::Coin, 101, 100, {}},
                      MoneyCase{"ChargeOfZero", false, MoneyType::Diamond, 0, 10, {}},
                      MoneyCase{"NegativeCharge", false, MoneyType::Coin, -5, 100, {}}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

TEST_F(TopMenuManagerTest, AChargeOfZeroOrLessLeavesEvenAStaleDisplayAlone) {
    Save(100, 10);
    CreateHeader();
    // With the display out of step, any count started by mistake would pull 900 towards the saved
    // 100 and be seen.
    header->SetManualCoinDiamondAmount(900, 12);  // shown apart from the saved balances
    header->DecreaseAndSaveMoney(MoneyType::Coin, 0);
    header->DecreaseAndSaveMoney(MoneyType::Diamond, -4);
    Frames(10);
    EXPECT_EQ(coins->text, "900");
    EXPECT_EQ(diamonds->text, "12");
    EXPECT_EQ(SaveManager::GetDiamondCount(), 10);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(TopMenuManagerTest, TheCountRunsOverThreeQuartersOfARealSecondAlsoWhilePaused) {
    Save(100, 10);
    CreateHeader();
    // Game time stands still from here, so only a count on real time can move.
    engine::Time::SetTimeScale(0.0f);

    header->AddAndSaveMoney(MoneyType::Diamond, 5);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 15);
    EXPECT_EQ(diamonds->text, "10");
    std::vector<std::string> shown;
    // Values are rounded to the nearest whole: 10.67 after the first frame and 11.33 after the
    // second both show 11. At 0.7 s 14.67 already reads 15, though the count is not over.
    for (int i = 0; i < 8; ++i) {
        Frame();
        shown.push_back(diamonds->text);
    }
    // 0.1 s frames: 10 + 5 x elapsed / 0.75 while under 0.75 s, then one more frame.
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "11", "12", "13", "13", "14", "15", "15"}));
    EXPECT_EQ(header->lastDiamondCount, 10);  // stored when the count has ended
    Frame();
    EXPECT_EQ(diamonds->text, "15");
    EXPECT_EQ(header->lastDiamondCount, 15);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Diamond_Earn"});
}

TEST_F(TopMenuManagerTest, ACountWithNothingToCountIsSilentAndEndsAtTheNextFrame) {
    Save(300, 10);
    CreateHeader();
    // Shown and saved balance are both 300, so there is no sound to play.
    header->UpdateMoney(MoneyType::Coin);
    EXPECT_EQ(coins->text, "300");
    Frame();
    EXPECT_EQ(coins->text, "300");
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(TopMenuManagerTest, AHiddenHeaderKeepsEveryChangeAndShowsItAtOnce) {
    Save(100, 10);
    CreateHeader();
    // Coroutines do not run on an inactive object, so the changes below have to reach the texts
    // directly.
    header->gameObject().SetActive(false);

    header->DecreaseAndSaveMoney(MoneyType::Coin, 40);
    header->AddAndSaveMoney(MoneyType::Diamond, 2);
    EXPECT_EQ(SaveManager::GetCoinCount(), 60);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 12);
    EXPECT_EQ(coins->text, "60");
    EXPECT_EQ(diamonds->text, "12");
    Frames(10);
    EXPECT_TRUE(TakeSounds().empty());

    // Coming back refreshes from the saved state, with no count.
    SaveManager::SetCoinCount(75);
    // The balance was changed behind the header's back; enabling it has to read the saved value
    // again.
    header->gameObject().SetActive(true);
    EXPECT_EQ(coins->text, "75");
    EXPECT_EQ(header->lastCoinCount, 75);
}

TEST_F(TopMenuManagerTest, HidingTheHeaderCutsACountShortAndTheNextEnableRestoresTheBalance) {
    Save(100, 10);
    CreateHeader();
    header->AddAndSaveMoney(MoneyType::Coin, 900);
    // After 0.3 s of 0.75 s the display has covered about two fifths of the way, near 460.
    Frames(3);
    header->gameObject().SetActive(false);
    // Long enough for the count to finish if hiding the header had not stopped it.
    Frames(10);
    EXPECT_NE(coins->text, "1,000");
    header->gameObject().SetActive(true);
    // Without the refresh on enabling, the half-counted number would stay on screen.
    EXPECT_EQ(coins->text, "1,000");
    EXPECT_EQ(SaveManager::GetCoinCount(), 1000);
}

TEST_F(TopMenuManagerTest, SetMoneyTextCountsCoinsThenDiamondsThreeTenthsOfAGameSecondLater) {
    Save(1400, 15);
    CreateHeader();
    // Sets only what is shown; the saved 1400 and 15 remain as the goals to count to.
    header->SetManualCoinDiamondAmount(900, 12);
    EXPECT_EQ(coins->text, "900");
    EXPECT_EQ(diamonds->text, "12");

    header->SetMoneyText();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"UI_Coin_Collected"});
    // At 0.2 s the coins are moving while the diamonds still wait.
    Frames(2);
    EXPECT_NE(coins->text, "900");
    EXPECT_EQ(diamonds->text, "12");
    EXPECT_TRUE(TakeSounds().empty());
    Frames(2);  // 0.3 s of game time
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Diamond_Earn"});
    // The diamonds started last and need 0.75 s more; 1.2 s covers it.
    Frames(12);
    EXPECT_EQ(coins->text, "1,400");
    EXPECT_EQ(diamonds->text, "15");
}

TEST_F(TopMenuManagerTest, WhilePausedTheOrderedCountHoldsTheDiamondsBack) {
    Save(1400, 15);
    CreateHeader();
    header->SetManualCoinDiamondAmount(900, 12);
    engine::Time::SetTimeScale(0.0f);
    header->SetMoneyText();
    // Two real seconds are plenty for the coins, but the 0.3 s wait before the diamonds is game
    // time and never passes.
    Frames(20);
    EXPECT_EQ(coins->text, "1,400");
    EXPECT_EQ(diamonds->text, "12");
}

TEST_F(TopMenuManagerTest, TwoCreditsInOneFrameLeaveTheSavedBalanceShown) {
    Save(100, 10);
    CreateHeader();
    // Two counts begin in the same frame, one towards 150 and one towards 175. Whichever runs
    // last, the display and lastCoinCount must settle on the saved 100 + 50 + 25.
    header->AddAndSaveMoney(MoneyType::Coin, 50);
    header->AddAndSaveMoney(MoneyType::Coin, 25);
    Frames(10);
    EXPECT_EQ(coins->text, "175");
    EXPECT_EQ(header->lastCoinCount, 175);
}

TEST_F(TopMenuManagerTest, PlaySoundInLoopPlaysOnTheHeaderForItsGameTimeThenEndsTheCalculation) {
    Save(100, 10);
    CreateHeader();
    // Another object runs the coroutine, which shows that the sound still belongs to the header
    // and not to the caller.
    engine::Component* caller = GameObject::Create("RewardPopup")->AddComponent<engine::Component>();
    Sound().Clear();

    caller->StartCoroutine(header->PlaySoundInLoop("Coin_Calculation", 1.0f));
    // Already playing before any frame has passed, as the first part of the coroutine runs when it
    // is started.
    EXPECT_EQ(Sound().Journal(), std::vector<std::string>{"Play Coin_Calculation on TopMenu"});
    // 0.9 s, just short of the requested second; the two frames after it go past the end.
    Frames(9);
    EXPECT_EQ(Sound().Journal().size(), 1u);
    Frames(2);
    const std::vector<std::string>& journal = Sound().Journal();
    ASSERT_GE(journal.size(), 3u);  // the bank's own stops of the end event may follow
    // The order counts: the loop is stopped before the end event plays, and that event plays on
    // the sound manager instead of the header.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
              (std::vector<std::string>{"Play Coin_Calculation on TopMenu", "Stop Coin_Calculation on TopMenu 0ms",
                                        "Play End_Coin_Calculation on SoundManager"}));
}

TEST_F(TopMenuManagerTest, TheLastHeaderCreatedIsTheInstance) {
    CreateHeader();
    // Kept because CreateHeader overwrites the member. The first header is not destroyed, so the
    // newer one has to take over as the instance.
    TopMenuManager* first = header;
    CreateHeader();
    EXPECT_NE(first, header);
    EXPECT_EQ(TopMenuManager::Instance(), header);
}

}  // namespace
