// Ingredient sources: filled at every level start, emptied at every reset, refilled by drops.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/PlateCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

// Runs ingredient sources through the controller's events, invoked by hand, and then counts and
// orders the items lying on each station. A station is configured in the callback that adds it,
// before the first frame runs. With a base, a filled source holds two items, a piece to drag and a
// locked copy; without one it holds a single piece. Frames have to run between an event and most
// checks, because the copy is not placed at once.
class IngredientCellTest : public DragDropFixture {};

TEST_F(IngredientCellTest, TheLevelStartFillsTheSourceWithALockedCopyOverThePiece) {
    auto* withBase = AddStation<IngredientCell>("Domates", {-300.0f, 0.0f}, [](IngredientCell& s) { s.foodTypeID = Domates; });
    auto* plain = AddStation<IngredientCell>("Marul", {0.0f, 0.0f}, [](IngredientCell& s) {
        s.foodTypeID = Marul;
        s.HasBaseIngredient = false;
    });
    auto* plates = AddStation<IngredientCell>("Tabaklar", {300.0f, 0.0f}, [](IngredientCell& s) { s.foodTypeID = Servis; });
    EXPECT_EQ(withBase->cellType, DragAndDropCell::CellType::UnlimitedSource);
    Frame(kDt);

    GamePlayController::OnGameStart.Invoke();
    EXPECT_EQ(ItemsOn(withBase).size(), 1u);  // the copy waits for the end of the frame
    Frame(kDt);

    ASSERT_EQ(ItemsOn(withBase).size(), 2u);
    EXPECT_FALSE(ItemsOn(withBase)[0]->raycastLock);
    EXPECT_TRUE(ItemsOn(withBase)[1]->raycastLock);
    EXPECT_FALSE(HitTestable(ItemsOn(withBase)[1]));
    EXPECT_EQ(ItemsOn(plain).size(), 1u);
    ASSERT_EQ(ItemsOn(plates).size(), 2u);
    // The lock has to reach the cell inside the copied plate as well, or the copy would still
    // answer hit tests.
    auto* baseStation = ItemsOn(plates)[1]->RootTransform()->GetComponentInChildren<PlateCell>();
    EXPECT_TRUE(baseStation->raycastLock);
    EXPECT_FALSE(HitTestable(baseStation));

    GamePlayController::OnResetGameMechanics.Invoke();
    Frame(kDt);
    // The reset clears the locked copies along with the free pieces.
    EXPECT_TRUE(ItemsOn(withBase).empty());
    EXPECT_TRUE(ItemsOn(plain).empty());
    EXPECT_TRUE(ItemsOn(plates).empty());
}

TEST_F(IngredientCellTest, APieceTakenToAHolderIsReplacedAndOneDroppedBackReturns) {
    auto* source = AddStation<IngredientCell>("Domates", {-300.0f, 0.0f}, [](IngredientCell& s) { s.foodTypeID = Domates; });
    auto* cup = AddStation<ItemHolderCell>("Fincan", {300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.acceptedFoodTypeDatas = {Domates};
    });
    Frame(kDt);
    GamePlayController::OnGameStart.Invoke();
    Frames(2, kDt);
    DragAndDropItem* piece = ItemsOn(source)[0];

    DragItemOnto(piece, source);  // a source takes no drops
    EXPECT_EQ(ItemsOn(source).size(), 2u);
    EXPECT_EQ(piece->RootTransform()->parent(), source->RootTransform());

    DragItemOnto(piece, cup);
    EXPECT_EQ(ItemsOn(cup), std::vector<DragAndDropItem*>{piece});
    ASSERT_EQ(ItemsOn(source).size(), 2u);
    // The order is now turned round: the locked copy has moved up to index 0 and the replacement
    // stands behind it at index 1.
    EXPECT_TRUE(ItemsOn(source)[0]->raycastLock);
    EXPECT_TRUE(HitTestable(ItemsOn(source)[1]));
}

TEST_F(IngredientCellTest, ASourceWithoutAPoolPlacesNothing) {
    const FoodTypeData unknown = FoodTypeData::Create(FoodType_Part1::Ingredient, FoodType_Part2::_8);
    auto* source = AddStation<IngredientCell>("Yok", {-300.0f, 0.0f}, [&](IngredientCell& s) { s.foodTypeID = unknown; });
    Frame(kDt);
    // Both ways of filling are tried, the direct call and the start event. Without a pool neither
    // may leave an item behind, not even a locked copy.
    EXPECT_EQ(source->SpawnIngredient(), nullptr);
    GamePlayController::OnGameStart.Invoke();
    Frames(2, kDt);
    EXPECT_TRUE(ItemsOn(source).empty());
}
