// The tap board: a dropped choppable item moves through its stage pictures by taps and the
// last tap releases it chopped; plated items wait for their plate; the taps follow the slot.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/SpriteChangableItem.h"
#include "kitchen/TapBehaviour.h"
#include "kitchen/TapBoardCell.h"
#include "kitchen/fixtures/MachineFixture.h"

// Plays a tap board the way a player would, by drags and taps, and reads the outcome from
// pictures, parents, hit testing and tutorial reports. SetUp writes the slot row and the saved
// level before the first frame, because the board takes its tap count from them when it starts; a
// test that changes either one calls Upgrade so that the board reads them again. Tomato puts an
// item with tap data on the crate, a drag carries it to the board and TapBoard advances it. The
// crate is both the source of the drags and the place the finished item goes to.
class TapBoardCellTest : public MachineFixture {
protected:
    TapBoardCell* board = nullptr;
    ItemHolderCell* crate = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        // Level n reads entry n of this row, counted from 1: level 1 asks for 6 taps, level 4 for
        // 9, and level 5 for the 0 that the refusal test needs.
        SetSlotRow(SlotType::TapBoard_0, {6, 5, 3, 9, 0}, {});
        SetUpgradeLevel(kitchen, "TapBoard_0", 1);
        board = AddStation<TapBoardCell>("Tahta", {-300.0f, 0.0f}, [](TapBoardCell& b) {
            b.cellType = DragAndDropCell::CellType::DragAndDrop;
            // Marul is not accepted as a drop, yet the chopped lettuce ends up on this board, so
            // the release does not depend on this list.
            b.acceptedFoodTypeDatas = {Domates, Sucuk};
            b.slotType = SlotType::TapBoard_0;
        });
        crate = AddStation<ItemHolderCell>("Kasa", {300.0f, 0.0f}, [](ItemHolderCell& h) {
            h.cellType = DragAndDropCell::CellType::DragAndDrop;
            // Marul is listed here because the chopped lettuce is dragged back to the crate.
            h.acceptedFoodTypeDatas = {Domates, Marul, Sucuk};
        });
        Frame(kDt);  // Starts: the board reads its taps
        // The last tap brings in a lettuce that was never spawned by the test, so its pool has to
        // exist beforehand.
        kitchen.controller->SpawnNewPool(Marul);
    }

    // A tomato on the crate that chops into lettuce through three pictures.
    SpriteChangableItem* Tomato(bool keep = false, std::vector<std::string> stages = {"d1", "d2", "d3"}) {
        // The cast is unchecked: it holds only while the Domates pool hands out
        // SpriteChangableItem objects.
        auto* item = static_cast<SpriteChangableItem*>(SpawnOn(Domates, crate));
        TapBehaviour* tap = item->GetComponent<TapBehaviour>();
        // A pooled tomato can come back with the TapBehaviour of an earlier round, so the
        // component is added only when missing and every setting used here is written again.
        if (!tap) tap = item->gameObject().AddComponent<TapBehaviour>();
        tap->afterTapType = Marul;
        tap->KeepTheSameFoodType = keep;
        // Without the clear, a reused tomato would carry the old pictures in front of the new ones
        // and its stages would be off.
        tap->OnBoardSprites.clear();
        for (const std::string& name : stages) tap->OnBoardSprites.push_back(engine::Sprite(name));
        return item;
    }
    // The tap goes to the board's own object and not to the item lying on it, so it also shows
    // what the board does with a tap it should ignore.
    void TapBoard() { ui.TapObject(&board->gameObject()); }
    std::string Picture(DragAndDropItem* item) { return item->GetComponent<engine::Image>()->sprite.name; }
};

TEST_F(TapBoardCellTest, TheSlotLevelGivesTheTapsAndTheStageDivider) {
    struct Case {
        int level;
        int taps;
        int divider;
    };
    // This row replaces the one from SetUp, so level 4 now means 5 taps and level 6 is valid.
    SetSlotRow(SlotType::TapBoard_0, {1, 2, 3, 5, 6, 9}, {});
    // The divider is the number of taps per picture. It does not simply grow with the taps: 2 taps
    // give 2, but 3 taps give 1.
    for (Case c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 3, 1}, Case{4, 5, 2}, Case{5, 6, 2}, Case{6, 9, 3}}) {
        SetUpgradeLevel(kitchen, "TapBoard_0", c.level);
        board->Upgrade();
        EXPECT_EQ(board->TapAmount(), c.taps) << c.level;
        EXPECT_EQ(board->tapDivider, c.divider) << c.level;
    }
    EXPECT_EQ(board->GetPrefabName(), "TapBoard_0");
    EXPECT_TRUE(board->NoMultiplierForUpgradeMenu());
}

TEST_F(TapBoardCellTest, DataThatWouldStallTheBoardIsRefused) {
    // The board still holds the 6 taps read at its start, and a refused count must leave them in
    // place.
    SetUpgradeLevel(kitchen, "TapBoard_0", 5);  // 0 taps
    board->Upgrade();
    EXPECT_EQ(board->TapAmount(), 6);
    EXPECT_TRUE(Logs().Contains("TapBoardCell: TapBoard_0 asks for 0 taps at level 5"));

    // With the whole table gone there is no row to look up; the board logs it and again keeps its
    // count.
    kitchen.controller->dataManager->slotInfoList = nullptr;
    board->Upgrade();
    EXPECT_TRUE(Logs().Contains("TapBoardCell: There is a problem with ItemInfoList Data"));
    EXPECT_EQ(board->TapAmount(), 6);
}

// Each round uses a fresh tomato on the same board, so the loop also shows that a released and
// emptied board can start over with another tap count.
TEST_F(TapBoardCellTest, StagesFollowTheTapsAndTheLastTapReleasesTheChoppedItem) {
    struct Case {
        int level;
        std::vector<std::string> pictures;  // after each tap but the last
    };
    // The picture after tap t is stage t / divider in whole numbers, and below 1 the item shows
    // its ready picture. With 6 taps and divider 2, tap 1 gives 0, taps 2 and 3 give d1, taps 4
    // and 5 give d2. Tap 6 would reach d3, but it releases the item as lettuce instead.
    const Case cases[]{
        {1, {"domates_ready", "d1", "d1", "d2", "d2"}},  // 6 taps, a stage every 2
        {2, {"domates_ready", "d1", "d1", "d2"}},        // 5 taps, a stage every 2
        {3, {"d1", "d2"}},                         // 3 taps, a stage every tap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUpgradeLevel(kitchen, "TapBoard_0", c.level);
        board->Upgrade();
        SpriteChangableItem* tomato = Tomato();
        DragItemOnto(tomato, board);
        ASSERT_EQ(tomato->RootTransform()->parent(), board->RootTransform());
        // Set on the tomato so that the check after the release can show the price moving over to
        // the lettuce, which is a different object.
        tomato->SetPriceOfTheItem(9);
        EXPECT_TRUE(HitTestable(board)) << "the board takes the taps";
        EXPECT_FALSE(HitTestable(tomato));
        for (const std::string& picture : c.pictures) {
            TapBoard();
            EXPECT_EQ(Picture(tomato), picture);
        }
        // The unlock is reported by the release alone; a report from an earlier tap would let the
        // tutorial move on too soon.
        EXPECT_EQ(ReportsOf(TutorialEvent::ItemUnlocked).size(), 0u);
        TapBoard();
        EXPECT_FALSE(tomato->isActiveAndEnabled()) << "the tomato went back to its pool";
        const auto items = ItemsOn(board);
        ASSERT_EQ(items.size(), 1u);
        DragAndDropItem* chopped = items[0];
        EXPECT_EQ(chopped->initialFoodTypeID, Marul);
        // The new lettuce gets its first frame here, and its start must not overwrite the price it
        // was given.
        Frame(kDt);
        EXPECT_EQ(chopped->GetPriceOfTheItem(), 9) << "also once the chopped item has started";
        EXPECT_TRUE(HitTestable(chopped));
        EXPECT_FALSE(HitTestable(board));
        const auto unlocked = ReportsOf(TutorialEvent::ItemUnlocked);
        ASSERT_EQ(unlocked.size(), 1u);
        EXPECT_EQ(unlocked[0].source.Get(), chopped->RootTransform());
        EXPECT_EQ(unlocked[0].destination.Get(), board->RootTransform());

        DragItemOnto(chopped, crate);
        EXPECT_EQ(chopped->RootTransform()->parent(), crate->RootTransform());
        EXPECT_TRUE(ItemsOn(board).empty());
        EXPECT_TRUE(HitTestable(board)) << "flushed: a drop target again";
        // The lettuce is still on the crate, so the reset clears the kitchen for the next round.
        // The reports are emptied after it, because each round expects exactly one unlock and must
        // not count older ones.
        kitchen.controller->CallOnResetGameMechanics();
        recorder->reports.clear();
        Frame(kDt);
    }
}

TEST_F(TapBoardCellTest, KeepingTheFoodTypeReleasesTheSameItemAtItsLastStage) {
    SetUpgradeLevel(kitchen, "TapBoard_0", 1);
    board->Upgrade();
    // Two pictures for three stage steps: taps 2 and 4 show d1 and d2, and tap 6 asks for a third
    // that does not exist.
    SpriteChangableItem* tomato = Tomato(true, {"d1", "d2"});
    DragItemOnto(tomato, board);
    for (int i = 0; i < 6; ++i) TapBoard();
    EXPECT_TRUE(tomato->isActiveAndEnabled());
    EXPECT_EQ(Picture(tomato), "d2") << "the stage index stops at the last picture";
    EXPECT_TRUE(HitTestable(tomato));
    EXPECT_EQ(ItemsOn(board).size(), 1u);

    // The item is still on the board, so this seventh tap would raise the counter if the release
    // had not ended the tapping.
    TapBoard();
    EXPECT_EQ(board->TapCounter(), 6) << "a released board takes no more taps";
}

TEST_F(TapBoardCellTest, TapsAlternateTheKnifeAndFeedTheTapProgress) {
    const auto* knifeData = AddController("Animations/TapBoardKnife", ShippedAsset("Animations/TapBoardKnife"));
    engine::GameObject* knifeObject = engine::GameObject::Create("Knife", board->RootTransform());
    auto* knife = knifeObject->AddComponent<engine::Animator>();
    knife->SetController(knifeData);
    // The knife is handed over after the board has started, so the animator is set directly.
    board->TapAnimator = knife;
    DragItemOnto(Tomato(), board);
    EXPECT_EQ(knife->GetCurrentAnimatorStateInfo(0).name, "idle");
    // Odd taps raise LeftClick and even taps RightClick, so three taps show the change in both
    // directions.
    for (int tap = 1; tap <= 3; ++tap) {
        TapBoard();
        EXPECT_EQ(knife->GetBool("LeftClick"), tap % 2 == 1) << tap;
        EXPECT_EQ(knife->GetBool("RightClick"), tap % 2 == 0) << tap;
        // The frames let the chop play out and clear its flag; without them the next tap would be
        // checked against a flag left from this one.
        Frames(15, kDt);
        EXPECT_FALSE(knife->GetBool("LeftClick") || knife->GetBool("RightClick")) << "the chop cleared its flags";
    }
    int taps = 0;
    // The entries are added up, so the result is 3 whether the taps are reported singly or
    // together.
    for (const auto& report : kitchen.achievements->reports)
        if (auto it = report.find("tap"); it != report.end()) taps += it->second;
    EXPECT_EQ(taps, 3);
}

TEST_F(TapBoardCellTest, APlatedItemTakesNoTapUntilItsPlateIsComplete) {
    SetUpgradeLevel(kitchen, "TapBoard_0", 3);
    board->Upgrade();
    PreparedItem* plated = MakePlatedItem(1);
    auto* tap = plated->gameObject().AddComponent<TapBehaviour>();
    tap->KeepTheSameFoodType = true;
    // The item is first placed on the crate so that the drag has a cell to come from.
    ASSERT_TRUE(crate->PlaceItemForCells(plated));
    DragItemOnto(plated, board);
    ASSERT_EQ(plated->RootTransform()->parent(), board->RootTransform());
    PlateCell* plate = PlateOf(plated);
    EXPECT_TRUE(HitTestable(plate)) << "open for its toppings";
    TapBoard();
    EXPECT_EQ(board->TapCounter(), 0);

    // One topping completes this plate. From here the plate stops taking hits and the taps count.
    ASSERT_TRUE(plate->PlaceTheItem(SpawnItem(Domates), true));
    // The flag is shared by all items and is put back by hand, since the topping was placed by a
    // direct call and not by a drag.
    DragAndDropItem::isDropped = false;
    EXPECT_FALSE(HitTestable(plate));
    EXPECT_TRUE(plate->raycastLock);
    for (int i = 0; i < 3; ++i) TapBoard();
    EXPECT_EQ(board->TapCounter(), 3);
    EXPECT_TRUE(HitTestable(plated)) << "released";
}

TEST_F(TapBoardCellTest, RefusesASecondItemAnItemItCannotChopAndAnItemFromNowhere) {
    SpriteChangableItem* first = Tomato();
    DragItemOnto(first, board);
    ASSERT_EQ(first->RootTransform()->parent(), board->RootTransform());
    auto* spare = AddStation<ItemHolderCell>("Kasa2", {0.0f, 300.0f}, [](ItemHolderCell& h) {
        h.cellType = DragAndDropCell::CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Domates};
    });
    Frame(kDt);
    auto* second = static_cast<SpriteChangableItem*>(SpawnOn(Domates, spare));
    // The second tomato gets tap data too, which leaves the occupied board as the reason for the
    // refusal.
    second->gameObject().AddComponent<TapBehaviour>()->afterTapType = Marul;
    EXPECT_FALSE(board->CanAcceptItem(second)) << "occupied";
    DragItemOnto(second, board);
    EXPECT_EQ(second->RootTransform()->parent(), spare->RootTransform());

    // The reset frees the board, so the refusals below cannot come from the first tomato.
    kitchen.controller->CallOnResetGameMechanics();
    Frame(kDt);
    DragAndDropItem* plain = SpawnOn(Marul, crate);
    DragItemOnto(plain, board);
    EXPECT_EQ(plain->RootTransform()->parent(), crate->RootTransform()) << "no tap data";
    // This tomato has tap data and the board is empty, but the direct call comes without a drag.
    // The crate takes an item in the same way, the board does not.
    EXPECT_FALSE(board->PlaceItemForCells(Tomato())) << "no drag source";
}

TEST_F(TapBoardCellTest, TheTutorialGateNamesTheBoardByItsSlotType) {
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::TapBoard_0, true);
    EXPECT_TRUE(HitTestable(board));
    ASSERT_EQ(recorder->tutorializedObjects.size(), 1u);
    EXPECT_EQ(recorder->tutorializedObjects[0].Get(), board->RootTransform());
    // The board accepts Domates, but the gate names another slot, so a matching food type alone
    // does not keep it open.
    ITutorialManager::ChangeRaycastAll(Domates, SlotType::Customer, true);
    EXPECT_FALSE(HitTestable(board));
    // Ending the gate opens the board again although the slot named is None.
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    EXPECT_TRUE(HitTestable(board));
}
