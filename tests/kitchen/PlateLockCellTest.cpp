// Plate holders: a plate stays locked on its holder until it is complete (or, for a rollable
// plate, until it is rolled), and the holder's listener never travels with a pooled plate.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PlateLockCell.h"
#include "kitchen/RollablePlateCell.h"
#include "kitchen/RollablePlateLockCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using engine::GameObject;

// Places plates on locking holders and checks when the lock opens, who is told, and which
// listeners remain on the plate. The holder adds its own listener to the plate's OnItemPlaced next
// to the one the plate keeps for itself, so a count of 2 means held and 1 means free. Since plates
// are pooled, a listener left behind would let an old holder react to a later use. The
// ItemUnlocked reports show which holder opened the lock.
class PlateLockCellTest : public DragDropFixture {
protected:
    template <class T = PlateLockCell>
    T* Holder(const std::string& name, engine::Vector2 at, std::vector<FoodTypeData> accepted = {Servis}) {
        return AddStation<T>(name, at, [accepted](T& h) {
            h.cellType = DragAndDropCell::CellType::DragAndDrop;
            h.acceptedFoodTypeDatas = accepted;
        });
    }
    // Passing true makes the search include inactive objects, so this also works for a plate that
    // has gone back to the pool.
    static PlateCell* PlateOf(DragAndDropItem* item) { return item->RootTransform()->GetComponentInChildren<PlateCell>(true); }
    // Spawns plates of the type until the pool hands out the given one again.
    DragAndDropItem* Respawn(FoodTypeData food, DragAndDropItem* wanted) {
        // Plates drawn on the way are not given back, so the pool cannot offer the same wrong one
        // again. After 20 tries the result is null, which fails the caller's assertion.
        for (int i = 0; i < 20; ++i) {
            DragAndDropItem* item = SpawnItem(food);
            if (item == wanted) return item;
        }
        return nullptr;
    }
    std::vector<DropRecorder::Report> UnlocksAt(DragAndDropCell* holder) const {
        std::vector<DropRecorder::Report> found;
        // The report carries the holder's root as destination and the plate's root as source, so
        // the destination tells the holders apart.
        for (const auto& report : ReportsOf(TutorialEvent::ItemUnlocked))
            if (report.destination.Get() == holder->RootTransform()) found.push_back(report);
        return found;
    }
};

TEST_F(PlateLockCellTest, APlateIsLockedUntilItsLastPlaceIsFilled) {
    PlateLockCell* holder = Holder("TabakKilidi", {300.0f, 0.0f});
    DragAndDropItem* plate = SpawnItem(Servis);
    ASSERT_TRUE(holder->PlaceItemForCells(plate));
    EXPECT_TRUE(plate->raycastLock);
    EXPECT_FALSE(HitTestable(plate));
    EXPECT_EQ(holder->plateCell.Get(), PlateOf(plate));

    PlateOf(plate)->PlaceTheItem(SpawnItem(Domates), true);
    // The plate has two places, so one part raises OnItemPlaced but leaves the lock closed and
    // reports nothing.
    EXPECT_TRUE(plate->raycastLock);
    EXPECT_TRUE(UnlocksAt(holder).empty());

    PlateOf(plate)->PlaceTheItem(SpawnItem(Marul), true);
    EXPECT_FALSE(plate->raycastLock);
    EXPECT_TRUE(HitTestable(plate));
    ASSERT_EQ(UnlocksAt(holder).size(), 1u);
    EXPECT_EQ(UnlocksAt(holder)[0].source.Get(), plate->RootTransform());
    // Once the plate is complete the holder lets go of it and takes its listener off, ready for
    // the next plate.
    EXPECT_FALSE(holder->plateCell);
    EXPECT_EQ(PlateOf(plate)->OnItemPlaced.RuntimeCount(), 1);  // only the plate's own all-placed check
}

TEST_F(PlateLockCellTest, APlateHolderTakesOnlyPlatesOfItsTypes) {
    PlateLockCell* holder = Holder("TabakKilidi", {300.0f, 0.0f}, {Servis, Domates});
    // Domates is on the holder's list but is no plate, while Durum is a plate that is not on the
    // list. An item must meet both conditions.
    EXPECT_FALSE(holder->CanAcceptItem(SpawnItem(Domates)));
    EXPECT_FALSE(holder->CanAcceptItem(SpawnItem(Durum)));
    EXPECT_TRUE(holder->CanAcceptItem(SpawnItem(Servis)));
    EXPECT_FALSE(holder->PlaceItemForCells(SpawnItem(Domates)));
}

TEST_F(PlateLockCellTest, TheLevelResetTakesTheHolderListenerOffThePooledPlate) {
    PlateLockCell* holder = Holder("TabakKilidi", {300.0f, 0.0f});
    DragAndDropItem* plate = SpawnItem(Servis);
    holder->PlaceItemForCells(plate);
    ASSERT_EQ(PlateOf(plate)->OnItemPlaced.RuntimeCount(), 2);

    GamePlayController::OnResetGameMechanics.Invoke();

    EXPECT_FALSE(plate->isActiveAndEnabled());
    EXPECT_FALSE(holder->plateCell);
    // The plate is already inactive here, yet it must have lost the holder's listener, because the
    // pool will hand out this same object again.
    EXPECT_EQ(PlateOf(plate)->OnItemPlaced.RuntimeCount(), 1);
}

TEST_F(PlateLockCellTest, APlateReusedFromThePoolAnswersOnlyItsNewHolder) {
    PlateLockCell* first = Holder("Birinci", {-300.0f, 0.0f});
    PlateLockCell* second = Holder("Ikinci", {300.0f, 0.0f});
    DragAndDropItem* plate = SpawnItem(Servis);
    first->PlaceItemForCells(plate);
    // The plate leaves its holder without the holder being flushed.
    plate->RemoveTheItem();
    ASSERT_EQ(Respawn(Servis, plate), plate);
    ASSERT_TRUE(second->PlaceItemForCells(plate));

    PlateOf(plate)->PlaceTheItem(SpawnItem(Domates), true);
    // Although the first holder was never flushed, it no longer refers to the plate once the first
    // part has landed, and its listener is gone as well.
    EXPECT_FALSE(first->plateCell);
    EXPECT_EQ(PlateOf(plate)->OnItemPlaced.RuntimeCount(), 2);  // the plate's own and the new holder's
    EXPECT_TRUE(plate->raycastLock);
    PlateOf(plate)->PlaceTheItem(SpawnItem(Marul), true);

    // Completing the plate is reported for the second holder alone, so its earlier stay on the
    // first one has no effect.
    EXPECT_TRUE(UnlocksAt(first).empty());
    EXPECT_EQ(UnlocksAt(second).size(), 1u);
    EXPECT_FALSE(plate->raycastLock);
    EXPECT_EQ(PlateOf(plate)->OnItemPlaced.RuntimeCount(), 1);
}

TEST_F(PlateLockCellTest, AFullRollablePlateStaysLockedUntilItIsRolled) {
    auto* holder = Holder<RollablePlateLockCell>("DurumYeri", {300.0f, 0.0f}, {Durum, Servis});
    // Servis is on the list, but it is a plain plate that cannot be rolled, so this holder refuses
    // it.
    EXPECT_FALSE(holder->CanAcceptItem(SpawnItem(Servis)));
    DragAndDropItem* wrap = SpawnItem(Durum);
    ASSERT_TRUE(holder->PlaceItemForCells(wrap));
    auto* rollable = wrap->RootTransform()->GetComponentInChildren<RollablePlateCell>();
    rollable->PlaceTheItem(SpawnItem(Domates), true);
    rollable->PlaceTheItem(SpawnItem(Marul), true);
    // Filling both places would open an ordinary holder. Here the lock stays closed and no unlock
    // is reported until the roll is done.
    EXPECT_TRUE(wrap->raycastLock);
    EXPECT_TRUE(ReportsOf(TutorialEvent::ItemUnlocked).empty());

    rollable->Roll();
    // Rolling takes time, and the lock is checked only after 0.5 s of frames.
    Frames(5, 0.1f);
    EXPECT_FALSE(wrap->raycastLock);
    EXPECT_TRUE(HitTestable(wrap));
    // A rolled plate is no longer taken by a rollable holder.
    DragAndDropItem* again = SpawnItem(Durum);
    again->RootTransform()->GetComponentInChildren<RollablePlateCell>()->rolled = true;
    EXPECT_FALSE(holder->CanAcceptItem(again));
}
