// Map 1 as shipped: an order plate holds only the foods its level has unlocked. (The scene's
// loading, its templates and the player's run through all its levels are in KitchenPlayTest,
// with the other kitchens.)
#include <vector>

#include <gtest/gtest.h>

#include "data/LevelInfo.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/PlateCell.h"
#include "kitchen/TipCell.h"
#include "support/game/ShippedMapFixture.h"

namespace {

class Map01PlayTest : public ShippedMapFixture {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        LoadMap(1);
    }
};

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

}  // namespace
