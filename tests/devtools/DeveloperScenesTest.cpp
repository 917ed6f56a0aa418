// The shipped developer scenes over the shipped tables: each loads without an error, and the
// level-data checker shows on its screen what its command-line table prints for Map 1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "devtools/screens/DataChecker.h"
#include "devtools/screens/DeveloperScenes.h"
#include "devtools/screens/EconomyCalculator.h"
#include "devtools/screens/FacebookTest.h"
#include "devtools/screens/LevelDataTable.h"
#include "devtools/screens/UpgradePricesParent.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "rewards/AchievementList.h"
#include "support/game/SavedStateFixture.h"
#include "support/MapsWithAKitchen.h"

namespace {

// Loads the shipped developer scenes through the scene manager and checks what their screens show.
// A parameterised test loads each listed scene, runs three frames, and looks for a screen
// component and an empty error log. Two plain tests go deeper: one compares the checker screen's
// labels with the words of a printed LevelDataTable row, the other recomputes the economy screen's
// totals from its own labels. SetUp switches to the shipped assets after the base fixture is
// ready, so a change to the shipped data or scenes can change these results. The plain tests must
// not call GetParam, since they have no parameter.
class DeveloperScenesTest : public SavedStateFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        UseShippedAssets();
    }
    // Joins the error lines into one string, so that a failed comparison with the empty string
    // prints the errors themselves instead of a bare count.
    std::string Errors() {
        std::string all;
        for (const auto& entry : Logs().Entries())
            if (entry.level == engine::LogLevel::Error) all += entry.line + "\n";
        return all;
    }
};

TEST_P(DeveloperScenesTest, TheSceneLoadsWithItsScreenAndWithoutAnError) {
    engine::SceneManager::LoadScene(GetParam());
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GetParam());
    // One of the three screen types is enough here; the test does not tie a scene to its own
    // screen type, so a new developer scene with another screen type has to be added to this
    // condition.
    const bool hasScreen = engine::FindObjectOfType<DataChecker>() || engine::FindObjectOfType<EconomyCalculator>() ||
                           engine::FindObjectOfType<FacebookTest>();
    EXPECT_TRUE(hasScreen);
    EXPECT_EQ(Errors(), "");
}

// The scene name doubles as the test name's suffix, so it has to be unique and made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Shipped, DeveloperScenesTest,
                         ::testing::Values(DeveloperScenes::DataChecker, DeveloperScenes::EconomyCalculator,
                                           DeveloperScenes::FacebookTest),
                         [](const auto& info) { return info.param; });

TEST_F(DeveloperScenesTest, TheCheckersScreenAndItsTableAgreeOnMap01) {
    std::ostringstream table;
    ASSERT_EQ(LevelDataTable::Print(1, table), 0);
    std::istringstream lines(table.str());
    std::string line;
    // Each getline overwrites the last, so after four reads the line holds row index 3, past three
    // heading lines. If the table were shorter or its heading grew, the check that the first word
    // is "1" would stop the test before wrong columns are compared.
    for (int i = 0; i < 4; ++i) std::getline(lines, line);  // the first level's row
    std::istringstream words(line);
    std::string level, customers, goal, second, third, bar, worst, average, best;
    words >> level >> customers >> goal >> second >> third >> bar >> worst >> average >> best;
    ASSERT_EQ(level, "1");

    engine::SceneManager::LoadScene(DeveloperScenes::DataChecker);
    Frame();
    // A missing object or a missing Text component gives "(none)", which makes the comparison fail
    // with a readable value instead of dereferencing null.
    auto text = [](const char* path) {
        engine::GameObject* object = engine::FindGameObject(std::string("DataCheckerCanvas/Screen/") + path);
        return object && object->GetComponent<engine::Text>() ? object->GetComponent<engine::Text>()->text : "(none)";
    };
    EXPECT_EQ(text("Prices/WorstPrice"), worst);
    EXPECT_EQ(text("Prices/AveragePrice"), average);
    EXPECT_EQ(text("Prices/BestPrice"), best);
    EXPECT_EQ(text("Prices/FirstGoalPrice"), goal);
    EXPECT_EQ(text("Prices/ThirdGoalPrice"), third);
    EXPECT_EQ(text("CustomerText"), customers);
}

TEST_F(DeveloperScenesTest, TheEconomyScreensTotalsAreTheSumsOfTheirSteps) {
    engine::SceneManager::LoadScene(DeveloperScenes::EconomyCalculator);
    Frame();
    auto* calculator = engine::FindObjectOfType<EconomyCalculator>();
    ASSERT_NE(calculator, nullptr);
    for (const UpgradePricesParent* table : {calculator->currentUpgradePricesParent.Get(), calculator->totalUpgradePricesParent.Get()}) {
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->prices.size(), 10u);
        for (int currency = 0; currency < 2; ++currency) {
            int steps = 0;
            // Labels come in coin and diamond pairs: 2 * k + currency picks labels 0, 2, 4 for
            // coins and 1, 3, 5 for diamonds, and 6 + currency is the matching total. With step
            // coins of 160, 2220 and 3330, label 6 must read 5710.
            for (int k = 0; k < 3; ++k) steps += std::stoi(table->PriceText(2 * k + currency));
            EXPECT_EQ(std::stoi(table->PriceText(6 + currency)), steps);
        }
        EXPECT_GT(std::stoi(table->PriceText(6)), 0) << "Map 1's upgrades cost coins";
    }
    ASSERT_TRUE(calculator->achievementList) << "the last list loaded is Map 1's";
    EXPECT_GT(calculator->achievementList->totalCoins, 0);
    EXPECT_EQ(calculator->currentUpgradePricesParent->PriceText(8), std::to_string(-calculator->achievementList->totalCoins))
        << "its rewards are paid back";

    // The all-maps total is what the maps' own tables add up to, chosen one by one on the screen;
    // every map with a kitchen has upgrades that cost coins.
    engine::Dropdown* maps = calculator->mapSelectionDropdown.Get();
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(maps->options.size(), 21u);
    int everyMap = 0;
    for (int map = 1; map <= 21; ++map) {
        // Dropdown values start at 0 and map numbers at 1, so value 20 chooses map 21. The labels
        // are read with no frame in between, so the screen has to refresh within SetValue.
        maps->SetValue(map - 1);
        ASSERT_EQ(calculator->mapID, map);
        const int coins = std::stoi(calculator->currentUpgradePricesParent->PriceText(6));
        if (HasAKitchen(map)) {
            EXPECT_GT(coins, 0) << "Map " << map;
        } else {
            EXPECT_EQ(coins, 0) << "Map " << map << " has no tables yet";
        }
        everyMap += coins;
    }
    EXPECT_EQ(std::stoi(calculator->totalUpgradePricesParent->PriceText(6)), everyMap);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
