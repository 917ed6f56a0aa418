/*
 * Checks the game's shipped data tables against each other and against the rules the first map is
 * built on. Each test loads tables by path through Table, gathers names, levels or prices into
 * local maps and sums, and compares those. Map01 and its variant Map01_Test go through the same
 * order and price list checks, so a change to one folder usually needs the same care in the other.
 * The last test goes through DataManager instead, with and without the test variant configured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/ContentLoader.h"
#include "data/DataManager.h"
#include "data/ExperienceInfo.h"
#include "data/FoodTypeMap.h"
#include "data/GiftList.h"
#include "data/InteriorInfoList.h"
#include "data/InteriorTypeMap.h"
#include "data/ItemInfoList.h"
#include "data/LevelBasedUpgradeInfo.h"
#include "data/LevelInfoList.h"
#include "data/MapRequirementsInfo.h"
#include "data/PrizeList.h"
#include "data/SlotInfoList.h"
#include "data/SlotLevelBasedUpgradeInfo.h"
#include "data/SlotTypeMap.h"
#include "data/SlotUpgradeStartMap.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"
#include "support/game/LevelShape.h"
#include "support/game/SavedStateFixture.h"

namespace {

using K = FoodType_Part1;
using V = FoodType_Part2;

class ShippedContentTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        UseShippedAssets();
    }
    // Loads one table and records a test failure with the loader's message when that fails. ASSERT
    // macros need a void function, so it uses ADD_FAILURE and hands back an empty table, letting
    // the caller go on without a null check. The empty table is static, one for each T, so the
    // returned reference stays valid.
    template <class T>
    const T& Table(const std::string& path) {
        std::string error;
        const T* table = ContentLoader::Load<T>(path, &error);
        if (!table) {
            ADD_FAILURE() << error;
            static const T empty{};
            return empty;
        }
        return *table;
    }
    // Short form for the expected orders: F(K::Food, 1) is the food that prints as Food_1.
    static FoodTypeData F(K k, int v) { return {k, static_cast<V>(v)}; }
};

TEST_F(ShippedContentTest, CommonTables) {
    const auto& experience = Table<ExperienceInfo>("Data/Common/ExperienceInfo").LevelExperienceInfo;
    // Stops the test if the table is short; 31 entries cover indexes 0 to 30.
    ASSERT_GE(experience.size(), 31u);
    // Starts at 2, so the first comparison is entry 2 with entry 1, and entry 0 is left out of the
    // rising rule.
    for (size_t i = 2; i < experience.size(); ++i) EXPECT_GT(experience[i], experience[i - 1]);

    // Chances are summed apart for each prize type, since wins and losses must each fill 100
    // percent. A type with no prizes reads as 0 here and fails as well.
    std::map<Prize::Type, int> chance;
    for (const auto& prize : Table<PrizeList>("Data/Common/PrizeList").listOfPrizes) chance[prize->type] += prize->percantageOfChance;
    EXPECT_EQ(chance[Prize::Type::WIN], 100);
    EXPECT_EQ(chance[Prize::Type::LOSS], 100);

    // Table gives a const reference, so the rewards are drawn from a local clone.
    GiftList gifts;
    gifts.Clone(Table<GiftList>("Data/Common/GiftList"));
    for (const char* type : {"trade", "refer", "signUp"}) EXPECT_TRUE(gifts.GetRandomReward(type)) << type;

    auto requirements = MapRequirementsInfo::Instance();
    ASSERT_TRUE(requirements);
    for (int map = 1; map <= 21; ++map) EXPECT_FALSE(requirements->IsMapUnderConstruction(map)) << map;
    // The first map is free, so the strict rise below also forces map 2 to cost more than 0 coins.
    EXPECT_EQ(requirements->GetCoinByMapID(1), 0);
    for (int map = 2; map <= 21; ++map) {
        EXPECT_GT(requirements->GetCoinByMapID(map), requirements->GetCoinByMapID(map - 1));
        // Unlike coins, the experience needed may stay level from one map to the next.
        EXPECT_GE(requirements->GetXpByMapID(map), requirements->GetXpByMapID(map - 1));
    }
}

TEST_F(ShippedContentTest, FirstMapServesTheTutorialsFoods) {
    const auto& unlocks = Table<LevelBasedUpgradeInfo>("Data/Map01/LevelBasedUpgradables");
    std::map<std::string, int> unlockLevel;
    // Keyed by the printed food name, with the level that unlocks it as the value.
    for (const auto& row : unlocks.LevelBasedItems) unlockLevel[row->ItemType.ToString()] = row->itemValue;
    // Taught levels 1, 2, 4, 8, 11, 18 bring their new items.
    const std::map<std::string, int> expected{{"Plate_0", 1},      {"Food_0", 1},       {"Drink_0", 1},
                                              {"Ingredient_0", 2}, {"Food_1", 4},       {"Ingredient_1", 8},
                                              {"Ingredient_2", 11}, {"Ingredient_3", 18}};
    // Compares the whole map, so an item added to the shipped table fails here just as a missing
    // or moved one does.
    EXPECT_EQ(unlockLevel, expected);

    std::set<std::string> named, priced;
    for (const auto& e : Table<FoodTypeMap>("Data/Map01/FoodTypeMap").foodTypeEntries) named.insert(e->foodData.ToString());
    for (const char* folder : {"Map01", "Map01_Test"}) {
        // Cleared for each folder, otherwise prices from Map01 would hide a food that Map01_Test
        // lacks.
        priced.clear();
        for (const auto& row : Table<ItemInfoList>(std::string("Data/") + folder + "/ItemInfoList").ItemInfos) {
            priced.insert(row->ItemFoodType.ToString());
            // Rows marked as not upgradable may have price lists of another length. For the rest,
            // three levels of detail need three coin and three diamond prices.
            if (!row->isNonUgradable) {
                // Entry L-1 is the price at level L; entry L the price of the step to L+1.
                EXPECT_EQ(row->PriceInCoins.size(), row->FirstDetail.size());
                EXPECT_EQ(row->PriceInDiamonds.size(), row->FirstDetail.size());
            }
        }
        for (const auto& [food, level] : expected) {
            EXPECT_TRUE(named.count(food)) << food;
            EXPECT_TRUE(priced.count(food)) << folder << " " << food;
        }
        for (const auto& slot : Table<SlotInfoList>(std::string("Data/") + folder + "/SlotInfoList").SlotInfos) {
            EXPECT_EQ(slot->SecondDetail.size(), slot->FirstDetail.size());
            EXPECT_EQ(slot->PriceInCoins.size(), slot->FirstDetail.size());
        }
        for (const auto& interior : Table<InteriorInfoList>(std::string("Data/") + folder + "/InteriorInfoList").InteriorInfos)
            EXPECT_EQ(interior->PriceInCoins.size(), interior->FirstDetail.size());
    }
    // Tap stations for tea, pide, hamsi and the plate have their machines in the slot map.
    std::set<SlotType> slots;
    for (const auto& e : Table<SlotTypeMap>("Data/Map01/SlotTypeMap").slotTypeEntries) slots.insert(e->slotType);
    // Upgrade tables refer to slots by type, so each type they name must also have an entry in the
    // slot map.
    for (const auto& e : Table<SlotUpgradeStartMap>("Data/Map01/SlotUpgradeStartMap").slotUpgradeEntries)
        EXPECT_TRUE(slots.count(e->slotType));
    for (const auto& e : Table<SlotLevelBasedUpgradeInfo>("Data/Map01/SlotLevelBasedUpgradables").LevelBasedItems)
        EXPECT_TRUE(slots.count(e->LevelBasedItemName));
    EXPECT_FALSE(Table<InteriorTypeMap>("Data/Map01/InteriorTypeMap").interiorTypeEntries.empty());
}

TEST_F(ShippedContentTest, FirstMapLevelsGrowGentlyAndOrderOnlyUnlockedFoods) {
    std::map<std::string, int> unlockLevel;
    for (const auto& row : Table<LevelBasedUpgradeInfo>("Data/Map01/LevelBasedUpgradables").LevelBasedItems)
        unlockLevel[row->ItemType.ToString()] = row->itemValue;
    // The order the tutorial counts on, by level number: what the first customer's first item must
    // hold, in this sequence. Level 2, for example, adds Ingredient_0 on top of the plate and
    // Food_0.
    const std::map<int, std::vector<FoodTypeData>> tutorialOrder{
        {1, {F(K::Plate, 0), F(K::Food, 0)}},
        {2, {F(K::Plate, 0), F(K::Food, 0), F(K::Ingredient, 0)}},
        {4, {F(K::Plate, 0), F(K::Food, 1)}},
        {8, {F(K::Plate, 0), F(K::Food, 1), F(K::Ingredient, 1)}},
        {11, {F(K::Plate, 0), F(K::Food, 0), F(K::Ingredient, 2)}},
        {18, {F(K::Plate, 0), F(K::Food, 1), F(K::Ingredient, 3)}}};

    for (const char* folder : {"Map01", "Map01_Test"}) {
        const auto& levels = Table<LevelInfoList>(std::string("Data/") + folder + "/LevelInfoList").LevelList;
        // Ends this test if the helper fails fatally, before the loops below index into the
        // levels.
        ASSERT_NO_FATAL_FAILURE(ExpectTheLevelsGrow(levels, folder));
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelInfo& level = *levels[i];
            // Levels are numbered from 1 while the list starts at 0, so levels[7] is level 8.
            const int number = static_cast<int>(i) + 1;
            int orderValue = 0;
            for (const CustomerData& customer : level.CustomerDatas) {
                for (const ItemData& item : customer.AcceptedItems) {
                    // Must stop the test, because element 0 is read further down.
                    ASSERT_FALSE(item.NewItemTypesEnum.empty());
                    // A combined order starts with its plate. A single item, such as a drink,
                    // needs none.
                    if (item.NewItemTypesEnum.size() > 1) {
                        EXPECT_EQ(item.NewItemTypesEnum[0], F(K::Plate, 0));
                    }
                    for (const FoodTypeData& food : item.NewItemTypesEnum) {
                        // The check has to come before the lookup: operator[] would add an unknown
                        // food with level 0, and the comparison below would then pass.
                        ASSERT_TRUE(unlockLevel.count(food.ToString())) << food.ToString();
                        EXPECT_LE(unlockLevel[food.ToString()], number) << folder << " level " << number;
                        // Counts each food except the plate. Plate, Food_0 and Ingredient_0 make
                        // 2, which allows a goal of up to 60 below.
                        orderValue += food.foodTypePart1 == K::Plate ? 0 : 1;
                    }
                }
            }
            // The first star needs less than every order at the lowest prices.
            EXPECT_LE(level.goalPrice, orderValue * 30);
            if (auto it = tutorialOrder.find(number); it != tutorialOrder.end()) {
                EXPECT_EQ(level.CustomerDatas[0].AcceptedItems[0].NewItemTypesEnum, it->second) << number;
            }
        }
        // Level 1 also teaches the drink, through the second customer.
        EXPECT_EQ(levels[0]->CustomerDatas[1].AcceptedItems[0].NewItemTypesEnum,
                  (std::vector<FoodTypeData>{F(K::Drink, 0)}));
    }
}

TEST_F(ShippedContentTest, FirstMapUpgradesAreAffordableByPlaying) {
    int upgrades = 0;
    // Starts far above real prices so that the first paid step replaces it.
    int cheapest = 1 << 30;
    auto add = [&](const std::vector<int>& prices) {
        // Skips entry 0, which belongs to level 1 and is not an upgrade step. Prices {0, 100, 250}
        // add 350 and offer 100 as the cheapest.
        for (size_t step = 1; step < prices.size(); ++step) {
            upgrades += prices[step];
            // A free step would make the cheapest price 0 and the checks on it meaningless.
            if (prices[step] > 0) cheapest = std::min(cheapest, prices[step]);
        }
    };
    for (const auto& row : Table<ItemInfoList>("Data/Map01/ItemInfoList").ItemInfos) add(row->PriceInCoins);
    for (const auto& row : Table<SlotInfoList>("Data/Map01/SlotInfoList").SlotInfos) add(row->PriceInCoins);
    for (const auto& row : Table<InteriorInfoList>("Data/Map01/InteriorInfoList").InteriorInfos) add(row->PriceInCoins);
    const auto& levels = Table<LevelInfoList>("Data/Map01/LevelInfoList").LevelList;
    float twoStarCoins = 0.0f, firstLevelsCoins = 0.0f;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The goal price earns the first star and the ratio scales it to the second: a goal of 200
        // with a ratio of 1.5 counts 300.
        twoStarCoins += levels[i]->goalPrice * levels[i]->secondStarRatio;
        if (i < 5) firstLevelsCoins += levels[i]->goalPrice;
    }
    // Two-star play through the map pays for most of it; the first upgrade comes within a few levels.
    EXPECT_LE(upgrades, 1.5f * twoStarCoins);
    EXPECT_GE(upgrades, 0.8f * twoStarCoins);
    EXPECT_LE(cheapest, 500 + firstLevelsCoins);
    EXPECT_LE(cheapest, firstLevelsCoins);
}

TEST_F(ShippedContentTest, FirstMapLoadsWithAndWithoutTheTestVariant) {
    // Loaded before the variant is configured below; swapping the two steps would leave nothing to
    // compare.
    DataManager plain;
    ASSERT_TRUE(plain.SetTheData(1));
    EXPECT_EQ(plain.levelInfoList->LevelList.size(), 40u);
    EXPECT_EQ(plain.GetFoodTypeString({K::Drink, V::_0}), "Cay");
    auto general = std::make_shared<GeneralConfig>();
    general->Enabled = true;
    general->ABTestVariantId = 1;
    RemoteConfigContainer::SetConfig("general", general);
    DataManager test;
    ASSERT_TRUE(test.SetTheData(1));
    // Compares addresses, not contents: the second manager must hold other item objects than the
    // first. Both managers are still alive, so an address cannot have been reused.
    EXPECT_NE(test.itemInfoList->ItemInfos[0].get(), plain.itemInfoList->ItemInfos[0].get());
    // Covers both loads, so a table that logs an error fails the test even when SetTheData returns
    // true.
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

}  // namespace
