// Holders: one item of an accepted type, no drop target while occupied; the prepared and the
// transparent variants.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/PrepCondItemHolderCell.h"
#include "kitchen/TransparentItemHolderCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using CellType = DragAndDropCell::CellType;

// Places items on holders directly or by dragging them, then checks what the holder accepts and
// whether it can be hit. Acceptance depends on the item's type and state and on the holder being
// empty, while hit testing decides whether a drag can reach it at all. Direct placement through
// PlaceItemForCells does not need the hit test.
class ItemHolderCellTest : public DragDropFixture {};

TEST_F(ItemHolderCellTest, AHolderTakesItsTypesAndIsNoTargetWhileItHoldsOne) {
    auto* cup = AddStation<ItemHolderCell>("Fincan", {0.0f, 0.0f}, [](ItemHolderCell& h) {
        h.acceptedFoodTypeDatas = {Kofte};
    });
    auto* kofte = static_cast<BurnableItem*>(SpawnItem(Kofte));
    auto* burned = static_cast<BurnableItem*>(SpawnItem(Kofte));
    burned->SetItemAsBurned();
    EXPECT_TRUE(HitTestable(cup));
    EXPECT_FALSE(cup->CanDrop(SpawnItem(Domates)));
    // A matching type is not enough: the burned item has the same accepted type as the one allowed
    // below.
    EXPECT_FALSE(cup->CanDrop(burned));
    EXPECT_TRUE(cup->CanDrop(kofte));

    ASSERT_TRUE(cup->PlaceItemForCells(kofte));
    EXPECT_TRUE(cup->holdsItem);
    EXPECT_FALSE(HitTestable(cup));
    EXPECT_FALSE(cup->CanDrop(SpawnItem(Kofte)));
    // Flushed gives the holder free again, which also makes it a drop target.
    cup->Flushed();
    EXPECT_FALSE(cup->holdsItem);
    EXPECT_TRUE(HitTestable(cup));
}

TEST_F(ItemHolderCellTest, APlacedItemIsScaledToTheHolderWidth) {
    auto* rack = AddStation<ItemHolderCell>("Raf", {0.0f, 0.0f}, [](ItemHolderCell& h) {
        h.acceptedFoodTypeDatas = {Domates};
    }, {150.0f, 60.0f});
    DragAndDropItem* item = SpawnItem(Domates);
    ASSERT_TRUE(rack->PlaceItemForCells(item));
    // The width alone sets the scale: 1.5 for a holder 150 wide means a reference width of 100.
    // The same factor goes to y although the holder is only 60 high.
    EXPECT_FLOAT_EQ(item->initialScaleOfTheItem.x, 1.5f);
    EXPECT_FLOAT_EQ(item->RootTransform()->transform().localScale.y, 1.5f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*item->RootTransform())->rect().height, 60.0f);
}

TEST_F(ItemHolderCellTest, APreparedHolderTakesOnlyCookedItems) {
    auto* pass = AddStation<PrepCondItemHolderCell>("Pass", {0.0f, 0.0f}, [](PrepCondItemHolderCell& h) {
        h.acceptedFoodTypeDatas = {Kofte, Domates};
    });
    auto* raw = static_cast<BurnableItem*>(SpawnItem(Kofte));
    auto* cooked = static_cast<BurnableItem*>(SpawnItem(Kofte));
    cooked->SetItemAsPrepared();
    EXPECT_FALSE(pass->CanAcceptItem(raw));
    // Domates is on the accepted list too, so it is refused for not being cooked and not for its
    // type.
    EXPECT_FALSE(pass->CanAcceptItem(SpawnItem(Domates)));
    EXPECT_FALSE(pass->CanAcceptItem(nullptr));
    EXPECT_TRUE(pass->CanAcceptItem(cooked));
}

TEST_F(ItemHolderCellTest, ATransparentHolderIsNeverATargetButTakesDirectPlacements) {
    auto* shelf = AddStation<TransparentItemHolderCell>("Raf", {300.0f, 0.0f}, [](TransparentItemHolderCell& h) {
        h.cellType = CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Domates};
    });
    auto* counter = AddStation<ItemHolderCell>("Tezgah", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Domates};
    });
    EXPECT_FALSE(HitTestable(shelf));
    DragAndDropItem* item = SpawnOn(Domates, counter);
    Frame(kDt);
    // The drag finds no target in the shelf, so the item ends under the counter it came from.
    DragItemOnto(item, shelf);
    EXPECT_EQ(item->RootTransform()->parent(), counter->RootTransform());

    DragAndDropItem* placed = SpawnItem(Domates);
    ASSERT_TRUE(shelf->PlaceItemForCells(placed));
    // The counter must be emptied first, since an occupied holder would refuse the drag that
    // follows.
    item->RemoveTheItem();
    counter->Flushed();
    Frame(kDt);
    DragItemOnto(placed, counter);
    EXPECT_EQ(placed->RootTransform()->parent(), counter->RootTransform());
    // Dragging the item away frees the shelf, yet unlike a plain holder it does not become a
    // target again.
    EXPECT_FALSE(shelf->holdsItem);
    EXPECT_FALSE(HitTestable(shelf));
}
