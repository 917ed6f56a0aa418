// The upgrade-economy screen on its shipped scene: the upgrade prices of a map summed by step,
// their total and the achievement rewards, for the chosen map and for all maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/fixtures/CheckerMapFixture.h"
#include "devtools/screens/DeveloperScenes.h"
#include "devtools/screens/EconomyCalculator.h"
#include "devtools/screens/UpgradePricesParent.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"

namespace {

class EconomyCalculatorTest : public CheckerMapFixture {
protected:
    void SetUp() override {
        CheckerMapFixture::SetUp();
        // Map 1: a food with three steps, a drink with one (and no diamond prices), a plate whose
        // price list goes past the third step, and an oven whose first step changes nothing.
        Assets().Add("Data/Map01/ItemInfoList", R"({"ItemInfos": [
            {"ItemFoodType": {"foodTypePart1": 2, "foodTypePart2": 0}, "FirstDetail": [10, 12, 14, 16],
             "PriceInCoins": [0, 100, 200, 300], "PriceInDiamonds": [0, 1, 2, 3]},
            {"ItemFoodType": {"foodTypePart1": 1, "foodTypePart2": 0}, "FirstDetail": [5, 6],
             "PriceInCoins": [0, 50], "PriceInDiamonds": [0]},
            {"ItemFoodType": {"foodTypePart1": 0, "foodTypePart2": 0}, "FirstDetail": [2],
             "PriceInCoins": [0, 10, 20, 30, 40, 50], "PriceInDiamonds": [0, 0, 0, 0, 9, 9]}]})");
        Assets().Add("Data/Map01/SlotInfoList", R"({"SlotInfos": [
            {"SlotType": 2, "FirstDetail": [1, 1, 2, 2], "SecondDetail": [6, 6, 6, 5],
             "PriceInCoins": [0, 1000, 2000, 3000], "PriceInDiamonds": [0, 10, 20, 30]}]})");
        Assets().Add("Data/Map01/AchievementList", R"({"listName": "map01", "totalCoins": 500, "totalDiamonds": 10, "achievements": []})");
        // Map 2: the fixture map (one food step of 150 coins, an oven without prices).
        AddFixtureMap(2);
        Assets().Add("Data/Map02/AchievementList", R"({"listName": "map02", "totalCoins": 300, "totalDiamonds": 4, "achievements": []})");
        AddShippedScene(DeveloperScenes::EconomyCalculator);
        engine::SceneManager::LoadScene(DeveloperScenes::EconomyCalculator);
        Frame();
        calculator = engine::FindObjectOfType<EconomyCalculator>();
        ASSERT_NE(calculator, nullptr);
    }

    // The ten labels of a table: coins and diamonds of upgrade 1, 2, 3, the total, the achievements.
    static std::vector<std::string> Rows(const UpgradePricesParent* table) {
        std::vector<std::string> texts;
        for (int i = 0; i < 10; ++i) texts.push_back(table ? table->PriceText(i) : "(none)");
        return texts;
    }

    EconomyCalculator* calculator = nullptr;
};

using Labels = std::vector<std::string>;

TEST_F(EconomyCalculatorTest, TheChosenMapsTableSumsItsUpgradesByStep) {
    EXPECT_EQ(calculator->mapID, 1);
    EXPECT_EQ(Rows(calculator->currentUpgradePricesParent.Get()),
              (Labels{"160", "1", "2220", "22", "3330", "33", "5710", "56", "-500", "-10"}));
}

TEST_F(EconomyCalculatorTest, TheAllMapsTableAddsUpEveryMap) {
    EXPECT_EQ(Rows(calculator->totalUpgradePricesParent.Get()),
              (Labels{"310", "1", "2220", "22", "3330", "33", "5860", "56", "-800", "-14"}));
    EXPECT_EQ(Logs().ErrorCount(), 0) << "maps still to come are passed over";
}

TEST_F(EconomyCalculatorTest, ChoosingAnotherMapShowsItsTable) {
    engine::Dropdown* maps = calculator->mapSelectionDropdown.Get();
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(maps->options.size(), 21u);
    EXPECT_EQ(maps->options[0].text, "Map01");
    EXPECT_EQ(maps->options[20].text, "Map21");
    maps->SetValue(1);
    EXPECT_EQ(calculator->mapID, 2);
    EXPECT_EQ(Rows(calculator->currentUpgradePricesParent.Get()),
              (Labels{"150", "0", "0", "0", "0", "0", "150", "0", "-300", "-4"}));
    maps->SetValue(4);
    EXPECT_EQ(Rows(calculator->currentUpgradePricesParent.Get()),
              (Labels{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}))
        << "a map without tables costs nothing";
}

}  // namespace
