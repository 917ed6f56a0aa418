// Map 1 as shipped: the level scene, its templates and figures load from the assets, and the
// headless player plays all 40 levels in turn through pointer events from the first customer
// to the end, following the tutorials of the taught levels and earning a star on each, while
// nothing logs an error.
#include <string>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/InteriorInfo.h"
#include "data/InteriorInfoList.h"
#include "data/ItemInfo.h"
#include "data/ItemInfoList.h"
#include "data/LevelInfo.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/util/Format.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/PlateCell.h"
#include "kitchen/TipCell.h"
#include "support/game/KitchenBot.h"
#include "support/game/ShippedMapFixture.h"

namespace {

using engine::GameObject;

class Map01PlayTest : public ShippedMapFixture {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        LoadMap(1);
    }
};

TEST_F(Map01PlayTest, TheSceneLoadsWithItsSeatsTipsAndFiguresAndNoError) {
    EXPECT_EQ(controller->mapID, 1);
    ASSERT_EQ(controller->customerCells.size(), 3u);
    for (const auto& seat : controller->customerCells) {
        ASSERT_TRUE(seat);
        ASSERT_TRUE(seat->tipCell);
        EXPECT_EQ(seat->tipCell->linkedCustomerCell.Get(), seat.Get());
        EXPECT_EQ(seat->tipCell->tipTypes.size(), 3u);
    }
    EXPECT_GE(controller->customerPrefabs.size(), controller->customerCells.size());
    EXPECT_EQ(controller->customerCreationAreas.size(), 2u);
    EXPECT_TRUE(controller->garbageCell);
    for (const char* food : {"Plate_0", "Food_0", "Food_1", "Drink_0", "Ingredient_0", "Ingredient_1", "Ingredient_2",
                             "Ingredient_3"})
        EXPECT_EQ(controller->prefabDictinary.count(food), 1u) << food << " has a template and a pool";
    EXPECT_EQ(Errors(), "");
}

// Every food has an item template for each upgrade level of its price row, named after the
// type map, and every interior item a look for each of its levels.
TEST_F(Map01PlayTest, EveryUpgradeLevelOfTheContentTablesHasItsTemplate) {
    const DataManager& data = *controller->dataManager;
    ASSERT_TRUE(data.itemInfoList);
    for (const auto& row : data.itemInfoList->ItemInfos) {
        const std::string name = data.GetFoodTypeString(row->ItemFoodType);
        ASSERT_FALSE(name.empty()) << row->ItemFoodType.ToString();
        for (size_t level = 1; level <= row->FirstDetail.size(); ++level) {
            const std::string path = engine::Format("Prefabs/Map01/{0} {1}", name, static_cast<int>(level));
            const GameObject* templ = engine::Resources::Load<GameObject>(path);
            ASSERT_NE(templ, nullptr) << path;
            const DragAndDropItem* item = DragAndDropItem::GetMainItem(const_cast<GameObject*>(templ));
            ASSERT_NE(item, nullptr) << path;
            EXPECT_EQ(item->initialFoodTypeID, row->ItemFoodType) << path;
        }
    }
    ASSERT_TRUE(data.interiorInfoList);
    for (const auto& row : data.interiorInfoList->InteriorInfos)
        for (size_t level = 1; level <= row->FirstDetail.size(); ++level) {
            const std::string path = engine::Format("Prefabs/Map01/Interiors/{0} {1}",
                                                    data.GetInteriorItemTypeString(row->ItemType), static_cast<int>(level));
            EXPECT_NE(engine::Resources::Load<GameObject>(path), nullptr) << path;
        }
    EXPECT_EQ(Errors(), "");
}

// The order plate holds the order's foods unlocked for the level: butter comes with level 2.
TEST_F(Map01PlayTest, AnOrderPlateHoldsOnlyWhatTheLevelHasUnlocked) {
    controller->StartTheGame(0);
    CustomerData customer;
    ItemData plate;
    plate.NewItemTypesEnum = {FoodTypeData::Create(FoodType_Part1::Plate, FoodType_Part2::_0),
                              FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_0),
                              FoodTypeData::Create(FoodType_Part1::Ingredient, FoodType_Part2::_0)};
    customer.AcceptedItems = {plate};
    CustomerCell* seat = controller->customerCells[0].Get();
    controller->noCustomerLeft = true;  // the level hands out no one else
    seat->CallNewCustomer(customer);
    for (int i = 0; i < 600 && seat->GetExpectedItems().empty(); ++i) Frame(1.0f / 60.0f);
    ASSERT_EQ(seat->GetExpectedItems().size(), 1u);
    PlateCell* order = seat->GetExpectedItems()[0]->RootTransform()->GetComponentInChildren<PlateCell>();
    ASSERT_NE(order, nullptr);
    const std::vector<DragAndDropItem*> placed = order->GetPlacedItems();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->initialFoodTypeID, FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_0));
    EXPECT_EQ(Errors(), "");
}

TEST_F(Map01PlayTest, ThePlayerPlaysEveryLevelInTurnWithAStarOnEach) {
    KitchenBot bot = Bot();
    int coins = SaveManager::GetCoinCount();
    ASSERT_TRUE(controller->dataManager && controller->dataManager->levelInfoList);
    const int levels = static_cast<int>(controller->dataManager->levelInfoList->LevelList.size());
    ASSERT_EQ(levels, 40);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(engine::Format("level {0}", level + 1));
        controller->StartTheGame(level);
        ASSERT_TRUE(bot.PlayLevel(60 * 200)) << "the level ends";
        ASSERT_TRUE(WaitForTheResult());
        ASSERT_EQ(result->ended, level + 1) << "the result screen was shown and paid";

        EXPECT_GE(result->lastStars, 1);
        EXPECT_EQ(controller->customersServed, controller->totalCustomers) << "every customer served";
        coins += result->lastEarnings;
        EXPECT_EQ(SaveManager::GetCoinCount(), coins);
        const auto unlock = SaveManager::GetLevelUnlockInfo("Map01");
        ASSERT_TRUE(unlock);
        ASSERT_GT(unlock->LevelStars.size(), static_cast<size_t>(level));
        EXPECT_EQ(unlock->LevelStars[static_cast<size_t>(level)], result->lastStars);
    }
    const KitchenBot::Stats& stats = bot.GetStats();
    EXPECT_EQ(stats.refusedDrags, 0);
    EXPECT_GT(stats.tipsTaken, 0);
    EXPECT_GT(stats.tutorialActions, 0) << "the taught levels ran their lists";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
