// Cooking and burning pictures over the game clock, driven the way a cooking station drives them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Image.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/CookingSpriteAnimator.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using engine::Vector2;

namespace {

// A grill's two countdowns, counted as the cooking stations count: the test before each 0.1 s
// wait. The burn countdown ends when the item leaves the grill.
class TestGrill : public ItemHolderCell {
public:
    // Takes the item through the same calls as a station: preparation jobs, prepared, burn jobs,
    // burned. The order matters, as each call builds on the state the one before it left.
    engine::Routine Cook(BurnableItem* item, float prepareSeconds, float burnSeconds) {
        item->BeforePreparationJobs();
        // Float rounding decides the number of waits: 3.0f leaves about 0.0000006 after 30 steps
        // and so takes 31, 2.0f drops just below zero after 20, and 0.5f takes 6.
        for (float left = prepareSeconds; left > 0.0f; left -= 0.1f) co_await engine::WaitForSeconds(0.1f);
        item->SetItemAsPrepared();
        item->BeforeBurnJobs();
        for (float left = burnSeconds; left > 0.0f; left -= 0.1f) {
            co_await engine::WaitForSeconds(0.1f);
            // Looked at after each wait, so an item carried off during the last step is not burned
            // either. Leaving here skips SetItemAsBurned.
            if (item->RootTransform()->parent() != RootTransform()) co_return;
        }
        item->SetItemAsBurned();
    }
};

}  // namespace

// Drives a köfte by hand between a TestGrill and a plate. SetUp starts no cooking, so a test that
// wants it starts Cook itself, and the others see a raw item.
class BurnableItemTest : public DragDropFixture {
protected:
    TestGrill* grill = nullptr;
    ItemHolderCell* plate = nullptr;
    BurnableItem* kofte = nullptr;

    void SetUp() override {
        DragDropFixture::SetUp();
        grill = AddStation<TestGrill>("Izgara", {-300.0f, 0.0f}, [](TestGrill& g) {
            g.cellType = DragAndDropCell::CellType::DragAndDrop;
            g.acceptedFoodTypeDatas = {Kofte};
        });
        plate = AddStation<ItemHolderCell>("Servis", {300.0f, 0.0f}, [](ItemHolderCell& h) {
            h.cellType = DragAndDropCell::CellType::DragAndDrop;
            h.acceptedFoodTypeDatas = {Kofte};
        });
        kofte = static_cast<BurnableItem*>(SpawnOn(Kofte, grill));
        Frame(kDt);
    }
    // Reads the picture of the köfte from SetUp, whichever item a test is working with.
    std::string Picture() const { return kofte->GetComponent<engine::Image>()->sprite.name; }
    CookingSpriteAnimator* Pulse() const { return kofte->cookingSpriteAnimator.Get(); }
    bool Pulsing() const { return Pulse()->gameObject().activeSelf(); }
};

TEST_F(BurnableItemTest, PicturesFollowCookingAndBurningOnTheGameClock) {
    grill->StartCoroutine(grill->Cook(kofte, 3.0f, 2.0f));
    EXPECT_EQ(Picture(), "kofte_raw");
    EXPECT_TRUE(kofte->prepareLock);
    EXPECT_FALSE(HitTestable(kofte));

    // A drag's end and a tutorial's closing broadcast leave a cooking item untouchable.
    DragAndDropItem::OnItemDragStartOrEndEvent.Invoke(true);
    // Both signals normally make items touchable again, so they are sent in the middle of cooking
    // to show that the preparation lock outranks them.
    kofte->StartOrEndTutorial(Kofte, SlotType::None, true);
    EXPECT_FALSE(HitTestable(kofte));

    Frames(30, 0.1f);  // 3 s of 0.1 s waits is 31 waits
    EXPECT_FALSE(kofte->isPrepared);
    Frame(0.1f);
    EXPECT_TRUE(kofte->isPrepared);
    EXPECT_EQ(Picture(), "kofte_cooked");
    EXPECT_TRUE(HitTestable(kofte));
    EXPECT_EQ(kofte->inHandSprite.name, "kofte_cooked_hand");
    EXPECT_TRUE(Pulsing());

    // Waits run on scaled time: at scale 0, four seconds of frames bring the burn no nearer. The
    // scale is global and must go back to 1 for the burn to go on.
    engine::Time::SetTimeScale(0.0f);
    Frames(40, 0.1f);
    EXPECT_FALSE(kofte->isBurned);
    engine::Time::SetTimeScale(1.0f);

    // The 2 s burn takes 20 waits; the 21st frame is spare.
    Frames(21, 0.1f);
    EXPECT_TRUE(kofte->GetIsBurned());
    EXPECT_EQ(Picture(), "kofte_burned");
    // Burning replaces the first part of the type and keeps the second, while the initial type
    // still says what the item was.
    EXPECT_EQ(kofte->currentTypeID, FoodTypeData::Create(FoodType_Part1::Garbage, Kofte.foodTypePart2));
    EXPECT_EQ(kofte->initialFoodTypeID, Kofte);
    EXPECT_FALSE(Pulsing());
    // Without a burned in-hand picture the hand shows the burned one.
    EXPECT_EQ(kofte->inHandSprite.name, "kofte_burned");
    // The burned item has become garbage: a holder of köfte refuses it.
    EXPECT_FALSE(plate->CanAcceptItem(kofte));
    EXPECT_FALSE(kofte->CheckPreparationAvailability());
}

TEST_F(BurnableItemTest, PickingUpACookedItemStopsItsPulseAndADropShowsTheServingPicture) {
    grill->StartCoroutine(grill->Cook(kofte, 0.5f, 5.0f));
    // Half a second of cooking takes 6 waits, so 7 frames see it done with the 5 s burn barely
    // begun.
    Frames(7, 0.1f);
    ASSERT_TRUE(kofte->isPrepared);
    ASSERT_TRUE(Pulsing());

    const Vector2 from = Center(&kofte->gameObject());
    ui.Press(from);
    // The press alone stops the pulse and brings up the in-hand picture, before the finger has
    // moved.
    EXPECT_FALSE(Pulsing());
    EXPECT_EQ(Picture(), "kofte_cooked_hand");
    ui.Move(from + Vector2(0.0f, 12.0f));
    ui.Move(FingerFor(kofte, &plate->gameObject()));
    ui.Release(FingerFor(kofte, &plate->gameObject()));

    EXPECT_EQ(kofte->RootTransform()->parent(), plate->RootTransform());
    EXPECT_EQ(Picture(), "kofte_ready");
    // Six seconds outlast the 5 s burn. Cook noticed the new parent after its next wait and ended.
    Frames(60, 0.1f);
    EXPECT_FALSE(kofte->isBurned);
}

TEST_F(BurnableItemTest, ARefusedItemShowsThePictureItHadBeforeTheDragAndARawDropShowsRaw) {
    const Vector2 from = Center(&kofte->gameObject());
    // Ends 400 above the grill, away from the plate, so the item goes back with its raw picture.
    ui.Drag(from, from + Vector2(0.0f, 400.0f), 3);
    EXPECT_EQ(Picture(), "kofte_raw");
    DragItemOnto(kofte, plate);
    EXPECT_EQ(kofte->RootTransform()->parent(), plate->RootTransform());
    EXPECT_EQ(Picture(), "kofte_raw");
}

TEST_F(BurnableItemTest, AnOrderItemIsCookedAndMatchesOnlyACookedUnburnedItem) {
    auto* order = static_cast<BurnableItem*>(SpawnItem(Kofte));
    // Makes the item count as cooked without any cooking, because an order shows what the customer
    // wants served.
    order->CreatedInCustomerOrderJobs();
    EXPECT_TRUE(order->isPrepared);
    EXPECT_EQ(order->GetComponent<engine::Image>()->sprite.name, "kofte_ready");

    auto* cooked = static_cast<BurnableItem*>(SpawnItem(Kofte));
    cooked->SetItemAsPrepared();
    auto* burned = static_cast<BurnableItem*>(SpawnItem(Kofte));
    burned->SetItemAsPrepared();
    burned->SetItemAsBurned();
    // The köfte from SetUp is still raw, so the same food in another state does not match. Cooked
    // passes, burned fails although it was cooked first, and another food fails.
    EXPECT_FALSE(order->Equals(kofte));
    EXPECT_TRUE(order->Equals(cooked));
    EXPECT_FALSE(order->Equals(burned));
    EXPECT_FALSE(order->Equals(SpawnItem(Sucuk)));
}

TEST_F(BurnableItemTest, TheNextUseOfAPooledItemStartsRawAgain) {
    kofte->SetItemAsPrepared();
    kofte->SetItemAsBurned();
    kofte->RemoveTheItem();
    // The pool may hand out other items first. Those spawned here are not given back, so each
    // round draws a further one until the removed köfte turns up, within 20 tries.
    for (int i = 0; i < 20; ++i) {
        auto* again = static_cast<BurnableItem*>(SpawnItem(Kofte));
        if (again != kofte) continue;
        EXPECT_FALSE(again->isBurned);
        EXPECT_FALSE(again->isPrepared);
        EXPECT_EQ(again->currentTypeID, Kofte);
        // Picture() looks at kofte, which is the same object as again at this point.
        EXPECT_EQ(Picture(), "kofte_raw");
        EXPECT_EQ(again->inHandSprite.name, "kofte_raw_hand");
        return;
    }
    FAIL() << "the pool never handed the item out again";
}
