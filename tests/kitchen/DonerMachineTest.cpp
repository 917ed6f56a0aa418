// The rotisserie's cycle on the shipped animations: cooking from the level start, a swipe
// left to turn, a swipe down to cut into every free station of its group, and its reset.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "kitchen/CookingState.h"
#include "kitchen/DonerMachine.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/ReadyState.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/TurnOffState.h"
#include "kitchen/TurnState.h"
#include "kitchen/fixtures/MachineFixture.h"
#include "presentation/SwipeListener.h"

// Fixture with one rotisserie feeding a group of two Pide stations. The machine makes portions on
// those stations, so the tests judge a cut by what lies on the group and read the machine's
// progress from donerState.
class DonerMachineTest : public MachineFixture {
protected:
    Group group;
    DonerMachine* doner = nullptr;
    SwipeListener* swipes = nullptr;
    engine::GameObject* fireDecoration = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        // Both controllers are registered before the station is built, because the setup below
        // loads them by the same paths.
        AddController("Animations/DonerMachine", ShippedAsset("Animations/DonerMachine"));
        AddController("Animations/DonerFire", ShippedAsset("Animations/DonerFire"));
        // The second list holds the cooking seconds by level: 10 at level 1, 8 at level 2, 6 at
        // level 3. The tick counts in the tests are derived from these.
        SetSlotRow(SlotType::Heater, {2, 2, 2}, {10, 8, 6});
        SetUpgradeLevel(kitchen, "Heater", 1);
        group = AddHolderGroup("DonerTezgahi", SlotType::Heater, 2, Pide);
        SlotUpgrader* target = group.upgrader;
        doner = AddStation<DonerMachine>("Doner", {600.0f, 300.0f}, [this, target](DonerMachine& d) {
            d.foodTypeID = Pide;
            d.targetSlotParent = target;
            engine::GameObject* spit = engine::GameObject::Create("Spit", &d.gameObject());
            // The spit's image is kept out of the hit test so that a finger over it reaches the
            // machine, where the swipe listener sits.
            spit->AddComponent<engine::Image>()->raycastTarget = false;
            d.DonerAnimator = spit->AddComponent<engine::Animator>();
            d.DonerAnimator->SetController(engine::Resources::Load<engine::AnimatorController>("Animations/DonerMachine"));
            engine::GameObject* fire = engine::GameObject::Create("Fire", &d.gameObject());
            d.FireAnimator = fire->AddComponent<engine::Animator>();
            d.FireAnimator->SetController(engine::Resources::Load<engine::AnimatorController>("Animations/DonerFire"));
            fireDecoration = engine::GameObject::Create("BigFire", &d.gameObject());
            // The pair ties the decoration to slot level 3, the first level at which it shows.
            d.FireUpgradeSlots.push_back({3, fireDecoration});
            swipes = d.gameObject().AddComponent<SwipeListener>();
            engine::Ref<DonerMachine> machine(&d);
            // Left is bound to the turn and down to the cut. Both handlers may be called at any
            // time; whether the swipe counts is decided by the machine's state.
            swipes->OnSwipeLeft.AddListener([machine] { machine->OnSwipeTurn(); });
            swipes->OnSwipeDown.AddListener([machine] { machine->OnSwipeCut(); });
        });
        Frame(kDt);  // Starts
    }

    void StartLevel() { StartLevelInFrame(kitchen, 0); }
    // A finger swipe over the machine.
    void Swipe(engine::Vector2 direction) {
        // The swipe starts at the machine's centre and runs 40 units along the given direction. A
        // negative y is a swipe down.
        const engine::Vector2 from = Center(&doner->gameObject());
        ui.Press(from);
        ui.Move(from + direction * 40.0f);
        ui.Release(from + direction * 40.0f);
    }
    void SwipeLeft() { Swipe({-1.0f, 0.0f}); }
    void SwipeDown() { Swipe({0.0f, -1.0f}); }
    template <class S>
    bool In() const {
        // The state is told by its dynamic type, so a machine without a state object answers false
        // for every S.
        return dynamic_cast<S*>(doner->donerState.get()) != nullptr;
    }
    bool ReadyToSlice() const {
        // One ReadyState class serves both waits. With isSlice set the machine waits for the cut;
        // without it, for the turn.
        auto* ready = dynamic_cast<DonerMachine::ReadyState*>(doner->donerState.get());
        return ready && ready->isSlice;
    }
    bool ReadyToTurn() const {
        auto* ready = dynamic_cast<DonerMachine::ReadyState*>(doner->donerState.get());
        return ready && !ready->isSlice;
    }
    bool FireOn() const { return doner->FireAnimator->GetBool("isFireOn"); }
    std::string Spit() const { return doner->DonerAnimator->GetCurrentAnimatorStateInfo(0).name; }
    int Portions() const { return static_cast<int>(ItemsOnGroup(group).size()); }
    // Cooks through to the turn and the slice.
    void ReadyForACut() {
        // Cooking is measured in ticks, the turn animation in frames. A failed ASSERT leaves this
        // helper and not the test that called it, so the later checks of that test still run.
        StartLevel();
        ASSERT_GT(TicksUntil([this] { return ReadyToTurn(); }), 0);
        SwipeLeft();
        ASSERT_TRUE(FramesUntil([this] { return ReadyToSlice(); }, 100, kDt));
    }
};

TEST_F(DonerMachineTest, ALevelStartLightsTheFireAndCooksForItsTime) {
    EXPECT_TRUE(In<DonerMachine::TurnOffState>());
    StartLevel();
    EXPECT_TRUE(In<DonerMachine::CookingState>());
    EXPECT_TRUE(FireOn()) << "at the end of the frame the level started in";
    EXPECT_EQ(doner->CurrentCookSeconds, 10.0f) << "the slot's level 1";
    // Ticks are 0.1 s long, so 10 s of cooking take 100 of them.
    EXPECT_EQ(TicksUntil([this] { return ReadyToTurn(); }), 100);
    EXPECT_FALSE(FireOn());
    // The end of cooking is reported once as an unlocked item, with the machine itself as the
    // source.
    const auto unlocked = ReportsOf(TutorialEvent::ItemUnlocked);
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].source.Get(), doner->RootTransform());
    // The state changes before the animator has moved on, so the clip name is read one frame
    // later.
    Frame(kDt);
    EXPECT_EQ(Spit(), "ready");
}

TEST_F(DonerMachineTest, ATutorialCooksForFourSeconds) {
    // The mode is set before the level starts. The four seconds replace the slot's 10: 40 ticks of
    // 0.1 s.
    SetTutorialMode(true);
    StartLevel();
    EXPECT_EQ(TicksUntil([this] { return ReadyToTurn(); }), 40);
}

TEST_F(DonerMachineTest, ItTurnsOnASwipeLeftAndCutsOnASwipeDownInThatOrder) {
    StartLevel();
    TicksUntil([this] { return ReadyToTurn(); });
    // The machine still waits for the turn, so this cut must leave neither a state change nor a
    // Swiped report behind.
    SwipeDown();
    Frames(10, kDt);
    EXPECT_TRUE(ReadyToTurn()) << "a cut is not due yet";
    EXPECT_EQ(CountReports(TutorialEvent::Swiped), 0);

    SwipeLeft();
    EXPECT_TRUE(In<DonerMachine::TurnState>());
    ASSERT_TRUE(FramesUntil([this] { return ReadyToSlice(); }, 100, kDt));
    // One report for the turn alone; the early cut added none.
    EXPECT_EQ(CountReports(TutorialEvent::Swiped), 1);
    SwipeLeft();
    Frames(10, kDt);
    EXPECT_TRUE(ReadyToSlice()) << "a turn is not due any more";

    SwipeDown();
    ASSERT_TRUE(FramesUntil([this] { return In<DonerMachine::CookingState>(); }, 100, kDt));
    EXPECT_EQ(Portions(), 2) << "one portion in each free station";
    // Each portion made counts as a tapped cell, giving 2 for two stations, while the whole cut
    // adds a single Swiped report: turn 1, cut 1, and nothing for the second swipe left.
    EXPECT_EQ(CountReports(TutorialEvent::CellTapped), 2);
    EXPECT_EQ(CountReports(TutorialEvent::Swiped), 2);
    // CookingState is entered before the fire flag is set, so the flag is checked a frame later.
    Frame(kDt);
    EXPECT_TRUE(FireOn()) << "the next cooking has begun";
}

TEST_F(DonerMachineTest, SwipesDuringACutAreIgnored) {
    ReadyForACut();
    // The first swipe starts the cut; the other two arrive while it runs and must not be saved up
    // for later.
    SwipeDown();
    SwipeDown();
    SwipeDown();
    ASSERT_TRUE(FramesUntil([this] { return In<DonerMachine::CookingState>(); }, 100, kDt));
    // The extra frames give a stored swipe time to show itself before the counts are read.
    Frames(20, kDt);
    EXPECT_EQ(CountReports(TutorialEvent::Swiped), 2) << "the turn and one cut";
    EXPECT_EQ(Portions(), 2);
}

TEST_F(DonerMachineTest, ACutWithNoFreeStationMakesNothingAndCooksAgain) {
    // Both stations are filled beforehand, so the 2 items counted at the end are these and not new
    // portions. The missing CellTapped reports confirm it.
    for (DragAndDropCell* cell : group.cells) SpawnOn(Pide, cell);
    ReadyForACut();
    SwipeDown();
    ASSERT_TRUE(FramesUntil([this] { return In<DonerMachine::CookingState>(); }, 100, kDt));
    EXPECT_EQ(Portions(), 2);
    EXPECT_EQ(CountReports(TutorialEvent::CellTapped), 0);
}

TEST_F(DonerMachineTest, ARestartDuringACutEndsItAtOnceWithoutAPortion) {
    ReadyForACut();
    SwipeDown();
    // One frame puts the cut under way, so the reset meets a running animation and not just a
    // fresh swipe.
    Frame(kDt);
    kitchen.controller->CallOnResetGameMechanics();
    EXPECT_TRUE(In<DonerMachine::TurnOffState>());
    EXPECT_FALSE(FireOn());
    // The wait is long enough for a portion from the abandoned cut to turn up if the reset had
    // left it pending.
    Frames(50, kDt);
    EXPECT_EQ(Portions(), 0);
    EXPECT_EQ(Spit(), "turnedoff");

    StartLevel();
    EXPECT_TRUE(In<DonerMachine::CookingState>());
    // A full 100 ticks show that nothing of the earlier cycle shortens the new cooking.
    EXPECT_EQ(TicksUntil([this] { return ReadyToTurn(); }), 100);
}

TEST_F(DonerMachineTest, AnUpgradeShortensTheNextCookingNotTheOneUnderWay) {
    StartLevel();
    // Twenty steps of 0.1 s use up 2 s of the 10 s cooking.
    Frames(20, 0.1f);
    SetUpgradeLevel(kitchen, "Heater", 2);
    kitchen.controller->ChangePrefabsOfUpgradable("Heater");
    EXPECT_EQ(doner->CurrentCookSeconds, 8.0f);
    // CurrentCookSeconds already reads 8, but the running cooking keeps its 10 s: 2 s are gone and
    // 80 ticks remain. Had the new time applied at once, 60 would be left.
    EXPECT_EQ(TicksUntil([this] { return ReadyToTurn(); }), 80) << "10 s in all";
    SwipeLeft();
    FramesUntil([this] { return ReadyToSlice(); }, 100, kDt);
    SwipeDown();
    // The count starts from the fire and not from CookingState, which is entered slightly earlier;
    // otherwise the 80 ticks would not match 8 s.
    ASSERT_TRUE(FramesUntil([this] { return FireOn(); }, 100, kDt));
    EXPECT_EQ(TicksUntil([this] { return ReadyToTurn(); }), 80) << "8 s from the fire coming on";
}

TEST_F(DonerMachineTest, FireDecorationsShowFromTheirSlotLevel) {
    EXPECT_FALSE(fireDecoration->activeSelf());
    // The last step goes from level 3 back to 1, so the decoration must also be hidden again and
    // not just shown.
    for (auto [level, shown] : {std::pair{2, false}, std::pair{3, true}, std::pair{1, false}}) {
        SetUpgradeLevel(kitchen, "Heater", level);
        doner->SetFireSlots();
        EXPECT_EQ(fireDecoration->activeSelf(), shown) << level;
    }
    SetUpgradeLevel(kitchen, "Heater", 0);
    // It is switched on by hand first. After level 1 it was hidden, and a call that hid it at
    // level 0 could not be told from one that left it alone.
    fireDecoration->SetActive(true);
    doner->SetFireSlots();
    EXPECT_TRUE(fireDecoration->activeSelf()) << "no level: unchanged";
}

TEST_F(DonerMachineTest, AMissingSlotTableIsLoggedAndTheCookingTimeStays) {
    kitchen.controller->dataManager->slotInfoList = nullptr;
    // 7 is not in the slot row, so finding it afterwards means that no level's time was written.
    doner->CurrentCookSeconds = 7.0f;
    doner->SetInitialCookDuration();
    EXPECT_TRUE(Logs().Contains("DonerMachine: There is a problem with SlotInfoList Data"));
    EXPECT_EQ(doner->CurrentCookSeconds, 7.0f);
}

TEST_F(DonerMachineTest, TheTutorialGateSwitchesTheSwipesNotTheHitTest) {
    // A call for the machine's own food and slot with true opens its swipes and lists its object
    // as part of the tutorial step. The same call with false closes them, and so does a step for
    // another food. NoMatchFoodType with slot None and false ends the gating and opens them again.
    // Hit testing stays on through all of it.
    ITutorialManager::ChangeRaycastAll(Pide, SlotType::Heater, true);
    EXPECT_TRUE(swipes->enabled());
    ASSERT_EQ(recorder->tutorializedObjects.size(), 1u);
    EXPECT_EQ(recorder->tutorializedObjects[0].Get(), &doner->gameObject());
    ITutorialManager::ChangeRaycastAll(Pide, SlotType::Heater, false);
    EXPECT_FALSE(swipes->enabled());
    ITutorialManager::ChangeRaycastAll(Kofte, SlotType::None, true);
    EXPECT_FALSE(swipes->enabled());
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::None, false);
    EXPECT_TRUE(swipes->enabled());
    EXPECT_TRUE(HitTestable(doner));
}

TEST_F(DonerMachineTest, ATapMakesNothing) {
    StartLevel();
    TicksUntil([this] { return ReadyToTurn(); });
    // A tap has no travel, so it is neither a turn nor a cut, and the wait for the turn goes on.
    ui.TapObject(&doner->gameObject());
    Frames(10, kDt);
    EXPECT_EQ(Portions(), 0);
    EXPECT_TRUE(ReadyToTurn());
}
