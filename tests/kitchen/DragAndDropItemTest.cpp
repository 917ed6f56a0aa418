// The item side of dragging: one drag at a time, hit tests during a drag, the lift above the
// finger, identity, price and the tutorial's gating of items.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Blueprints.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/PlateCell.h"
#include "kitchen/fixtures/DragDropFixture.h"

using CellType = DragAndDropCell::CellType;
using engine::Vector2;
using engine::Vector3;

// Puts food items on counters, drives most of the drags with simulated pointer events and then
// reads back which item is held, which items answer hit tests, and where the item ends up. The
// held item, the hovered and attached cells, the dropped flag and the desktop flag are statics of
// DragAndDropItem, so all items share them and a test that switches the desktop flag puts it back.
// A frame runs after spawning and before an item's centre is read for a press. The later tests
// leave the pointer aside and call the level, price, equality and tutorial code directly.
class DragAndDropItemTest : public DragDropFixture {
protected:
    // The accept list covers each food the tests here place on a counter, so when an item goes
    // back to its counter the cause is the release point or the drag state, not its type.
    ItemHolderCell* Counter(const std::string& name, Vector2 at) {
        return AddStation<ItemHolderCell>(name, at, [](ItemHolderCell& h) {
            h.cellType = CellType::DragAndDrop;
            h.acceptedFoodTypeDatas = {Domates, Marul, Kofte, Servis, Ayran, Sucuk};
        });
    }
};

// The third item starts with hit tests off and raycastLock set. The end of the drag has to tell it
// apart from the other two: they answer again, it must not.
TEST_F(DragAndDropItemTest, OneItemIsDraggedAtATimeAndEveryHitTestIsOffMeanwhile) {
    ItemHolderCell* first = Counter("Bir", {-300.0f, 0.0f});
    ItemHolderCell* second = Counter("Iki", {0.0f, 0.0f});
    ItemHolderCell* third = Counter("Uc", {300.0f, 0.0f});
    DragAndDropItem* a = SpawnOn(Domates, first);
    DragAndDropItem* b = SpawnOn(Kofte, second);
    DragAndDropItem* locked = SpawnOn(Marul, third);
    locked->MakeRaycast(false);
    locked->raycastLock = true;
    Frame(kDt);
    const Vector2 aAt = Center(&a->gameObject());
    const Vector2 bAt = Center(&b->gameObject());

    ui.Press(aAt);
    // The 15 unit move takes the press past the drag threshold, so the checks below see a running
    // drag and not just a held finger.
    ui.Move(aAt + Vector2(0.0f, 15.0f));
    ASSERT_EQ(DragAndDropItem::draggedItem.Get(), a);
    EXPECT_FALSE(HitTestable(a));
    EXPECT_FALSE(HitTestable(b));
    EXPECT_FALSE(HitTestable(locked));

    // A second finger on the other item changes nothing.
    ui.pointerId = 1;
    ui.Press(bAt);
    ui.Move(bAt + Vector2(40.0f, 0.0f));
    EXPECT_EQ(DragAndDropItem::draggedItem.Get(), a);
    EXPECT_EQ(b->RootTransform()->parent(), second->RootTransform());
    ui.Release(bAt + Vector2(40.0f, 0.0f));
    EXPECT_EQ(DragAndDropItem::draggedItem.Get(), a);

    // The release has to come from the pointer that pressed the first item. The release by pointer
    // 1 above left the drag running.
    ui.pointerId = 0;
    ui.Release(aAt + Vector2(0.0f, 15.0f));
    EXPECT_FALSE(DragAndDropItem::draggedItem);
    EXPECT_TRUE(HitTestable(a));
    EXPECT_TRUE(HitTestable(b));
    EXPECT_FALSE(HitTestable(locked));
}

// A tap is a press and release on one spot, so the item goes back to the cell it came from. That
// cell must still count as holding it, and the return is reported as a single ItemDropped whose
// destination is the same counter.
TEST_F(DragAndDropItemTest, ATapWithoutMovementReturnsTheItemWithoutFlushing) {
    ItemHolderCell* counter = Counter("Tezgah", {0.0f, 0.0f});
    DragAndDropItem* item = SpawnOn(Kofte, counter);
    Frame(kDt);
    // Turning the counter by 30 degrees makes the return visible in the angle: the item must end
    // with the counter's rotation and a scale of one, not with values left over from being held.
    counter->RootTransform()->transform().localRotationZ = 30.0f;
    recorder->reports.clear();

    ui.Tap(Center(&item->gameObject()));

    EXPECT_EQ(item->RootTransform()->parent(), counter->RootTransform());
    EXPECT_TRUE(counter->holdsItem);
    EXPECT_EQ(item->RootTransform()->transform().localScale, engine::Vector3::one());
    EXPECT_FLOAT_EQ(item->RootTransform()->transform().rotationZ(), 30.0f);
    ASSERT_EQ(ReportsOf(TutorialEvent::ItemDropped).size(), 1u);
    EXPECT_EQ(ReportsOf(TutorialEvent::ItemDropped)[0].destination.Get(), counter->RootTransform());
}

// The station found under the dragged item is the one under the lifted item, not under the finger.
TEST_F(DragAndDropItemTest, TheDropPointIsLiftedByFourTenthsOfTheItemHeightOnDevices) {
    // The first two flags are the input. testerSwitch is copied into
    // DisableComputerHoldingPointChange, which brings the lift back on a desktop. An expectedLift
    // of 40 is four tenths of an item 100 units high.
    struct Case {
        const char* name;
        bool desktop;
        bool testerSwitch;
        float expectedLift;
    };
    const std::vector<Case> cases{{"Device", false, false, 40.0f},
                                  {"Desktop", true, false, 0.0f},
                                  {"DesktopWithTesterSwitch", true, true, 40.0f}};
    auto* cheater = engine::GameObject::Create("Cheater")->AddComponent<Cheater>();
    ItemHolderCell* counter = Counter("Tezgah", {-400.0f, 0.0f});
    auto small = [](DragAndDropCell& s) { (void)s; };
    // The two targets are 20 units high with centres 40 apart, so they cover -10 to 10 and 30 to
    // 50. They don't overlap, and a lift of 0 or 40 points at exactly one of them.
    auto* underFinger = AddStation<DragAndDropCell>("Parmak", {300.0f, 0.0f}, small, {20.0f, 20.0f});
    auto* aboveFinger = AddStation<DragAndDropCell>("Yukari", {300.0f, 40.0f}, small, {20.0f, 20.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragAndDropItem::isDesktopEnvironment = c.desktop;
        cheater->CheaterOptions.DisableComputerHoldingPointChange = c.testerSwitch;
        DragAndDropItem* item = SpawnOn(Domates, counter);
        Frame(kDt);
        const Vector2 from = Center(&item->gameObject());
        const Vector2 finger = Center(&underFinger->gameObject());
        ui.Press(from);
        // The short move starts the drag before the finger jumps to the target; the jump is then
        // an ordinary drag move.
        ui.Move(from + Vector2(0.0f, 12.0f));
        ui.Move(finger);
        const Vector3 itemAt = item->RootTransform()->transform().position();
        EXPECT_FLOAT_EQ(itemAt.x, finger.x);
        EXPECT_FLOAT_EQ(itemAt.y, finger.y + c.expectedLift);
        EXPECT_EQ(DragAndDropItem::hoveredCell.Get(), c.expectedLift > 0.0f ? aboveFinger : underFinger);
        ui.Release(finger);
        EXPECT_EQ(item->RootTransform()->parent(),
                  (c.expectedLift > 0.0f ? aboveFinger : underFinger)->RootTransform());
        // The item now sits under one of the targets. Removing it and flushing the counter lets
        // the next case spawn on the same counter and aim at an empty target.
        item->RemoveTheItem();
        counter->Flushed();
    }
    // The flag is static and would outlive this test with the value of the last case, true.
    DragAndDropItem::isDesktopEnvironment = false;
}

// The release point is 500 to the right of the counter and 300 above it, where no station stands.
// The item returns, both drag events have fired once, and the shared drag state is empty again.
TEST_F(DragAndDropItemTest, ARefusedReleaseReturnsTheItemAndLeavesTheDragState) {
    ItemHolderCell* counter = Counter("Tezgah", {-300.0f, 0.0f});
    DragAndDropItem* item = SpawnOn(Marul, counter);
    Frame(kDt);
    int before = 0;
    int after = 0;
    item->OnBeforeDrag += [&] { ++before; };
    item->OnAfterDrag += [&] { ++after; };

    const Vector2 from = Center(&item->gameObject());
    ui.Drag(from, from + Vector2(500.0f, 300.0f), 4);

    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(item->RootTransform()->parent(), counter->RootTransform());
    EXPECT_FALSE(DragAndDropItem::draggedItem);
    EXPECT_FALSE(DragAndDropItem::attachedCell);
    EXPECT_FALSE(DragAndDropItem::isDropped);
}

TEST_F(DragAndDropItemTest, DraggingIgnoresThePausedGameClock) {
    ItemHolderCell* counter = Counter("Tezgah", {-300.0f, 0.0f});
    ItemHolderCell* cup = Counter("Fincan", {300.0f, 0.0f});
    DragAndDropItem* item = SpawnOn(Kofte, counter);
    Frame(kDt);
    // With a time scale of 0 scaled time stands still, so a drag or drop that waited for it would
    // not finish. The scale is engine-wide and goes back to 1 before the test ends.
    engine::Time::SetTimeScale(0.0f);
    DragItemOnto(item, cup);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(item->RootTransform()->parent(), cup->RootTransform());
}

TEST_F(DragAndDropItemTest, TheUpgradeLevelIsTheFirstDigitOfTheSecondWordLessOne) {
    struct Case {
        const char* rootName;
        int level;
    };
    // Without a second word the level is 0. "Kofte 3" gives 3 - 1 = 2, and "Kofte 25" gives 2 - 1
    // = 1 because only the first digit counts.
    for (const Case& c : std::vector<Case>{{"Kofte", 0}, {"Kofte 1", 0}, {"Kofte 3", 2}, {"Kofte 25", 1}}) {
        SCOPED_TRACE(c.rootName);
        engine::GameObject* root = engine::GameObject::Create(c.rootName, stations);
        // The root stays inactive while its parts are added, so the image and the item are both in
        // place when the hierarchy is switched on.
        root->SetActive(false);
        engine::GameObject* object = engine::GameObject::Create("Item", root);
        object->AddComponent<engine::Image>();
        DragAndDropItem* item = object->AddComponent<DragAndDropItem>();
        root->SetActive(true);
        EXPECT_EQ(item->UpgradeLevelOfTheItem(), c.level);
    }
}

// A table price of -1 comes out as 0 instead of lowering a total. The handler is added after the
// first query and still counts in the second, 7 + 12 = 19, so the extra price is asked for on each
// call.
TEST_F(DragAndDropItemTest, ThePriceComesFromTheItemTableAtTheItemLevel) {
    DragAndDropItem* kofte = SpawnItem(Kofte);
    DragAndDropItem* sucuk = SpawnItem(Sucuk);  // the table says -1
    Frame(kDt);
    EXPECT_EQ(kofte->GetPriceOfTheItem(), 7);
    EXPECT_EQ(sucuk->GetPriceOfTheItem(), 0);
    kofte->OnAdditionalPrice += [] { return 12; };
    EXPECT_EQ(kofte->GetPriceOfTheItem(), 19);
}

TEST_F(DragAndDropItemTest, WithoutAnItemTableThePriceStaysUnsetAndIsLogged) {
    DragAndDropItem* item = SpawnItem(Kofte);
    // The table has to go before the first frame after spawning. The price then stays at -1, which
    // differs from the 0 of an item whose table entry is -1.
    kitchen.controller->dataManager.reset();
    Frame(kDt);
    EXPECT_EQ(item->GetPriceOfTheItem(), -1);
    EXPECT_TRUE(Logs().Contains("DragAndDropItem: There is no item info list for Food_1"));
}

// The calls name the base class, which switches off virtual dispatch, so an override in
// BurnableItem can't answer instead. Changing the current type of b to Garbage must not matter,
// while an OnEquals handler that returns false overrules a matching type.
TEST_F(DragAndDropItemTest, BaseEqualityComparesTheInitialFoodTypeOnly) {
    auto* a = static_cast<BurnableItem*>(SpawnItem(Kofte));
    auto* b = static_cast<BurnableItem*>(SpawnItem(Kofte));
    DragAndDropItem* other = SpawnItem(Sucuk);
    b->currentTypeID.foodTypePart1 = FoodType_Part1::Garbage;
    EXPECT_TRUE(a->DragAndDropItem::Equals(b));
    EXPECT_FALSE(a->DragAndDropItem::Equals(other));
    EXPECT_FALSE(a->DragAndDropItem::Equals(nullptr));
    a->OnEquals += [](DragAndDropItem*) { return false; };
    EXPECT_FALSE(a->DragAndDropItem::Equals(b));
}

TEST_F(DragAndDropItemTest, TutorialBroadcastsGateItemsByInitialFoodType) {
    // The three locks and the broadcast's food and condition are the input. The last three columns
    // are expected results; listed means that the item was recorded as a tutorialized object.
    struct Case {
        const char* name;
        bool raycastLock;
        bool onCustomer;
        bool prepareLock;
        FoodTypeData food;
        bool condition;
        bool hitTestable;
        bool tutorialLock;
        bool listed;
    };
    // A step for Domates sets tutorialLock on the Kofte item and keeps it off. The closing
    // broadcast, NoMatchFoodType with false, opens an item again but doesn't list it. raycastLock
    // and prepareLock both win over a broadcast that would otherwise open the item.
    const std::vector<Case> cases{
        {"MatchOpens", false, false, false, Kofte, true, true, false, true},
        {"OtherLocksOut", false, false, false, Domates, true, false, true, false},
        {"ClosingReopens", false, false, false, NoMatchFoodType, false, true, false, false},
        {"RaycastLockKeepsItsFlagButIsListed", true, false, false, Kofte, true, false, false, true},
        {"OrderItemSwitchesUnlisted", false, true, false, Kofte, true, true, false, false},
        {"CookingItemStaysOff", false, false, true, NoMatchFoodType, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* item = static_cast<BurnableItem*>(SpawnItem(Kofte));
        // Hit tests start off, so a case that expects them on can pass only if the broadcast
        // switched them on.
        item->MakeRaycast(false);
        item->raycastLock = c.raycastLock;
        item->isOnCustomer = c.onCustomer;
        item->prepareLock = c.prepareLock;
        // Clearing the shared event and binding this one item by hand leaves a single listener, so
        // the recorder holds one entry or none.
        ITutorialManager::OnTutorialize.Clear();
        ITutorialManager::OnTutorialize += engine::Bind(static_cast<DragAndDropItem*>(item),
                                                           &DragAndDropItem::StartOrEndTutorial);
        recorder->tutorializedObjects.clear();

        ITutorialManager::ChangeRaycastAll(c.food, SlotType::Customer, c.condition);

        EXPECT_EQ(HitTestable(item), c.hitTestable);
        EXPECT_EQ(item->tutorialLock, c.tutorialLock);
        EXPECT_EQ(recorder->tutorializedObjects.size(), c.listed ? 1u : 0u);
        item->prepareLock = false;
        item->RemoveTheItem();
    }
}

TEST_F(DragAndDropItemTest, AnItemLockedOutByATutorialStepStaysOffAfterADrag) {
    ItemHolderCell* counter = Counter("Tezgah", {-300.0f, 0.0f});
    ItemHolderCell* cup = Counter("Fincan", {300.0f, 0.0f});
    DragAndDropItem* allowed = SpawnOn(Kofte, counter);
    DragAndDropItem* lockedOut = SpawnOn(Domates, cup);
    Frame(kDt);

    ITutorialManager::ChangeRaycastAll(Kofte, SlotType::None, true);
    ASSERT_TRUE(HitTestable(allowed));
    ASSERT_FALSE(HitTestable(lockedOut));
    const Vector2 from = Center(&allowed->gameObject());
    // The release is 300 above the counter, over no station, so the allowed item returns. Ending
    // that drag switches hit tests back on, and the locked out item must be skipped.
    ui.Drag(from, from + Vector2(0.0f, 300.0f), 2);
    EXPECT_TRUE(HitTestable(allowed));
    EXPECT_FALSE(HitTestable(lockedOut));
    ui.Tap(Center(&lockedOut->gameObject()));
    EXPECT_FALSE(DragAndDropItem::draggedItem);

    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    EXPECT_TRUE(HitTestable(lockedOut));
    EXPECT_FALSE(lockedOut->tutorialLock);
}

TEST_F(DragAndDropItemTest, ADragEndedByAConsumingStationIsNotEndedTwice) {
    ItemHolderCell* counter = Counter("Tezgah", {-300.0f, 0.0f});
    DragAndDropItem* item = SpawnOn(Domates, counter);
    Frame(kDt);
    int afterDrag = 0;
    item->OnAfterDrag += [&] { ++afterDrag; };
    int ends = 0;
    // The handler is kept in a named object so that the same one can be taken off the static event
    // later. It captures a local by reference and must not stay subscribed after the test returns.
    const DragAndDropItem::DragEvent countEnds([&](bool condition) {
        if (condition) ++ends;
    });
    DragAndDropItem::OnItemDragStartOrEndEvent += countEnds;
    const Vector2 from = Center(&item->gameObject());
    ui.Press(from);
    ASSERT_EQ(DragAndDropItem::draggedItem.Get(), item);

    // What a consuming station does inside OnDrop.
    DragAndDropItem::isDropped = true;
    item->EndDragJob();
    item->RemoveTheItem();
    ui.Release(from);

    DragAndDropItem::OnItemDragStartOrEndEvent -= countEnds;
    EXPECT_EQ(afterDrag, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(counter->holdsItem);
}
