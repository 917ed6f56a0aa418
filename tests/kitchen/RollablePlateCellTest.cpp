// Rollable plates: a swipe on a full plate rolls its contents into a wrap, frame by frame on the
// game clock.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/RollablePlateCell.h"
#include "kitchen/RollablePlateLockCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using engine::Vector2;

// Puts a rollable item on its holder, fills its plate and sends pointer input over it, then checks
// the pictures, locks and reports that follow. OnHolder returns the item together with the plate
// cell found below the item's root, Swipe acts on that cell through the UI, and Picture reads what
// the item shows. The roll runs on the game clock, so frames have to pass after a swipe before its
// result is complete.
class RollablePlateCellTest : public DragDropFixture {
protected:
    struct Wrap {
        DragAndDropItem* item;
        RollablePlateCell* cell;
    };
    Wrap OnHolder(FoodTypeData food) {
        auto* holder = AddStation<RollablePlateLockCell>("DurumYeri", {0.0f, 0.0f}, [](RollablePlateLockCell& h) {
            h.acceptedFoodTypeDatas = {Durum, Sarma};
        });
        DragAndDropItem* item = SpawnItem(food);
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(holder->PlaceItemForCells(item));
        return {item, item->RootTransform()->GetComponentInChildren<RollablePlateCell>()};
    }
    void Swipe(Wrap& wrap) {
        const Vector2 at = Center(&wrap.cell->gameObject());
        ui.Press(at);
        // The sideways move of 15 between press and release is what makes this a swipe. No frame
        // runs in between.
        ui.Move(at + Vector2(15.0f, 0.0f));
        ui.Release(at + Vector2(15.0f, 0.0f));
    }
    std::string Picture(DragAndDropItem* item) { return item->GetComponent<engine::Image>()->sprite.name; }
};

TEST_F(RollablePlateCellTest, ASwipeOnAFullPlateRollsItFrameByFrameIntoACookedWrap) {
    Wrap wrap = OnHolder(Durum);
    DragAndDropItem* domates = SpawnItem(Domates);
    DragAndDropItem* marul = SpawnItem(Marul);
    Frame(kDt);
    wrap.cell->PlaceTheItem(domates, true);
    wrap.cell->PlaceTheItem(marul, true);
    ASSERT_EQ(wrap.item->GetPriceOfTheItem(), 20);

    Swipe(wrap);
    EXPECT_TRUE(wrap.cell->rolled);
    EXPECT_FALSE(domates->isActiveAndEnabled());
    EXPECT_FALSE(marul->isActiveAndEnabled());
    // The list starts with the picture shown right after the swipe, before any frame has run.
    std::vector<std::string> shown{Picture(wrap.item)};
    for (int i = 0; i < 6; ++i) {
        Frame(0.1f);
        // Only changes are recorded, so a picture that stays for several frames counts once and
        // the check is about the order.
        if (shown.back() != Picture(wrap.item)) shown.push_back(Picture(wrap.item));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"roll_1", "roll_2", "roll_3", "durum_rolled"}));
    auto* prepared = static_cast<PreparedItem*>(wrap.item);
    EXPECT_TRUE(prepared->isPrepared);
    EXPECT_FALSE(wrap.item->raycastLock);
    EXPECT_TRUE(HitTestable(wrap.item));
    // The wrap keeps the prices of what it was rolled from.
    EXPECT_EQ(wrap.item->GetPriceOfTheItem(), 20);
    const auto unlocked = ReportsOf(TutorialEvent::ItemUnlocked);
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].source.Get(), wrap.item->RootTransform());
    // Unlike the report of a cooking station, this one names no destination.
    EXPECT_FALSE(unlocked[0].destination);
    ASSERT_EQ(kitchen.achievements->reports.size(), 1u);
    EXPECT_EQ(kitchen.achievements->reports[0].at("roll"), 1);
}

TEST_F(RollablePlateCellTest, ASwipeDoesNothingWhileAPlaceIsEmptyOrAfterTheRoll) {
    Wrap wrap = OnHolder(Durum);
    wrap.cell->PlaceTheItem(SpawnItem(Domates), true);
    // Durum has two places and one is still empty, so this swipe leaves the topping where it is.
    Swipe(wrap);
    EXPECT_FALSE(wrap.cell->rolled);
    EXPECT_EQ(wrap.cell->GetPlacedItems().size(), 1u);

    wrap.cell->PlaceTheItem(SpawnItem(Marul), true);
    Swipe(wrap);
    Frames(5, 0.1f);
    ASSERT_TRUE(wrap.cell->rolled);
    Swipe(wrap);
    Frames(5, 0.1f);
    // Still a single report after two swipes on the full plate, so the second one did not roll it
    // again.
    EXPECT_EQ(ReportsOf(TutorialEvent::ItemUnlocked).size(), 1u);

    // Switching the root off and on stands for a trip through the pool, after which the plate can
    // be rolled again.
    wrap.item->RootTransform()->SetActive(false);
    wrap.item->RootTransform()->SetActive(true);
    EXPECT_FALSE(wrap.cell->rolled);
}

TEST_F(RollablePlateCellTest, AWrapThatIsNotCookedByTheRollSwitchesItsStationOff) {
    Wrap wrap = OnHolder(Sarma);
    // A single topping fills Sarma, so the swipe below rolls it.
    wrap.cell->PlaceTheItem(SpawnItem(Domates), true);
    Swipe(wrap);
    Frames(5, 0.1f);
    // The lock stays on the plate cell, while the wrap itself is free to be picked up.
    EXPECT_TRUE(wrap.cell->raycastLock);
    EXPECT_FALSE(HitTestable(wrap.cell));
    EXPECT_FALSE(wrap.item->raycastLock);
}

TEST_F(RollablePlateCellTest, RollablePlatesMatchWhateverTheyHeld) {
    Wrap order = OnHolder(Durum);
    EXPECT_FALSE(order.cell->ShowItemsOnCustomer);
    DragAndDropItem* served = SpawnItem(Durum);
    auto* servedCell = served->RootTransform()->GetComponentInChildren<RollablePlateCell>();
    servedCell->PlaceTheItem(SpawnItem(Domates), true);
    // The order's plate is empty and the served one holds a Domates, yet they match: contents are
    // left out of the comparison, while the type still counts.
    EXPECT_TRUE(order.item->Equals(served));
    EXPECT_FALSE(order.item->Equals(SpawnItem(Servis)));
}
