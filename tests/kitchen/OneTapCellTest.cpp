// Tap stations: a press makes one item in the free drop station nearest the end of the
// machine group, at most one per 0.1 s, never during a drag; and the tutorial's gate.
#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/OneTapCell.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/fixtures/MachineFixture.h"

// Sets up a group of three holder stations and a tap machine aimed at it, then checks where
// pressed items land. A press goes through the pointer with Tap or straight into OnPointerDown,
// and its item appears only after frames have run, so the tests advance time before they count.
// Results are read from the items on the stations and from the CellTapped reports. The group must
// exist before a machine is added, because the machine takes its target from it.
class OneTapCellTest : public MachineFixture {
protected:
    Group group;
    OneTapCell* machine = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        SetSlotRow(SlotType::FoodDeck, {3, 3}, {3, 2});
        SetUpgradeLevel(kitchen, "FoodDeck", 1);
        group = AddHolderGroup("AyranDolabi", SlotType::FoodDeck, 3, Ayran);
        machine = AddTapMachine<OneTapCell>("AyranMakinesi", Ayran);
        Frame(kDt);  // Starts: the group's first arrangement
    }

    template <class T>
    T* AddTapMachine(const std::string& name, FoodTypeData food, engine::Vector2 position = {600.0f, 300.0f}) {
        // The upgrader is copied into a local so that the callback carries the pointer itself and
        // does not depend on the fixture's member.
        SlotUpgrader* target = group.upgrader;
        return AddStation<T>(name, position, [food, target](T& cell) {
            cell.foodTypeID = food;
            cell.targetSlotParent = target;
        });
    }
    // A press through the pointer, then frames until its 0.1 s check has run.
    void Tap(OneTapCell* cell) {
        ui.TapObject(&cell->gameObject());
        Frames(5, kDt);
    }
    int Tapped() const { return CountReports(TutorialEvent::CellTapped); }
};

TEST_F(OneTapCellTest, TakesTheSlotTypeOfItsGroup) {
    // SetUp never assigns a slot type to the machine, only a target group, so FoodDeck here has
    // been taken over from that group.
    EXPECT_EQ(machine->slotType, SlotType::FoodDeck);
    EXPECT_EQ(machine->GetPrefabName(), "FoodDeck");
    // The machine is created after the group and is thus the last upgradable registered. The cast
    // makes both sides pointers to the same interface.
    ASSERT_EQ(kitchen.controller->upgradables.back().Get(), static_cast<IUpgradable*>(machine));
}

TEST_F(OneTapCellTest, ATapFillsTheLastFreeStationAndNothingWhenAllAreFull) {
    Tap(machine);
    // Free stations are used from the highest index down: the first tap fills station 2 and the
    // next two fill 1 and 0.
    ASSERT_EQ(ItemsOn(group.cells[2]).size(), 1u);
    EXPECT_TRUE(ItemsOn(group.cells[0]).empty());
    EXPECT_EQ(ItemsOn(group.cells[2])[0]->initialFoodTypeID, Ayran);
    ASSERT_EQ(Tapped(), 1);
    EXPECT_EQ(ReportsOf(TutorialEvent::CellTapped)[0].source.Get(), &machine->gameObject());
    // The report names the machine as its source and leaves the destination empty, so a listener
    // cannot learn from it which station got the item.
    EXPECT_EQ(ReportsOf(TutorialEvent::CellTapped)[0].destination.Get(), nullptr);

    Tap(machine);
    Tap(machine);
    for (DragAndDropCell* cell : group.cells) EXPECT_EQ(ItemsOn(cell).size(), 1u);
    Tap(machine);
    EXPECT_EQ(ItemsOnGroup(group).size(), 3u) << "no free station: nothing is made";
    // Four taps were made but only three are reported: a tap that finds no free station raises no
    // event.
    EXPECT_EQ(Tapped(), 3);
}

TEST_F(OneTapCellTest, TwoPressesWithinATenthMakeOneTap) {
    engine::PointerEventData press;
    machine->OnPointerDown(press);
    Frames(2, kDt);
    // Only two frames have passed, so the first press is still pending and this one is swallowed.
    // It is not queued either, as ten more frames still leave a single item.
    machine->OnPointerDown(press);
    Frames(10, kDt);
    EXPECT_EQ(ItemsOnGroup(group).size(), 1u);
    machine->OnPointerDown(press);
    Frames(6, kDt);
    EXPECT_EQ(ItemsOnGroup(group).size(), 2u);
}

TEST_F(OneTapCellTest, APressDuringADragMakesNothing) {
    DragAndDropItem* ayran = SpawnOn(Ayran, group.cells[0]);
    const engine::Vector2 from = Center(&ayran->gameObject());
    // The pointer is busy holding the dragged item, so the machine's press is delivered by a
    // direct call further down.
    ui.Press(from);
    ui.Move(from + engine::Vector2(0.0f, 40.0f));
    ASSERT_EQ(DragAndDropItem::draggedItem.Get(), ayran);
    engine::PointerEventData press;
    machine->OnPointerDown(press);
    Frames(10, kDt);
    EXPECT_EQ(Tapped(), 0);
    // A press refused because of a drag must not leave the lock set, or the machine would ignore
    // the next real tap.
    EXPECT_FALSE(machine->tapLock);
    // The dragged item is kept in a static member, so the drag is ended here and does not reach
    // into the next test.
    ui.Release(from);
}

TEST_F(OneTapCellTest, SkipsTheDragSourceAndInactiveAndOccupiedStations) {
    DragAndDropItem* ayran = SpawnOn(Ayran, group.cells[0]);
    SpawnOn(Ayran, group.cells[2]);
    group.cells[1]->RootTransform()->SetActive(false);
    const engine::Vector2 from = Center(&ayran->gameObject());
    ui.Press(from);
    ui.Move(from + engine::Vector2(0.0f, 40.0f));
    ASSERT_EQ(DragAndDropItem::attachedCell.Get(), group.cells[0]);

    // Each station is ruled out for its own reason: 0 is where the drag started, 1 is inactive and
    // 2 holds an item. The result is then an empty list.
    EXPECT_TRUE(machine->CreateTheItemInSuitableCell(true).empty());
    // Switching station 1 back on changes one condition only, so the item made next must land
    // there.
    group.cells[1]->RootTransform()->SetActive(true);
    const auto made = machine->CreateTheItemInSuitableCell(true);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->parent(), group.cells[1]->RootTransform());
    ui.Release(from);
}

TEST_F(OneTapCellTest, TheTutorialGateLeavesOnlyTheNamedStationTappable) {
    OneTapCell* other = AddTapMachine<OneTapCell>("CayMakinesi", Cay, {600.0f, -300.0f});
    Frame(kDt);
    // The call goes to every enabled station. The one matching both food type and slot type stays
    // touchable and reports itself as the tutorial's object, while the other one is switched off.
    ITutorialManager::ChangeRaycastAll(Ayran, SlotType::OneTapCell, true);
    EXPECT_TRUE(HitTestable(machine));
    EXPECT_FALSE(HitTestable(other));
    ASSERT_EQ(recorder->tutorializedObjects.size(), 1u);
    EXPECT_EQ(recorder->tutorializedObjects[0].Get(), &machine->gameObject());

    // The no-match food type with slot type None and false lifts the gate, so both stations can be
    // touched again.
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    EXPECT_TRUE(HitTestable(machine));
    EXPECT_TRUE(HitTestable(other));

    other->gameObject().SetActive(false);
    ITutorialManager::ChangeRaycastAll(Ayran, SlotType::OneTapCell, true);
    other->gameObject().SetActive(true);
    EXPECT_TRUE(HitTestable(other)) << "a disabled station does not answer";
}

TEST_F(OneTapCellTest, ALevelResetClearsAPendingPressAndTurnsTheHitTestOn) {
    engine::PointerEventData press;
    machine->OnPointerDown(press);
    machine->MakeRaycast(false);
    ASSERT_TRUE(machine->tapLock);
    // No frame has run since the press, so the lock can only have been cleared by the reset and
    // not by the press's own delayed check.
    kitchen.controller->CallOnResetGameMechanics();
    EXPECT_FALSE(machine->tapLock);
    EXPECT_TRUE(HitTestable(machine));
}

TEST_F(OneTapCellTest, AStationWhoseImageStartsUntouchableIsNeverSwitched) {
    OneTapCell* fixed = AddStation<OneTapCell>("Kavanoz", {0.0f, -300.0f}, [this](OneTapCell& cell) {
        cell.foodTypeID = Ayran;
        cell.targetSlotParent = group.upgrader;
        // The flag is cleared while the station is being configured, before its first frame. The
        // reset and the matching tutorial call would each turn an ordinary station on, but this
        // one stays off.
        cell.GetComponent<engine::Image>()->raycastTarget = false;
    });
    Frame(kDt);
    kitchen.controller->CallOnResetGameMechanics();
    ITutorialManager::ChangeRaycastAll(Ayran, SlotType::OneTapCell, true);
    EXPECT_FALSE(HitTestable(fixed));
}
