// Burning stations: the burn countdown that follows the preparation, what stops and resumes
// it, tutorial mode, and the reports of a burn.
#include <string>

#include <gtest/gtest.h>

#include "kitchen/BurnableItem.h"
#include "kitchen/BurnableItemCell.h"
#include "kitchen/CookingSpriteAnimator.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/fixtures/MachineFixture.h"

// Puts a köfte on a grill with 3 s of preparation and 2 s of burning, beside two holders: the
// counter takes köfte, the cup spot refuses it. The tick helpers count the 0.1 s steps until the
// item changes state.
class BurnableItemCellTest : public MachineFixture {
protected:
    BurnableItemCell* grill = nullptr;
    ItemHolderCell* counter = nullptr;
    ItemHolderCell* cupSpot = nullptr;
    BurnableItem* kofte = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        grill = AddStation<BurnableItemCell>("Izgara", {-300.0f, 0.0f}, [](BurnableItemCell& g) {
            g.cellType = DragAndDropCell::CellType::DragAndDrop;
            // Sucuk is accepted as well so that the last test can place an item that cannot burn.
            g.acceptedFoodTypeDatas = {Kofte, Sucuk};
            g.preparationTime = 3;
            g.itemBurnTime = 2.0f;
        });
        counter = AddStation<ItemHolderCell>("Tezgah", {300.0f, 0.0f}, [](ItemHolderCell& h) {
            h.cellType = DragAndDropCell::CellType::DragAndDrop;
            h.acceptedFoodTypeDatas = {Kofte};
        });
        cupSpot = AddStation<ItemHolderCell>("Bardak", {0.0f, 300.0f}, [](ItemHolderCell& h) {
            h.cellType = DragAndDropCell::CellType::DragAndDrop;
            h.acceptedFoodTypeDatas = {Ayran};
        });
        Frame(kDt);
        // The cast is unchecked and relies on Kofte spawning a BurnableItem.
        kofte = static_cast<BurnableItem*>(SpawnOn(Kofte, grill));
    }
    int TicksUntilBurned() {
        return TicksUntil([this] { return kofte->GetIsBurned(); });
    }
    int TicksUntilPrepared() {
        return TicksUntil([this] { return kofte->isPrepared; });
    }
};

TEST_F(BurnableItemCellTest, ALeftItemBurnsAfterItsBurnTime) {
    // Taking 0.1f from 3.0f thirty times leaves a trace above zero, so a 31st wait follows. From
    // 2.0f the rounding falls the other way and 20 waits are enough for the burn.
    EXPECT_EQ(TicksUntilPrepared(), 31);
    EXPECT_TRUE(kofte->cookingSpriteAnimator->gameObject().activeSelf()) << "the warning pulse runs";
    EXPECT_EQ(TicksUntilBurned(), 20);
    EXPECT_EQ(kofte->CurrentSprite().name, "kofte_burned");
    EXPECT_EQ(kofte->currentTypeID.foodTypePart1, FoodType_Part1::Garbage);
    EXPECT_FALSE(kofte->cookingSpriteAnimator->gameObject().activeSelf());
    EXPECT_TRUE(HitTestable(kofte)) << "a burned item can be thrown away";

    const auto burned = ReportsOf(TutorialEvent::ItemBurned);
    ASSERT_EQ(burned.size(), 1u);
    EXPECT_EQ(burned[0].source.Get(), kofte->RootTransform());
    EXPECT_EQ(burned[0].destination.Get(), nullptr);
    ASSERT_EQ(kitchen.achievements->reports.size(), 1u);
    EXPECT_EQ(kitchen.achievements->reports[0].at("itemburned"), 1);
    // Other general reports may be present, so the burns are summed over all of them and must come
    // to exactly one.
    int generalBurns = 0;
    for (const auto& report : kitchen.general->reports)
        if (auto it = report.find("generalBurn"); it != report.end()) generalBurns += it->second;
    EXPECT_EQ(generalBurns, 1);
    // An empty handle means that no burn countdown is held any more.
    EXPECT_EQ(grill->burnEnumInstance, engine::Coroutine());
}

TEST_F(BurnableItemCellTest, TakingTheItemStopsTheBurning) {
    TicksUntilPrepared();
    Frames(5, 0.1f);
    DragItemOnto(kofte, counter);
    EXPECT_EQ(kofte->RootTransform()->parent(), counter->RootTransform());
    // Both countdowns read -1 once the item has gone, which sets an idle station apart from one
    // whose time has just run down to zero.
    EXPECT_EQ(grill->burnLeftTime, -1.0f);
    EXPECT_EQ(grill->waitingTimeLeft, -1.0f);
    EXPECT_TRUE(ItemsOn(grill).empty());
    // Six seconds, three times the full burn time, so a countdown still running would show.
    Frames(60, 0.1f);
    EXPECT_FALSE(kofte->GetIsBurned());
    EXPECT_TRUE(ReportsOf(TutorialEvent::ItemBurned).empty());
}

TEST_F(BurnableItemCellTest, ARefusedItemComesBackAndBurnsAfterTheTimeLeft) {
    TicksUntilPrepared();
    Frames(5, 0.1f);
    // Five steps have used 0.5 s of the 2 s, so about 1.5 s remain, which are the 15 ticks
    // expected at the end. A countdown started afresh would take 20.
    const float left = grill->burnLeftTime;
    DragItemOnto(kofte, cupSpot);  // refused: not a cup
    EXPECT_EQ(kofte->RootTransform()->parent(), grill->RootTransform());
    EXPECT_EQ(grill->burnLeftTime, left) << "the drag stood the countdown still";
    EXPECT_EQ(TicksUntilBurned(), 15);
}

TEST_F(BurnableItemCellTest, BurningStandsStillInATutorialAndGoesOnAfterIt) {
    TicksUntilPrepared();
    Frames(5, 0.1f);
    SetTutorialMode(true);
    // Ten seconds of tutorial would burn the item five times over; afterwards the remaining 1.5 s
    // still take 15 ticks.
    Frames(100, 0.1f);
    EXPECT_FALSE(kofte->GetIsBurned());
    SetTutorialMode(false);
    EXPECT_EQ(TicksUntilBurned(), 15);
}

TEST_F(BurnableItemCellTest, PauseAndResumeKeepTheBurnTimeLeft) {
    TicksUntilPrepared();
    // Eight steps use 0.8 s, leaving 1.2 s or 12 ticks after the pause.
    Frames(8, 0.1f);
    kitchen.controller->PauseTheGame();
    Frames(50, 0.1f);
    kitchen.controller->ResumeTheGame();
    EXPECT_EQ(TicksUntilBurned(), 12);
}

TEST_F(BurnableItemCellTest, AStationWithNoBurnableItemStillPreparesIt) {
    // SetUp left a köfte on the grill; the reset comes first so that the new item can be placed.
    kitchen.controller->CallOnResetGameMechanics();
    // A PreparedItem that is no BurnableItem, under a type the grill accepts. It gets past the
    // food check and reaches the station's burn handling, which must log the mismatch and carry on
    // with the preparation.
    auto* pilav = MakeItem<PreparedItem>(Sucuk, "pilav_raw");
    pilav->preparedSprite = engine::Sprite("pilav_cooked");
    ASSERT_TRUE(grill->PlaceItemForCells(pilav));
    EXPECT_TRUE(Logs().Contains("BurnableItemCell: IzgaraCell holds no burnable item"));
    EXPECT_EQ(TicksUntil([pilav] { return pilav->isPrepared; }), 31);
    EXPECT_TRUE(HitTestable(pilav)) << "released, not held for good";
    EXPECT_EQ(grill->burnEnumInstance, engine::Coroutine());
}
