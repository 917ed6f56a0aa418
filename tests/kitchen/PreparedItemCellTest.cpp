// Cooking stations: the 0.1 s countdown, pause and resume, tutorial mode, the drop rules, the
// plate of the placed item and the station's reset.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/sound/SoundEngine.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/BurnableItemCell.h"
#include "kitchen/DelayedPreparationCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/PreparedItemCell.h"
#include "kitchen/fixtures/MachineFixture.h"
#include "presentation/SoundManagerWwise.h"
#include "support/CaseName.h"

using Requirement = PreparedItemCell::RequirementForPreparations;

// Gives each test a running kitchen with one cooking station and a counter to drag items from and
// to. Placing an item on the station starts its countdown, and the tests move the clock in 0.1 s
// frames and compare the number of frames with the expected number of waits. The three counters
// are raised by listeners that AddCooker attaches, so they add up over every cooker a test makes
// with it. A waitingTimeLeft of -1 is the value expected of a station with no countdown.
class PreparedItemCellTest : public MachineFixture {
protected:
    PreparedItemCell* station = nullptr;
    ItemHolderCell* counter = nullptr;
    int prepares = 0;
    int ends = 0;
    int initialized = 0;

    void SetUp() override {
        MachineFixture::SetUp();
        station = AddCooker<PreparedItemCell>();
        counter = AddStation<ItemHolderCell>("Tezgah", {300.0f, 0.0f}, [](ItemHolderCell& h) {
            h.cellType = DragAndDropCell::CellType::DragAndDrop;
            h.acceptedFoodTypeDatas = {Kofte};
        });
        // One frame lets the new stations start before a test places anything on them.
        Frame(kDt);
    }

    // Builds a station that takes Kofte and Sucuk. setup runs last in the configuring callback, so
    // it can override the defaults set before it. The listeners are attached once the station
    // exists, so events raised while it is being built are not counted.
    template <class T>
    T* AddCooker(int seconds = 3, std::function<void(T&)> setup = nullptr) {
        T* cell = AddStation<T>("Ocak", {-300.0f, 0.0f}, [seconds, setup](T& c) {
            c.cellType = DragAndDropCell::CellType::DragAndDrop;
            c.acceptedFoodTypeDatas = {Kofte, Sucuk};
            c.preparationTime = seconds;
            if (setup) setup(c);
        });
        cell->OnPrepare.AddListener([this] { ++prepares; });
        cell->OnEndOfPrepared.AddListener([this] { ++ends; });
        cell->OnInitialized.AddListener([this] { ++initialized; });
        return cell;
    }

    BurnableItem* PlaceKofte() { return static_cast<BurnableItem*>(SpawnOn(Kofte, station)); }
    // 0.1 s frames until the item is prepared.
    int Ticks(PreparedItem* item) {
        // The result is the number of frames run, which the tests read as the number of waits in
        // the countdown.
        return TicksUntil([item] { return item->isPrepared; });
    }
};

struct CountdownCase {
    int seconds;
    int waits;
    // GoogleTest finds this friend by argument-dependent lookup and prints a case as, for example,
    // "3 s" instead of its raw bytes.
    friend void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.seconds << " s"; }
};

class PreparedItemCellCountdownTest : public PreparedItemCellTest,
                                      public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(PreparedItemCellCountdownTest, PreparesAfterOneWaitPerTenthOfASecond) {
    // The time has to be set before the item is placed, because placing it starts the countdown.
    station->preparationTime = GetParam().seconds;
    BurnableItem* kofte = PlaceKofte();
    ASSERT_NE(kofte, nullptr);
    EXPECT_TRUE(kofte->prepareLock);
    EXPECT_FALSE(HitTestable(kofte));
    EXPECT_FALSE(HitTestable(station)) << "an occupied station is no drop target";

    EXPECT_EQ(Ticks(kofte), GetParam().waits);
    EXPECT_EQ(kofte->CurrentSprite().name, "kofte_cooked");
    EXPECT_TRUE(HitTestable(kofte)) << "prepared and unlocked";
    EXPECT_FALSE(kofte->raycastLock);
    EXPECT_EQ(prepares, 1);
    EXPECT_EQ(ends, 1);
    // Exactly one report is expected for the whole countdown, leading from the item's root to the
    // station it was cooked on.
    const auto unlocked = ReportsOf(TutorialEvent::ItemUnlocked);
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].source.Get(), kofte->RootTransform());
    EXPECT_EQ(unlocked[0].destination.Get(), station->RootTransform());
}

// The waits are not simply ten times the seconds. A tenth has no exact binary form, so counting in
// tenths can leave a sliver that costs one more wait: 3 s takes 31 and 4 s takes 41, while 1, 2
// and 10 s come out even. A change in the countdown's arithmetic or its end condition shows up
// here first.
INSTANTIATE_TEST_SUITE_P(Seconds, PreparedItemCellCountdownTest,
                         ::testing::Values(CountdownCase{1, 10}, CountdownCase{2, 20}, CountdownCase{3, 31},
                                           CountdownCase{4, 41}, CountdownCase{10, 100}),
                         CaseName());

TEST_F(PreparedItemCellTest, TimePassedRisesByATenthPerWait) {
    AddSoundManager();
    BurnableItem* kofte = PlaceKofte();
    Frames(10, 0.1f);
    // The value is a sum of rounded tenths, so it is compared with a tolerance: ten waits give
    // about 1.0 and five more about 1.5.
    EXPECT_NEAR(engine::SoundEngine::Get().GetRTPCValue("Time_Passed"), 1.0f, 1e-5f);
    Frames(5, 0.1f);
    EXPECT_NEAR(engine::SoundEngine::Get().GetRTPCValue("Time_Passed"), 1.5f, 1e-5f);
    EXPECT_FALSE(kofte->isPrepared);
}

TEST_F(PreparedItemCellTest, PauseAndResumeKeepTheRemainingTime) {
    BurnableItem* kofte = PlaceKofte();
    Frames(10, 0.1f);
    // After ten waits about 2 s are left of the station's 3 s.
    const float left = station->waitingTimeLeft;

    kitchen.controller->PauseTheGame();
    // Thirty frames would be more than enough to finish the countdown if it ran on during the
    // pause.
    Frames(30, 0.1f);
    // Exact equality is right for this float, since nothing may touch the value while the game is
    // paused.
    EXPECT_EQ(station->waitingTimeLeft, left);
    EXPECT_FALSE(kofte->isPrepared);

    kitchen.controller->ResumeTheGame();
    EXPECT_EQ(prepares, 2) << "the countdown restarts and announces itself again";
    EXPECT_TRUE(kofte->prepareLock) << "the first step ran again";
    // Ten waits before the pause and 21 after it give the 31 of an uninterrupted 3 s countdown, so
    // the pause neither loses nor adds a wait.
    EXPECT_EQ(Ticks(kofte), 21) << "31 waits in all";
    EXPECT_EQ(ends, 1);
}

TEST_F(PreparedItemCellTest, TutorialModePreparesInFourSecondsWhateverTheStationSays) {
    // Ten seconds would take 100 waits, so the 41 expected below can only come from the tutorial's
    // own 4 s.
    station->preparationTime = 10;
    SetTutorialMode(true);
    BurnableItem* kofte = PlaceKofte();
    EXPECT_EQ(Ticks(kofte), 41);
}

TEST_F(PreparedItemCellTest, ACountdownUnderWayKeepsItsTimeWhenTheTutorialBegins) {
    BurnableItem* kofte = PlaceKofte();
    Frames(25, 0.1f);
    SetTutorialMode(true);
    kitchen.controller->PauseTheGame();
    kitchen.controller->ResumeTheGame();
    // 25 of the 31 waits are done, which leaves 6. Had the resume taken up the tutorial's 4 s, 41
    // would be needed.
    EXPECT_EQ(Ticks(kofte), 6);
}

TEST_F(PreparedItemCellTest, RefusesWhatItCannotPrepare) {
    struct Case {
        const char* name;
        // A case builds its item only when it is called, so it works on the station as the reset
        // in the loop has left it.
        std::function<DragAndDropItem*()> make;
    };
    const std::vector<Case> cases{
        {"already prepared", [this] {
             auto* item = static_cast<BurnableItem*>(SpawnItem(Kofte));
             item->SetItemAsPrepared();
             return item;
         }},
        {"burned", [this] {
             auto* item = static_cast<BurnableItem*>(SpawnItem(Kofte));
             item->SetItemAsBurned();
             return item;
         }},
        {"not a prepared kind", [this] { return SpawnItem(Ayran); }},
        {"type not accepted", [this] {
             // The station is narrowed to Kofte, so the plated item's type is no longer on its
             // list. The loop restores the full list before the next case.
             station->acceptedFoodTypeDatas = {Kofte};
             return MakePlatedItem(1);
         }},
        {"station occupied", [this] {
             // The first Kofte takes the station, so this case starts with one item on it and must
             // end with that one alone.
             PlaceKofte();
             return SpawnItem(Kofte);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The station has to be empty again, or an item left by one case would be the reason for
        // the refusal in the next.
        kitchen.controller->CallOnResetGameMechanics();
        Frame(kDt);  // removed items are taken down
        station->acceptedFoodTypeDatas = {Kofte, Sucuk};
        DragAndDropItem* item = c.make();
        ASSERT_NE(item, nullptr);
        // The count is compared with the one before the attempt, not with zero, because the
        // occupied case begins at one.
        const int before = static_cast<int>(ItemsOn(station).size());
        EXPECT_FALSE(station->PlaceItemForCells(item));
        EXPECT_EQ(static_cast<int>(ItemsOn(station).size()), before);
    }
}

TEST_F(PreparedItemCellTest, ARefusedDropGoesBackAndTheStationStaysEmpty) {
    auto* raw = static_cast<BurnableItem*>(SpawnOn(Kofte, counter));
    // Burning the item is what makes the station refuse it: a raw Kofte would be taken.
    raw->SetItemAsBurned();
    DragItemOnto(raw, station);
    EXPECT_EQ(raw->RootTransform()->parent(), counter->RootTransform());
    EXPECT_TRUE(ItemsOn(station).empty());
    EXPECT_EQ(station->waitingTimeLeft, -1.0f);
}

// Each row sets the rule, fills a plate of two places with 0, 1 or 2 toppings and tries the drop.
// OldSystem wants both places filled when RequireFullIngredient is set and at least one otherwise.
// RequireNone does not mean "no rule": it takes an empty plate and refuses one with a topping.
// RequireAllLocations refuses one topping of two.
TEST_F(PreparedItemCellTest, ThePlateRequirementDecidesTheDrop) {
    struct Case {
        Requirement requirement;
        // Copied into RequireFullIngredient. In this table it is varied for OldSystem alone and
        // stays false for the other rules.
        bool full;
        int toppings;
        bool accepted;
    };
    const std::vector<Case> cases{
        {Requirement::OldSystem, true, 0, false},  {Requirement::OldSystem, true, 1, false},
        {Requirement::OldSystem, true, 2, true},   {Requirement::OldSystem, false, 0, false},
        {Requirement::OldSystem, false, 1, true},  {Requirement::RequireNone, false, 0, true},
        {Requirement::RequireNone, false, 1, false}, {Requirement::RequireAtLeastOneLocation, false, 0, false},
        {Requirement::RequireAtLeastOneLocation, false, 1, true}, {Requirement::RequireAllLocations, false, 1, false},
        {Requirement::RequireAllLocations, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "requirement " << int(c.requirement) << " full " << c.full
                                          << " toppings " << c.toppings);
        kitchen.controller->CallOnResetGameMechanics();
        Frame(kDt);  // removed items are taken down
        station->requirementForPreparations = c.requirement;
        station->RequireFullIngredient = c.full;
        // Two places are needed to tell a partly filled plate from a full one.
        PreparedItem* plated = MakePlatedItem(2);
        for (int i = 0; i < c.toppings; ++i) ASSERT_TRUE(PlateOf(plated)->PlaceTheItem(SpawnItem(Domates), true));
        // The toppings went on through the plate directly, and the static drop flag is cleared so
        // that the station judges the plated item on its own.
        DragAndDropItem::isDropped = false;
        EXPECT_EQ(station->PlaceItemForCells(plated), c.accepted);
    }
}

TEST_F(PreparedItemCellTest, AnItemWithoutAPlatePassesEveryRequirement) {
    for (Requirement requirement : {Requirement::OldSystem, Requirement::RequireNone, Requirement::RequireAtLeastOneLocation,
                                    Requirement::RequireAllLocations}) {
        kitchen.controller->CallOnResetGameMechanics();
        Frame(kDt);
        station->requirementForPreparations = requirement;
        // The strictest setting is used, so a pass shows that the plate rule is skipped for items
        // without a plate.
        station->RequireFullIngredient = true;
        EXPECT_TRUE(station->PlaceItemForCells(SpawnItem(Kofte))) << int(requirement);
    }
}

TEST_F(PreparedItemCellTest, ACookingPlateIsNeverTouchable) {
    station->requirementForPreparations = Requirement::RequireAtLeastOneLocation;
    // One of the two places stays free, so the plate can still be hit before it goes on the
    // station and the later change is due to the cooking.
    PreparedItem* plated = MakePlatedItem(2);
    ASSERT_TRUE(PlateOf(plated)->PlaceTheItem(SpawnItem(Domates), true));
    PlateCell* plate = PlateOf(plated);
    ASSERT_TRUE(HitTestable(plate));
    ASSERT_TRUE(station->PlaceItemForCells(plated));

    EXPECT_FALSE(HitTestable(plate));
    EXPECT_TRUE(plate->raycastLock);
    // This switch and the drag event below both act on what can be touched. The plate's
    // raycastLock has to win over both until the countdown ends.
    ITutorialManager::ChangeRaycastAll(NoMatchFoodType, SlotType::Customer, false);
    DragAndDropItem::OnItemDragStartOrEndEvent.Invoke(true);
    EXPECT_FALSE(HitTestable(plate)) << "no switch reaches a cooking plate";

    // The end of the 3 s countdown takes the lock away again, and both the plate and its item can
    // be touched.
    EXPECT_EQ(Ticks(plated), 31);
    EXPECT_FALSE(plate->raycastLock);
    EXPECT_TRUE(HitTestable(plate));
    EXPECT_TRUE(HitTestable(plated));
}

TEST_F(PreparedItemCellTest, ATakenItemEmptiesTheStation) {
    BurnableItem* kofte = PlaceKofte();
    // The item can be dragged only once it is prepared, since it cannot be hit while it cooks. The
    // number of frames does not matter here.
    Ticks(kofte);
    DragItemOnto(kofte, counter);
    EXPECT_EQ(kofte->RootTransform()->parent(), counter->RootTransform());
    EXPECT_TRUE(ItemsOn(station).empty());
    EXPECT_EQ(station->waitingTimeLeft, -1.0f);
    EXPECT_TRUE(HitTestable(station));
    EXPECT_EQ(station->cellAnimState, PreparedItemCell::CellAnimState::StartDeactive);
}

TEST_F(PreparedItemCellTest, APreparedItemThatComesBackStartsNothing) {
    BurnableItem* kofte = PlaceKofte();
    Ticks(kofte);
    // This holder takes Ayran only, so a Kofte dropped on it is sent back to the station it came
    // from.
    auto* holder = AddStation<ItemHolderCell>("Raf", {0.0f, 300.0f}, [](ItemHolderCell& h) {
        h.cellType = DragAndDropCell::CellType::DragAndDrop;
        h.acceptedFoodTypeDatas = {Ayran};
    });
    Frame(kDt);
    DragItemOnto(kofte, holder);  // refused
    EXPECT_EQ(kofte->RootTransform()->parent(), station->RootTransform());
    // Going back places the item on the station a second time, and a prepared item must not begin
    // another countdown or be locked again.
    EXPECT_EQ(prepares, 1);
    EXPECT_FALSE(kofte->prepareLock);
    EXPECT_TRUE(HitTestable(kofte));
}

TEST_F(PreparedItemCellTest, ALevelResetEmptiesTheStationAndAnnouncesIt) {
    BurnableItem* kofte = PlaceKofte();
    Frames(10, 0.1f);
    kitchen.controller->CallOnResetGameMechanics();
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(station->waitingTimeLeft, -1.0f);
    EXPECT_TRUE(ItemsOn(station).empty()) << "the item went back to its pool";
    // 40 frames exceed both the 21 waits that were left and a fresh countdown of 31, so one that
    // survived the reset would have finished by now.
    Frames(40, 0.1f);
    // The pointer can still be read because the reset puts the item back in its pool instead of
    // destroying it.
    EXPECT_FALSE(kofte->isPrepared);
    EXPECT_EQ(ends, 0);
}

TEST_F(PreparedItemCellTest, AStationWithoutAPreparationTimePreparesAtOnce) {
    // With no time to count there is no wait to end the preparation, so the item has to be
    // finished within the placing itself. No frame is run before the checks.
    station->preparationTime = 0;
    BurnableItem* kofte = PlaceKofte();
    EXPECT_TRUE(kofte->isPrepared) << "its item is not left locked for good";
    EXPECT_TRUE(HitTestable(kofte));
    EXPECT_TRUE(Logs().Contains("PreparedItemCell: OcakCell has no preparation time"));
}

// Sound rule: a plain station posts "Food_Ready" when its data says so, a burnable station
// unless its data says so, every time it is enabled.
TEST_F(PreparedItemCellTest, FoodReadyFollowsTheStationKindAndItsData) {
    AddSoundManager();
    struct Case {
        bool burnable;
        bool flag;
        bool posts;
    };
    // The expected result is true where burnable and flag differ: the same flag switches the sound
    // on for a plain station and off for a burnable one.
    for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "burnable " << c.burnable << " flag " << c.flag);
        kitchen.controller->CallOnResetGameMechanics();
        // The station from SetUp has the same position as the cooker made below, so it is switched
        // off to leave the place to that one.
        station->gameObject().SetActive(false);
        PreparedItemCell* cooker =
            c.burnable ? static_cast<PreparedItemCell*>(AddCooker<BurnableItemCell>(1, [&c](BurnableItemCell& b) {
                b.oppositeOfOrdinaryFoodReadySound = c.flag;
            }))
                       : AddCooker<PreparedItemCell>(1, [&c](PreparedItemCell& p) { p.oppositeOfOrdinaryFoodReadySound = c.flag; });
        // The second round shows that enabling does not flip the choice: a decision inverted on
        // each enabling would pass once and fail the next time.
        for (int enabling = 0; enabling < 2; ++enabling) {
            cooker->gameObject().SetActive(false);
            cooker->gameObject().SetActive(true);
            // The list is emptied so that the count below covers this one countdown and nothing
            // from the round before.
            Sound().Clear();
            auto* item = static_cast<PreparedItem*>(SpawnOn(Kofte, cooker));
            Ticks(item);
            const auto posted = Sound().PostedEvents();
            EXPECT_EQ(std::count(posted.begin(), posted.end(), "Food_Ready"), c.posts ? 1 : 0) << "enabling " << enabling;
            kitchen.controller->CallOnResetGameMechanics();
        }
        // The next case puts its cooker in the same place, so this one has to be out of the way.
        cooker->RootTransform()->SetActive(false);
    }
}

TEST_F(PreparedItemCellTest, ADelayedStationWaitsUntilThePlateIsComplete) {
    station->gameObject().SetActive(false);
    Group oven = AddGroup<BurnableItemCell>("Firin", SlotType::Cooker_0, 2, [](BurnableItemCell& b) {
        b.cellType = DragAndDropCell::CellType::DragAndDrop;
        b.acceptedFoodTypeDatas = {Sucuk};
        // RequireNone lets the station take the plate while it is still empty, which is how the
        // wait for its toppings can begin.
        b.requirementForPreparations = Requirement::RequireNone;
        b.gameObject().AddComponent<DelayedPreparationCell>();
    });
    Frame(kDt);
    auto* cooker = static_cast<BurnableItemCell*>(oven.cells.back());
    cooker->preparationTime = 2;
    PreparedItem* plated = MakePlatedItem(2, Kofte);
    ASSERT_TRUE(cooker->PlaceItemForCells(plated));
    // Thirty frames are more than the 20 waits of this 2 s countdown, so a countdown started by
    // the placing would have ended already.
    Frames(30, 0.1f);
    EXPECT_FALSE(plated->isPrepared) << "waiting for the plate";
    EXPECT_TRUE(HitTestable(PlateOf(plated))) << "its plate is open for toppings";

    auto* first = static_cast<PreparedItem*>(SpawnItem(Kofte));
    auto* second = static_cast<PreparedItem*>(SpawnItem(Kofte));
    ASSERT_TRUE(PlateOf(plated)->PlaceTheItem(first, true));
    Frames(5, 0.1f);
    // One of two places is filled, so the plate is not complete and no countdown has begun.
    EXPECT_EQ(cooker->waitingTimeLeft, -1.0f);
    ASSERT_TRUE(PlateOf(plated)->PlaceTheItem(second, true));
    // The 20 waits are counted from the second topping. The time spent waiting for it does not
    // shorten the countdown.
    EXPECT_EQ(Ticks(plated), 20);
    EXPECT_TRUE(first->isPrepared) << "toppings placed while waiting are cooked too";
    EXPECT_TRUE(second->isPrepared);
}

TEST_F(PreparedItemCellTest, ADelayedStationGivenACompletePlateStartsAtOnce) {
    station->gameObject().SetActive(false);
    Group oven = AddGroup<BurnableItemCell>("Firin", SlotType::Cooker_0, 2, [](BurnableItemCell& b) {
        b.cellType = DragAndDropCell::CellType::DragAndDrop;
        b.acceptedFoodTypeDatas = {Sucuk};
        // The plate arrives with its single place already filled. The station must notice this on
        // arrival, because no later topping will come to start the countdown.
        b.requirementForPreparations = Requirement::RequireAllLocations;
        b.gameObject().AddComponent<DelayedPreparationCell>();
    });
    Frame(kDt);
    auto* cooker = static_cast<BurnableItemCell*>(oven.cells.back());
    cooker->preparationTime = 1;
    PreparedItem* plated = MakePlatedItem(1);
    ASSERT_TRUE(PlateOf(plated)->PlaceTheItem(SpawnItem(Domates), true));
    ASSERT_TRUE(cooker->PlaceItemForCells(plated));
    EXPECT_EQ(Ticks(plated), 10) << "its completion has come already";
}
