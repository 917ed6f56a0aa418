// The garbage bin: it takes any item, removes it, and takes half its price off the level's coins.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GarbageCell.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/PlateCell.h"
#include "kitchen/fixtures/DragDropFixture.h"
#include "presentation/TrashTextAnim.h"

using engine::GameObject;
using engine::Vector2;

// Drags items from a counter onto a bin and checks the cost, the lid and what becomes of the item.
// Bin and Counter build the two stations, and DragItemOnto or single pointer moves carry the item
// between them. A throw removes the item, lowers only the level's total earnings and shows up in
// the HUD, the penalty text, the achievement report and the tutorial report. The cost test reuses
// one kitchen for its cases, so it clears these recordings before each throw.
class GarbageCellTest : public DragDropFixture {
protected:
    // The lid and the penalty text are created under the bin's root, beside the cell itself.
    // Leaving out the lid gives the incomplete station that one test needs.
    GarbageCell* Bin(bool withLid = true) {
        return AddStation<GarbageCell>("Cop", {300.0f, 0.0f}, [withLid](GarbageCell& bin) {
            GameObject* root = bin.gameObject().parent();
            // The lid picture must not be a raycast target, or it could take the pointer hits
            // meant for the bin.
            if (withLid) GameObject::Create("GarbageOpened", root)->AddComponent<engine::Image>()->raycastTarget = false;
            GameObject* text = GameObject::Create("TrashText", root);
            text->AddComponent<engine::Text>();
            text->AddComponent<TrashTextAnim>();
        });
    }
    // Garbage is not in this accept list, so the test with burned food sets up a station of its
    // own.
    ItemHolderCell* Counter() {
        return AddStation<ItemHolderCell>("Tezgah", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
            h.cellType = DragAndDropCell::CellType::DragAndDrop;
            h.acceptedFoodTypeDatas = {Domates, Marul, Kofte, Servis, Sucuk};
        });
    }
};

TEST_F(GarbageCellTest, ThrowingAwayCostsHalfThePriceRoundedUpAndNeverGoesBelowZero) {
    struct Case {
        const char* name;
        FoodTypeData food;
        std::vector<FoodTypeData> onPlate;
        int coins;
        int penalty;
        int coinsAfter;
    };
    // Half of 7 is 3.5, rounded up to 4, so 10 coins become 6. With 3 coins the same penalty stops
    // at 0. A plate is thrown away together with its parts for one penalty: 20 - 9 = 11.
    const std::vector<Case> cases{{"Price7", Kofte, {}, 10, 4, 6},
                                  {"Price0", Sucuk, {}, 10, 0, 10},
                                  {"NotCovered", Kofte, {}, 3, 4, 0},
                                  {"ExactlyCovered", Kofte, {}, 4, 4, 0},
                                  {"PlateWithItsContents", Servis, {Domates, Marul}, 20, 9, 11}};
    GarbageCell* bin = Bin();
    ItemHolderCell* counter = Counter();
    auto* text = bin->RootTransform()->GetComponentInChildren<engine::Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragAndDropItem* item = SpawnOn(c.food, counter);
        std::vector<DragAndDropItem*> parts;
        for (FoodTypeData part : c.onPlate) {
            parts.push_back(SpawnItem(part));
            Frame(kDt);
            // The parts are put on the plate by a direct call, so the only drag in the case is the
            // throw. A refused part would change the price, hence the ASSERT.
            ASSERT_TRUE(item->RootTransform()->GetComponentInChildren<PlateCell>()->PlaceTheItem(parts.back(), true));
        }
        Frame(kDt);
        GamePlayController* controller = kitchen.controller;
        controller->totalEarnings = c.coins;
        // These two amounts are set so that the checks below can show that a throw leaves them
        // alone and touches only totalEarnings.
        controller->inGameEarnings = 50;
        controller->tipEarnings = 5;
        kitchen.hud->coins.clear();
        kitchen.achievements->reports.clear();
        recorder->reports.clear();

        DragItemOnto(item, bin);

        EXPECT_FALSE(item->isActiveAndEnabled());
        for (DragAndDropItem* part : parts) EXPECT_FALSE(part->isActiveAndEnabled());
        EXPECT_EQ(controller->totalEarnings, c.coinsAfter);
        EXPECT_EQ(controller->inGameEarnings, 50);
        EXPECT_EQ(controller->tipEarnings, 5);
        // The HUD gets one coin change that runs between the real totals, so for NotCovered it
        // goes from 3 to 0.
        ASSERT_EQ(kitchen.hud->coins.size(), 1u);
        EXPECT_EQ(kitchen.hud->coins[0].from, c.coins);
        EXPECT_EQ(kitchen.hud->coins[0].to, c.coinsAfter);
        // The text shows the full penalty even if the coins don't cover it: "-4" for NotCovered,
        // where only 3 are lost. A free item still shows "-0".
        EXPECT_EQ(text->text, "-" + std::to_string(c.penalty));
        EXPECT_TRUE(text->enabled());
        ASSERT_EQ(kitchen.achievements->reports.size(), 1u);
        EXPECT_EQ(kitchen.achievements->reports[0].at("dispose"), 1);
        const auto dropped = ReportsOf(TutorialEvent::ItemDropped);
        ASSERT_FALSE(dropped.empty());
        EXPECT_EQ(dropped[0].destination.Get(), bin->RootTransform());
        EXPECT_FALSE(counter->holdsItem);
        EXPECT_FALSE(DragAndDropItem::draggedItem);
        EXPECT_FALSE(DragAndDropItem::attachedCell);
    }
}

TEST_F(GarbageCellTest, TheLidOpensWhileAnItemHoversAndClosesWhenItLeaves) {
    GarbageCell* bin = Bin();
    ItemHolderCell* counter = Counter();
    DragAndDropItem* item = SpawnOn(Domates, counter);
    Frame(kDt);
    GameObject* lid = bin->garbageOpenObject.Get();
    ASSERT_TRUE(lid);
    // Bin adds the lid without hiding it, so it is the station that has closed it by now.
    EXPECT_FALSE(lid->activeSelf());

    const Vector2 from = Center(&item->gameObject());
    ui.Press(from);
    ui.Move(from + Vector2(0.0f, 12.0f));
    // The finger position is worked out for the item, because a held item can sit above the finger
    // and it is the item that has to be over the bin.
    ui.Move(FingerFor(item, &bin->gameObject()));
    EXPECT_TRUE(lid->activeSelf());
    // Moving back off the bin must close the lid while the drag is still running, before the
    // release.
    ui.Move(from + Vector2(0.0f, 12.0f));
    EXPECT_FALSE(lid->activeSelf());
    ui.Release(from + Vector2(0.0f, 12.0f));
    EXPECT_EQ(item->RootTransform()->parent(), counter->RootTransform());
}

// The missing lid is logged as soon as the station is built. The throw still works and costs the
// usual 4 of 10 coins.
TEST_F(GarbageCellTest, ABinWithoutItsOpenLidLogsAndStillTakesItems) {
    GarbageCell* bin = Bin(false);
    EXPECT_TRUE(Logs().Contains("GamePlayController: There is no GarbageOpened Object in Place"));
    ItemHolderCell* counter = Counter();
    DragAndDropItem* item = SpawnOn(Kofte, counter);
    Frame(kDt);
    kitchen.controller->totalEarnings = 10;
    DragItemOnto(item, bin);
    EXPECT_FALSE(item->isActiveAndEnabled());
    EXPECT_EQ(kitchen.controller->totalEarnings, 6);
}

TEST_F(GarbageCellTest, TheBinRegistersWithTheLevelControllerAndTakesBurnedFood) {
    GarbageCell* bin = Bin();
    Frame(kDt);
    EXPECT_EQ(kitchen.controller->garbageCell.Get(), bin);
    // This station accepts both the raw and the burned type, so the item fits it before and after
    // its current type is changed.
    auto* counter = AddStation<ItemHolderCell>("Izgara", {-300.0f, 0.0f}, [](ItemHolderCell& h) {
        h.cellType = DragAndDropCell::CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Kofte, FoodTypeData::Create(FoodType_Part1::Garbage, FoodType_Part2::_1)};
    });
    DragAndDropItem* burned = SpawnOn(Kofte, counter);
    // Only the current type changes. The bin was given no accept list here, and it still has to
    // take the item.
    burned->currentTypeID.foodTypePart1 = FoodType_Part1::Garbage;
    Frame(kDt);
    DragItemOnto(burned, bin);
    EXPECT_FALSE(burned->isActiveAndEnabled());
}
