// The info box of the upgrade screen on a map with tables of the test's own: the values now and
// after the next level of food, machine and interior rows, the prices, the completion marks, and
// the purchase with its steps, its saved results and its refusals.
#include <ostream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/localization/Localize.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "menus/GamePriceText.h"
#include "menus/fixtures/UpgradeScreenFixture.h"
#include "presentation/UpgradeInfoHeader.h"
#include "presentation/UpgradeInfoText.h"
#include "services/AnalyticsBroadcaster.h"

namespace {

using AB = AnalyticsBroadcaster;

// Pide (Food_0) shares its level with the anchovies (Food_1) and the tea (Drink_0).
constexpr const char* kItems = R"({"ItemInfos": [
    {"ItemFoodType": {"foodTypePart1": 2, "foodTypePart2": 0}, "FirstDetail": [10, 14, 18, 25],
     "PriceInCoins": [0, 300, 600, 1200], "PriceInDiamonds": [0, 0, 0, 2],
     "upgradeTogetherList": [{"foodTypePart1": 2, "foodTypePart2": 1}, {"foodTypePart1": 1, "foodTypePart2": 0}]},
    {"ItemFoodType": {"foodTypePart1": 2, "foodTypePart2": 1}, "FirstDetail": [20, 24, 28, 33],
     "PriceInCoins": [0, 150, 390, 780], "PriceInDiamonds": [0, 0, 0, 2]},
    {"ItemFoodType": {"foodTypePart1": 1, "foodTypePart2": 0}, "FirstDetail": [8, 10, 12, 14],
     "PriceInCoins": [0, 150, 390, 780], "PriceInDiamonds": [0, 0, 4, 2]},
    {"isNonUgradable": true, "ItemFoodType": {"foodTypePart1": 0, "foodTypePart2": 0}, "FirstDetail": [0]}]})";

// The pide oven keeps two ovens from level 1 to 2; the tea stove has three levels only; the
// cutting board counts taps.
constexpr const char* kSlots = R"({"SlotInfos": [
    {"SlotType": 2, "FirstDetail": [2, 2, 3, 4], "SecondDetail": [8, 6, 5, 4],
     "PriceInCoins": [0, 350, 900, 1500], "PriceInDiamonds": [0, 0, 3, 5]},
    {"SlotType": 1, "FirstDetail": [1, 2, 3], "SecondDetail": [4, 3, 2],
     "PriceInCoins": [0, 300, 800], "PriceInDiamonds": [0, 0, 3]},
    {"SlotType": 10, "FirstDetail": [3, 4, 5, 6], "SecondDetail": [0, 0, 0, 0],
     "PriceInCoins": [0, 200, 400, 800], "PriceInDiamonds": [0, 0, 0, 0]}]})";
// Purchases of machines are reported under these names, so Cooker_0, which is slot type 2, appears
// in the analytics as PideFirini.
constexpr const char* kSlotNames = R"({"slotTypeEntries": [{"slotType": 1, "slotName": "CayOcagi"},
    {"slotType": 2, "slotName": "PideFirini"}, {"slotType": 10, "slotName": "Tahta"}]})";

// Chairs raise the customers' patience; the wall clock has a second figure.
constexpr const char* kInteriors = R"({"InteriorInfos": [
    {"ItemType": 1, "FirstDetail": [0, 2, 4, 6], "PriceInCoins": [0, 200, 450, 900], "PriceInDiamonds": [0, 0, 0, 3]},
    {"ItemType": 6, "FirstDetail": [0, 5, 10, 15], "SecondDetail": [1, 3, 5, 7],
     "PriceInCoins": [0, 200, 450, 900], "PriceInDiamonds": [0, 0, 0, 3]}]})";

// Puts the tables above in place of the map's own and records what a purchase reports. A test
// opens the screen with OpenWith, taps a row, may tap the upgrade button, and then compares the
// box, the saved data and the recorded calls.
class InfoBoxTest : public UpgradeScreenFixture {
protected:
    // One spend call together with the wallet and the saved level at the moment it arrived. The
    // final state alone could not show whether saving, counting and charging ran in the right
    // order.
    struct Spend {
        std::string line;
        int coinsAtTheTime;
        int levelAtTheTime;
    };
    std::vector<Spend> spends;
    std::vector<AB::NumericParams> eventNumbers;
    std::vector<std::string> properties;
    std::string bought;  // the upgrade name whose saved level the recorder reads

    void SetUp() override {
        UpgradeScreenFixture::SetUp();
        // Texts in memory win over the assets of the same path. They have to be in place before
        // OpenWith loads the map, and the base SetUp has to run first because it creates the
        // loader.
        Files().memory.Add("Data/Map01/ItemInfoList", kItems);
        Files().memory.Add("Data/Map01/SlotInfoList", kSlots);
        Files().memory.Add("Data/Map01/SlotTypeMap", kSlotNames);
        Files().memory.Add("Data/Map01/InteriorInfoList", kInteriors);
        AB::DelegateLogSpendVirtualCurrency += [this](const std::string& category, const std::string& item,
                                                      const std::string& currency, float value) {
            // The saved level is read inside the handler, so a test sets the upgrade name before
            // it taps the button.
            spends.push_back({engine::Format("{0}/{1}/{2}/{3}", category, item, currency, value),
                              SaveManager::GetCoinCount(), SavedLevel(bought)});
        };
        AB::DelegateLogCustomEventList[0] += [this](const std::string& event, const std::string&, float,
                                                    const AB::NumericParams* numbers, const AB::StringParams*) {
            // Other custom events are skipped, so the size of this list is the number of upgrades
            // reported. An event without numbers still adds an empty map and is counted.
            if (event == "Object_Upg") eventNumbers.push_back(numbers ? *numbers : AB::NumericParams{});
        };
        AB::DelegateSetUserProperties += [this](const AB::StringParams*, const AB::NumericParams* numbers) {
            // Only numeric properties are kept, each as name=value; a call that brings texts alone
            // records nothing.
            if (numbers)
                for (const auto& [name, value] : *numbers) properties.push_back(engine::Format("{0}={1}", name, value));
        };
    }

    // Saves a fresh record for the map with the given levels set in it, so nothing from an earlier
    // record carries over.
    void Levels(const std::map<std::string, int>& levels) {
        UpgradeInfo saved(1, 1);
        for (const auto& [name, level] : levels) (*saved.UpgradeValues)[name] = level;
        SaveManager::SaveMapUpgradeInfo("Map01", saved);
    }
    // The levels and the wallet are saved before the map is loaded, so the screen opens on them.
    // The default wallet covers every single price in the tables, where the highest are 1500 coins
    // and 5 diamonds, so a test that doesn't name a balance is never refused for it.
    void OpenWith(const std::map<std::string, int>& levels, int coins = 5000, int diamonds = 50) {
        Levels(levels);
        SaveManager::SetCoinCount(coins);
        SaveManager::SetDiamondCount(diamonds);
        LoadWithPassedLevels(39);
        OpenTheUpgradeScreen();
    }
    // "hidden" or the text of value text i.
    std::string Value(size_t i) const {
        UpgradeInfoText* info = box->infoTexts[i].Get();
        // Looks at the whole chain of parents, because a text can be hidden by an inactive parent
        // while its own flag is still set.
        if (!info->gameObject().activeInHierarchy()) return "hidden";
        return info->gameObject().GetComponent<engine::Text>()->text;
    }
    std::string Price(size_t i) const {
        GamePriceText* label = box->priceInfos[i].Get();
        if (!label->gameObject().activeInHierarchy()) return "hidden";
        return label->gameObject().GetComponent<engine::Text>()->text;
    }
    std::string Header(size_t i) const {
        // Compares the localization term and not the displayed text, so the result doesn't depend
        // on the language.
        return box->upgradeInfoHeaders[i]->gameObject().GetComponent<engine::Localize>()->Term;
    }
};

// ---------------------------------------------------------------------------------------------
// What the box shows

struct ShownCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Serves both as the key of the saved level and as the name of the row to tap.
    const char* row;
    int level;
    std::vector<std::string> values;  // first now, first next, second now, second next
    std::string header;
    std::string coins, diamonds;
    std::string count;  // the machine count text, or "hidden"
    bool complete;
    // Makes a failing case print its name instead of a dump of its bytes.
    friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
};

class InfoBoxShowsTest : public InfoBoxTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(InfoBoxShowsTest, TheRowsValuesPricesAndMarks) {
    const ShownCase& c = GetParam();
    // The two foods that share the pide's level start at 4, the top of their tables, so tapping
    // Food_0 has no lower level to raise and changes nothing but the box.
    OpenWith({{c.row, c.level}, {"Food_1", 4}, {"Drink_0", 4}});
    const std::string row = c.row;
    // Interior rows, whose names contain "Time_", sit on a tab of their own that has to be opened
    // before the row can be tapped.
    if (row.find("Time_") != std::string::npos) TapTab("InteriorTab");
    TapRow(c.row);
    // Stops here if the tap picked another row, since each comparison below would then fail for
    // the wrong reason.
    ASSERT_EQ(box->currentUpgradeObject->GetUpgradeName(), c.row);
    EXPECT_EQ((std::vector<std::string>{Value(0), Value(1), Value(2), Value(3)}), c.values);
    EXPECT_EQ(Header(0), c.header);
    EXPECT_EQ(Price(0), c.coins);
    EXPECT_EQ(Price(1), c.diamonds);
    // The text is read only while it is shown, so a stale count left in a hidden text can't pass
    // for a visible one.
    EXPECT_EQ(Shown("Horizontal/SlotNumberText") ? TextAt("Horizontal/SlotNumberText") : "hidden", c.count);
    // The button and the two completion marks exclude each other: a row either has a next level to
    // buy or is finished.
    EXPECT_EQ(Shown("ButtonHolder/UpgradeButton"), !c.complete);
    EXPECT_EQ(Shown("CompletedCheckImage"), c.complete);
    EXPECT_EQ(Shown("Horizontal/FinalUpgradeNotifier"), c.complete);
}

// A food at its highest level shows its last value, 25, and no next value. The second pair is
// hidden because foods have no second figure.
const std::vector<std::string> kAlone{"25", "hidden", "hidden", "hidden"};

// Level n reads entry n - 1 of the value lists as the present value and entry n as the next one,
// and the price of the next level is entry n as well. Food_0 at level 2 thus shows 14 and 18 and
// costs 600. A price of 0 hides its label. A next value equal to the present one is hidden too, as
// are second figures that are 0 or absent. Interior figures are shown one higher than the table
// has them: LevelTime_0 at level 2 turns 5, 10 and 3, 5 into 6, 11 and 4, 6.
INSTANTIATE_TEST_SUITE_P(
    Rows, InfoBoxShowsTest,
    ::testing::Values(
        // A food at level 2: 14 -> 18 for 600 coins, no diamond price.
        ShownCase{"FoodAtLevelTwo", "Food_0", 2, {"14", "18", "hidden", "hidden"}, "Price", "600", "hidden", "hidden",
                  false},
        // Prices show their plain digits.
        ShownCase{"FoodAtLevelThree", "Food_0", 3, {"18", "25", "hidden", "hidden"}, "Price", "1200", "2", "hidden",
                  false},
        ShownCase{"FoodAtTheTop", "Food_0", 4, kAlone, "Price", "hidden", "hidden", "hidden", true},
        // Two ovens at levels 1 and 2: the next count is hidden, the row and the time stay.
        ShownCase{"MachineWithTheSameCount", "Cooker_0", 1, {"2", "hidden", "8", "6"}, "Portion", "350", "hidden", "x2",
                  false},
        ShownCase{"MachineAtLevelThree", "Cooker_0", 3, {"3", "4", "5", "4"}, "Portion", "1500", "5", "x3", false},
        // The stove's table has three levels: its third is its highest.
        ShownCase{"MachineAtTheTopOfAShorterTable", "DrinkMachine", 3, {"3", "hidden", "2", "hidden"}, "Portion",
                  "hidden", "hidden", "x3", true},
        // The board counts taps and shows no machine count (no station registered: counted).
        ShownCase{"TapBoard", "TapBoard_0", 1, {"3", "4", "hidden", "hidden"}, "Tap Count", "200", "hidden", "x3", false},
        // Interior values read from 1: [0, 2, 4, 6] at level 1 shows 1 -> 3.
        ShownCase{"InteriorAtLevelOne", "CustomerTime_0", 1, {"1", "3", "hidden", "hidden"}, "IncreaseCustomerWait",
                  "200", "hidden", "hidden", false},
        ShownCase{"InteriorWithASecondFigure", "LevelTime_0", 2, {"6", "11", "4", "6"}, "IncreaseLevelTime", "450",
                  "hidden", "hidden", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoBoxTest, AMissingTableIsLoggedAndTheButtonFollowsTheLevel) {
    OpenWith({{"Food_0", 4}});
    TapRow("Food_0");
    // Plants values that the table of Food_0 doesn't have. If the box still shows 7 after the
    // failed lookup, the old texts were left alone and not filled again.
    box->SetUpgradeInfos(1, {7, 8, -1, -1});
    level->dataManager->itemInfoList.reset();
    // Cleared so that the message checked below can only come from the next call.
    Logs().Clear();
    box->SetInfoBoxDetails(Row("Food_0"));
    EXPECT_TRUE(Logs().Contains("InfoBox: There is a problem with ItemInfoList Data"));
    EXPECT_EQ(Value(0), "7") << "the box keeps its texts";
    // Food_0 was saved at level 4, its highest, so the button must stay hidden even though the
    // table can't be read.
    EXPECT_FALSE(Shown("ButtonHolder/UpgradeButton"));
}

// ---------------------------------------------------------------------------------------------
// Buying

TEST_F(InfoBoxTest, APurchaseSavesTheLevelCountsItThenChargesAndFeedsTheGoals) {
    OpenWith({{"Food_0", 2}, {"Food_1", 2}, {"Drink_0", 2}}, 1000, 10);
    TapRow("Food_0");
    bought = "Food_0";
    // Drops what opening the screen and tapping the row recorded, leaving only the purchase.
    analytics.clear();
    TapUpgrade();

    EXPECT_EQ(SavedLevel("Food_0"), 3);
    EXPECT_EQ(level->dataManager->upgradeInfo->GetLevel("Food_0"), 3) << "the kitchen reloaded its record";
    // Going from level 2 to 3 costs 600 coins and no diamonds, so 1000 becomes 400 and the
    // diamonds stay at 10.
    EXPECT_EQ(SaveManager::GetCoinCount(), 400);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 10);
    // There is one call for each currency, even when its amount is 0.
    ASSERT_EQ(spends.size(), 2u);
    EXPECT_EQ(spends[0].line, "Upgrade_Item/Map01/Coin/600");
    EXPECT_EQ(spends[1].line, "Upgrade_Item/Map01/Diamond/0");
    EXPECT_EQ(spends[0].levelAtTheTime, 3) << "the level is saved before anything is counted";
    EXPECT_EQ(spends[1].coinsAtTheTime, 1000) << "the wallet is charged after the counting";
    ASSERT_EQ(eventNumbers.size(), 1u);
    // The item count is already 1 in the event of the very first purchase, so the statistics are
    // raised before the event is sent. A change of that order would report 0 here.
    EXPECT_EQ(eventNumbers[0], (AB::NumericParams{{"Upgrade_To_Level", 3}, {"Coin", 600}, {"Diamond", 0},
                                                  {"Item_Upgrades_B4", 1}, {"Slot_Upgrades_B4", 0}}));
    // The event and the user property carry the item's name, Pide, and not its upgrade key Food_0.
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "Object_Upg/Pide/1"), analytics.end());
    EXPECT_NE(std::find(properties.begin(), properties.end(), "Map01_Pide_Upgrade_Level=3"), properties.end());
    EXPECT_NE(std::find(properties.begin(), properties.end(), "Map01_Item_Upgrades=1"), properties.end());

    auto stats = SaveManager::GetMapInfo("Map01", "main");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->UpgradedItemCount, 1);
    EXPECT_EQ(stats->SpentCoinsToItemUpgrade, 600);
    EXPECT_EQ(stats->UpgradedSlotCount, 0);

    ASSERT_FALSE(mapGoals->reports.empty());
    // The map goal receives 2 although the new level is 3. The account-wide goal gets the coins
    // spent, and the mission gets 1 for the one purchase.
    EXPECT_EQ(mapGoals->reports.back().at("upgrade_Food_0"), 2);
    EXPECT_EQ(goals->Last("spendKitchenOrInterior"), 600);
    ASSERT_EQ(missions->reports.size(), 1u);
    EXPECT_EQ(missions->reports[0].at("Map01_upgrade"), 1);

    EXPECT_EQ(Row("Food_0")->CurrentUpgradeLevel(), 3) << "the row shows its new stars";
    // The box is filled again for the bought level: at level 3 the values are 18 and 25, and the
    // next level costs 1200.
    EXPECT_EQ(Value(0), "18");
    EXPECT_EQ(Value(1), "25");
    EXPECT_EQ(Price(0), "1200");
}

TEST_F(InfoBoxTest, AMachinePurchaseIsCountedAsASlotUpgrade) {
    OpenWith({{"Cooker_0", 2}}, 2000, 10);
    TapRow("Cooker_0");
    bought = "Cooker_0";
    TapUpgrade();
    EXPECT_EQ(SavedLevel("Cooker_0"), 3);
    // Level 3 of the oven costs 900 coins and 3 diamonds, which leaves 1100 of 2000 and 7 of 10.
    EXPECT_EQ(SaveManager::GetCoinCount(), 1100);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 7);
    auto stats = SaveManager::GetMapInfo("Map01", "main");
    ASSERT_NE(stats, nullptr);
    // Machines have their own counters and their own spend category, apart from those of the
    // foods.
    EXPECT_EQ(stats->UpgradedSlotCount, 1);
    EXPECT_EQ(stats->SpentCoinsToSlotUpgrade, 900);
    EXPECT_EQ(stats->SpentDiamondsToSlotUpgrade, 3);
    ASSERT_EQ(spends.size(), 2u);
    EXPECT_EQ(spends[0].line, "Upgrade_Slot/Map01/Coin/900");
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "Object_Upg/PideFirini/1"), analytics.end());
}

// A row that showed a food before and shows an interior item now records the interior's own
// name, never the food it carried.
TEST_F(InfoBoxTest, AnInteriorPurchaseRecordsTheInteriorsOwnName) {
    OpenWith({{"CustomerTime_0", 1}});
    TapTab("InteriorTab");
    UpgradeObject* chairs = Row("CustomerTime_0");
    // The row is written to directly below, so a missing one has to end the test here.
    ASSERT_NE(chairs, nullptr);
    chairs->foodObject = FoodTypeData{FoodType_Part1::Food, FoodType_Part2::_0};  // left over from a food row
    TapRow("CustomerTime_0");
    bought = "CustomerTime_0";
    analytics.clear();
    TapUpgrade();
    EXPECT_EQ(SavedLevel("CustomerTime_0"), 2);
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), "Object_Upg/Sandalye/1"), analytics.end());
    // Checks that the planted food isn't reported; finding the chairs' name alone would not rule
    // out a second event for pide.
    EXPECT_EQ(std::find(analytics.begin(), analytics.end(), "Object_Upg/Pide/1"), analytics.end());
    EXPECT_NE(std::find(properties.begin(), properties.end(), "Map01_Sandalye_Upgrade_Level=2"), properties.end());
    // At level 2 the table gives 2 now and 4 next, shown one higher as 3 and 5.
    EXPECT_EQ(Value(0), "3");
    EXPECT_EQ(Value(1), "5");
}

// A wallet that can't pay for the upgrade and the pop-up expected for it.
struct RefusalCase {
    const char* name;
    int coins;
    int diamonds;
    const char* popUp;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class InfoBoxRefusalTest : public InfoBoxTest, public ::testing::WithParamInterface<RefusalCase> {};

// Pide at level 3 costs 1200 coins and 2 diamonds.
TEST_P(InfoBoxRefusalTest, AShortBalanceOpensItsPopUpAndChangesNothing) {
    const RefusalCase& c = GetParam();
    // The foods that share the level also start at 3, so tapping the row raises nothing and the
    // saved levels stay as they were set.
    OpenWith({{"Food_0", 3}, {"Food_1", 3}, {"Drink_0", 3}}, c.coins, c.diamonds);
    TapRow("Food_0");
    analytics.clear();
    TapUpgrade();
    EXPECT_EQ(Top(), c.popUp);
    EXPECT_EQ(SavedLevel("Food_0"), 3);
    EXPECT_EQ(SaveManager::GetCoinCount(), c.coins);
    EXPECT_EQ(SaveManager::GetDiamondCount(), c.diamonds);
    // A refusal must come before any reporting, otherwise the analytics and the missions would
    // count an upgrade that never happened.
    EXPECT_TRUE(analytics.empty());
    EXPECT_TRUE(spends.empty());
    EXPECT_TRUE(missions->reports.empty());
}

// The first two cases miss the price by exactly one, 1199 of 1200 coins and 1 of 2 diamonds, so
// they catch a comparison that is off by one. When both fall short the coin pop-up wins, which
// means that the coins are checked first.
INSTANTIATE_TEST_SUITE_P(Balances, InfoBoxRefusalTest,
                         ::testing::Values(RefusalCase{"TooFewCoins", 1199, 50, "NoCoinsPopupMenu"},
                                           RefusalCase{"TooFewDiamonds", 5000, 1, "NoDiamondPopupMenu"},
                                           RefusalCase{"TooFewOfBoth", 100, 1, "NoCoinsPopupMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoBoxTest, AtTheHighestLevelTheButtonIsGoneAndNothingIsBought) {
    OpenWith({{"DrinkMachine", 3}});
    TapRow("DrinkMachine");
    // Calls the handler directly, because the hidden button can't be tapped. The stove's table
    // ends at its third level and has no price for a fourth, so the handler itself has to refuse.
    box->UpradeButton();
    EXPECT_EQ(SavedLevel("DrinkMachine"), 3);
    EXPECT_EQ(SaveManager::GetCoinCount(), 5000);
    EXPECT_TRUE(spends.empty());
}

// Looking at pide raises the foods that share its level when they are below it; one above it
// keeps its own level.
TEST_F(InfoBoxTest, FoodsUpgradedTogetherAreRaisedToTheLevelButNeverLowered) {
    OpenWith({{"Food_0", 3}, {"Food_1", 1}, {"Drink_0", 4}});
    TapRow("Food_0");
    // Tapping the row is enough to raise and save the shared level; no purchase is needed. Food_1
    // goes from 1 to 3, while Drink_0 is already above 3 and keeps its 4.
    EXPECT_EQ(SavedLevel("Food_1"), 3);
    EXPECT_EQ(SavedLevel("Drink_0"), 4);
    EXPECT_EQ(level->dataManager->upgradeInfo->GetLevel("Food_1"), 3) << "the kitchen follows";
    // The row still holds the level it was built with, so its stars lag behind the saved record
    // here.
    EXPECT_EQ(Row("Food_1")->CurrentUpgradeLevel(), 1) << "other rows are not rebuilt";

    bought = "Food_0";
    TapUpgrade();
    EXPECT_EQ(SavedLevel("Food_0"), 4);
    // Buying level 4 fills the box again and runs the same raising step, which takes Food_1 from 3
    // to 4. Drink_0 is equal to the new level and stays.
    EXPECT_EQ(SavedLevel("Food_1"), 4) << "the box shows the bought level again and the list follows";
    EXPECT_EQ(SavedLevel("Drink_0"), 4);
}

}  // namespace
