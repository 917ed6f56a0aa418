// The level loop: customers to free seats on their time table, the level clock, the send-out
// and the end check, frame by frame.
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "data/CommonVariables.h"
#include "data/DataManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/TipCell.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "support/CaseName.h"
#include "support/game/RecordingAnalytics.h"

namespace {

// Runs the level loop in small fixed frames and reads its progress from the controller: how many
// customers were handed out, the clock, and the flags for no customer left, customers sent out and
// game finished. A test gives level 0 its own arrival times, starts it inside a frame, mostly
// makes the seated customers endlessly patient, then steps frames by count or until a condition
// holds. Patience is set after the start and keeps a seat from emptying by itself, so a free seat
// comes from a walk-out the test asks for or from the clock running out.
class LevelLoopTest : public KitchenFixture {
protected:
    // A seat counts as taken for as long as it is not available, which includes the time it waits
    // for its tip to be collected.
    int TakenSeats(const Kitchen& k) const {
        return static_cast<int>(std::count_if(k.seats.begin(), k.seats.end(), [](CustomerCell* s) { return !s->IsCellAvailable(); }));
    }
    // The first taken seat in the kitchen's order, or null when all are free.
    CustomerCell* ATakenSeat(const Kitchen& k) const {
        for (CustomerCell* seat : k.seats)
            if (!seat->IsCellAvailable()) return seat;
        return nullptr;
    }
    // Customers stay seated until a test sends them away.
    void EndlessPatience(const Kitchen& k) {
        for (CustomerCell* seat : k.seats) seat->customerWaitingTime = 100000;
    }
    // Walks one seated customer out who was served nothing, and waits until the seat is free
    // (or already taken by the next customer).
    void FreeASeat(const Kitchen& k) {
        CustomerCell* seat = ATakenSeat(k);
        ASSERT_NE(seat, nullptr);
        // The next customer may sit down in the very frame the seat is freed, and then the seat is
        // never seen free. A changed hand-out index shows that case, so the wait ends on either
        // sign.
        const int handedOut = k.controller->currentCustomerDataIndex;
        seat->WalkCustomerOutOfTheScene();
        ASSERT_TRUE(FramesUntil(
            [&] { return seat->IsCellAvailable() || k.controller->currentCustomerDataIndex != handedOut; }, 200, 0.25f));
    }
    // Describes level 0 only. Later levels keep their default customers, which the test that
    // starts level 1 relies on.
    MapContent Arrivals(std::vector<float> arrivals) {
        MapContent content;
        content.levels = {LevelDef{100, std::move(arrivals)}};
        return content;
    }
};

TEST_F(LevelLoopTest, FirstCustomerComesAtTheEndOfTheFrameAfterTheStart) {
    KitchenSpec spec;
    spec.seats = 3;
    Kitchen k = StartedKitchen(spec, Arrivals({0.0f, 30.0f}));
    StartLevelInFrame(k, 0);  // frame F
    EXPECT_EQ(TakenSeats(k), 0) << "end of frame F";

    // Starts at -1, so an action that never ran cannot pass for a count of zero taken seats.
    int takenDuringUpdate = -1;
    k.frameAction->action = [&] { takenDuringUpdate = TakenSeats(k); };
    Frame();  // frame F+1
    EXPECT_EQ(takenDuringUpdate, 0) << "not before the end of frame F+1";
    EXPECT_EQ(TakenSeats(k), 1);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 1);
}

// Steps of 0.25 s keep the clock exact: the step at the end of frame F+j sees 0.25 x (j - 1).
TEST_F(LevelLoopTest, CustomersComeByTheirTimesOnePerFrame) {
    KitchenSpec spec;
    spec.seats = 3;
    Kitchen k = StartedKitchen(spec, Arrivals({0.0f, 1.0f, 1.0f}));
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    std::vector<int> taken;
    // The arrival at 1.0 s is seen in frame 5, where the clock reads 0.25 x 4 = 1.0, so the count
    // goes to 2 there. The third customer is due at the same time but one step seats one customer,
    // so the count reaches 3 in frame 6. With three seats, room is never the limit.
    for (int j = 1; j <= 7; ++j) {
        Frame(0.25f);
        taken.push_back(TakenSeats(k));
    }
    EXPECT_EQ(taken, (std::vector<int>{1, 1, 1, 1, 2, 3, 3})) << "the same arrival time: one frame apart";
    EXPECT_TRUE(k.controller->noCustomerLeft);
}

TEST_F(LevelLoopTest, WithEverySeatTakenTheNextCustomerWaitsAndTheClockGoesOn) {
    Kitchen k = StartedKitchen(KitchenSpec(), Arrivals({0.0f, 0.0f, 0.0f, 20.0f}));
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    // Ten steps of 0.25 s make exactly 2.5, as quarters add up without rounding in a float. That
    // is why the clock can be compared for equality.
    Frames(10, 0.25f);
    EXPECT_EQ(TakenSeats(k), 2);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 2) << "the third waits";
    EXPECT_EQ(k.controller->gameTime, 2.5f) << "the clock does not wait";

    Frames(20, 0.25f);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 2) << "still waiting while every seat is taken";

    FreeASeat(k);
    // A limit of one frame is enough: FreeASeat returns either with the third customer already
    // handed out or with a free seat that the next step fills.
    ASSERT_TRUE(FramesUntil([&] { return k.controller->currentCustomerDataIndex == 3; }, 1, 0.25f))
        << "seated by the first step that finds a seat free";
    EXPECT_EQ(TakenSeats(k), 2);
}

TEST_F(LevelLoopTest, ClockRunOutSendsEveryoneOutAndNoMoreComeIn) {
    Kitchen k = StartedKitchen(KitchenSpec(), Arrivals({0.0f, 0.0f, 0.0f, 0.5f}));
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    const float clock = k.controller->totalMapTime;
    // The clock's length follows the last arrival: 0.5 + 40 = 40.5 s. A level without customers
    // gets the bare 40.
    EXPECT_EQ(clock, 40.5f);
    // 400 steps of 0.25 s are 100 s, well past the clock's 40.5 s, so the limit ends the wait only
    // when the send-out fails to come.
    ASSERT_TRUE(FramesUntil([&] { return k.controller->isCustomerSentOut; }, 400, 0.25f));
    EXPECT_EQ(k.controller->gameTime, clock) << "the clock stops at its length";
    EXPECT_TRUE(k.controller->noCustomerLeft);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 2) << "whoever had not come never comes";
    EXPECT_FALSE(k.controller->isGameFinished) << "the end check comes at a later step";

    ASSERT_TRUE(FramesUntil([&] { return k.controller->isGameFinished; }, 400, 0.25f));
    EXPECT_EQ(TakenSeats(k), 0);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 2);
}

TEST_F(LevelLoopTest, ClockRunOutCollectsAWaitingTip) {
    KitchenSpec spec;
    spec.seats = 1;
    Kitchen k = StartedKitchen(spec, Arrivals({0.0f, 30.0f}));
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    Frames(40, 0.25f);
    CustomerCell* seat = k.seats[0];
    TipCell* tip = seat->tipCell.Get();
    ASSERT_FALSE(seat->IsCellAvailable());
    // Set by hand because nothing was really served; with earnings on it, the walk-out leaves a
    // tip to collect.
    tip->inGameEarnings = 30;  // one item of 30 was served
    seat->WalkCustomerOutOfTheScene();
    ASSERT_TRUE(FramesUntil([&] { return tip->isActive; }, 10, 0.25f)) << "a tip waits";
    // Read while the tip still waits, to compare with what the controller receives later. The
    // total takes both parts, while inGameEarnings takes only the 30 for the item.
    const int waiting = tip->inGameEarnings + tip->tipEarnings;
    Frames(5, 0.25f);
    EXPECT_FALSE(seat->IsCellAvailable()) << "the seat waits for its tip";
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 1);

    ASSERT_TRUE(FramesUntil([&] { return k.controller->isCustomerSentOut; }, 400, 0.25f));
    EXPECT_FALSE(tip->isActive);
    EXPECT_EQ(k.controller->totalEarnings, waiting) << "taken without a tap";
    EXPECT_EQ(k.controller->inGameEarnings, 30);
    ASSERT_TRUE(FramesUntil([&] { return k.controller->isGameFinished; }, 10, 0.25f));
}

TEST_F(LevelLoopTest, LevelEndsAsSoonAsNoCustomerIsLeftAndEverySeatIsFree) {
    Kitchen k = StartedKitchen(KitchenSpec(), Arrivals({0.0f, 0.0f}));
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    Frames(3, 0.25f);
    ASSERT_TRUE(k.controller->noCustomerLeft);
    ASSERT_EQ(TakenSeats(k), 2);

    // The end needs two things together: no customer left to come and every seat free. The first
    // already holds here, so freeing one seat of two must not finish the level, and freeing the
    // other must.
    FreeASeat(k);
    Frames(3, 0.25f);
    EXPECT_FALSE(k.controller->isGameFinished) << "one seat is still taken";

    FreeASeat(k);
    ASSERT_TRUE(FramesUntil([&] { return k.controller->isGameFinished; }, 3, 0.25f));
    EXPECT_LT(k.controller->gameTime, k.controller->totalMapTime) << "without waiting for the rest of the clock";
    EXPECT_FALSE(k.controller->mainEnumInstance.IsRunning());
}

TEST_F(LevelLoopTest, PausedClockAndArrivalsStandStill) {
    Kitchen k = StartedKitchen(KitchenSpec(), Arrivals({0.0f, 1.0f}));
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    Frames(2, 0.25f);
    k.controller->PauseTheGame();
    Frame(0.25f);  // the frame of the pause had already counted
    const float clock = k.controller->gameTime;
    // Twenty frames are 5 s of stepping, far beyond the second arrival at 1.0 s. With the pause
    // ignored, that customer would be seated by now.
    Frames(20, 0.25f);
    EXPECT_EQ(k.controller->gameTime, clock);
    EXPECT_EQ(TakenSeats(k), 1);
    k.controller->ResumeTheGame();
    ASSERT_TRUE(FramesUntil([&] { return TakenSeats(k) == 2; }, 10, 0.25f));
}

TEST_F(LevelLoopTest, TutorialModeHoldsTheClockSeatsOneAtATimeAndNeverEnds) {
    // The second arrival lies at 50 s and the clock is held at 0, so that customer can only come
    // by the tutorial's own rule, not by the time table.
    Kitchen k = StartedKitchen(KitchenSpec(), Arrivals({0.0f, 50.0f}));
    k.tutorial->startsTutorialMode = true;  // the level starts its step list
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    Frames(4, 0.25f);
    EXPECT_EQ(k.controller->gameTime, 0.0f);
    EXPECT_EQ(TakenSeats(k), 1);

    FreeASeat(k);
    // Tutorial mode waits until all seats are free, even though this kitchen has a second one that
    // stood empty the whole time.
    ASSERT_TRUE(FramesUntil([&] { return k.controller->currentCustomerDataIndex == 2; }, 2, 0.25f))
        << "the second comes regardless of its time, once every seat is free";
    EXPECT_EQ(TakenSeats(k), 1);
    EXPECT_TRUE(k.controller->noCustomerLeft);

    FreeASeat(k);
    Frames(5, 0.25f);
    EXPECT_FALSE(k.controller->isGameFinished) << "no end while the tutorial runs";
    EXPECT_EQ(k.controller->gameTime, 0.0f);

    // Both conditions for the end are already met, so the running tutorial was the one thing
    // holding it back and the next steps finish the level.
    k.tutorial->isTutorialActive = false;
    ASSERT_TRUE(FramesUntil([&] { return k.controller->isGameFinished; }, 3, 0.25f));
}

TEST_F(LevelLoopTest, TutorialWaitsForAWaitingTipToBeTaken) {
    KitchenSpec spec;
    spec.seats = 1;
    // Both customers are due at once, so with a single seat the waiting tip is what keeps the
    // second one out.
    Kitchen k = StartedKitchen(spec, Arrivals({0.0f, 0.0f}));
    k.tutorial->startsTutorialMode = true;
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    Frames(2, 0.25f);
    CustomerCell* seat = k.seats[0];
    TipCell* tip = seat->tipCell.Get();
    tip->inGameEarnings = 20;
    seat->WalkCustomerOutOfTheScene();
    ASSERT_TRUE(FramesUntil([&] { return tip->isActive; }, 200, 0.25f));
    Frames(5, 0.25f);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 1);
    // The seat is not freed by the call itself, so the next customer gets up to 40 frames to
    // appear.
    tip->TakeTheTip();
    EXPECT_TRUE(FramesUntil([&] { return k.controller->currentCustomerDataIndex == 2; }, 40, 0.25f))
        << "the next customer once the seat is free and no tip waits";
}

TEST_F(LevelLoopTest, TheTesterSwitchMakesTheThirdCustomerTheLast) {
    KitchenSpec spec;
    spec.seats = 3;
    Kitchen k = StartedKitchen(spec, Arrivals({0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    engine::GameObject* panel = engine::GameObject::Create("Cheater");
    panel->AddComponent<Cheater>()->CheaterOptions.EnableLessCustomer = true;
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    // Five customers are due at 0 and there are three seats. The index stops at 3 with or without
    // the switch, so the flag noCustomerLeft is what tells the two apart.
    Frames(6, 0.25f);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 3);
    EXPECT_TRUE(k.controller->noCustomerLeft);

    panel->SetActive(false);  // a disabled panel counts as none
    // The switch is looked at afresh in the new run: again three are handed out, but now two more
    // are still expected.
    k.controller->RestartTheLevel();
    Frames(8, 0.25f);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 3) << "the seats are full";
    EXPECT_FALSE(k.controller->noCustomerLeft);
}

TEST_F(LevelLoopTest, HudShowsTheCustomersStillToComeAndTheClockBar) {
    KitchenSpec spec;
    spec.seats = 3;
    Kitchen k = StartedKitchen(spec, Arrivals({0.0f, 0.0f, 0.0f, 10.0f}));
    StartLevelInFrame(k, 0);
    EXPECT_EQ(k.hud->customerNumberText->text, "4");
    Frames(3, 0.25f);
    // The call refreshes the number. Four customers less the three handed out in three frames
    // leave 1.
    k.controller->ChangeCustomerCount();  // a seat shows its new order
    EXPECT_EQ(k.hud->customerNumberText->text, "1");
    // After three frames the clock reads 0.75 s of 50 s, which gives 49.25 / 50 = 0.985. The value
    // is worked out from the controller's own floats, so it can be compared exactly.
    const float expected = (k.controller->totalMapTime - k.controller->gameTime) / k.controller->totalMapTime;
    EXPECT_EQ(k.hud->remainingTimeBar->fillAmount(), expected);
}

TEST_F(LevelLoopTest, StartingDuringARunningLevelBeginsItAfresh) {
    Kitchen k = StartedKitchen(KitchenSpec(), Arrivals({0.0f, 0.0f}));
    StartLevelInFrame(k, 0);
    EndlessPatience(k);
    Frames(8, 0.25f);
    // Set to values other than zero, so the zeros after the second start show that it cleared
    // them.
    k.controller->totalEarnings = 40;
    k.controller->customersServed = 1;
    // A copy of the handle, taken before the second start puts the new loop in mainEnumInstance.
    // Only through the copy can the old loop still be asked whether it runs.
    const engine::Coroutine oldLoop = k.controller->mainEnumInstance;

    StartLevelInFrame(k, 1);
    EXPECT_FALSE(oldLoop.IsRunning());
    EXPECT_TRUE(k.controller->mainEnumInstance.IsRunning());
    EXPECT_EQ(k.controller->lastPlayedLevelID, 1);
    EXPECT_EQ(k.controller->totalEarnings, 0);
    EXPECT_EQ(k.controller->customersServed, 0);
    EXPECT_EQ(k.controller->currentCustomerDataIndex, 0);
    EXPECT_EQ(k.controller->gameTime, 0.0f);
    EXPECT_EQ(k.controller->totalCustomers, 3) << "level 2 has the default three customers";
}

// The stars saved for the level, whether the tester switch is on, and whether the tutorial is then
// expected to start.
struct TutorialStartCase {
    int savedStars;
    bool testerSwitch;
    bool starts;
};

std::ostream& operator<<(std::ostream& os, const TutorialStartCase& c) {
    return os << "stars " << c.savedStars << (c.testerSwitch ? ", switch on" : "");
}

class TutorialStartTest : public LevelLoopTest, public ::testing::WithParamInterface<TutorialStartCase> {};

TEST_P(TutorialStartTest, ALevelIsTaughtUntilItHasAStar) {
    const TutorialStartCase c = GetParam();
    Kitchen k = StartedKitchen();
    // The index is the same zero-based id that StartTheGame gets below, so the stars belong to the
    // level being started.
    k.controller->dataManager->levelUnlockInfo->LevelStars[3] = c.savedStars;
    if (c.testerSwitch)
        engine::GameObject::Create("Cheater")->AddComponent<Cheater>()->CheaterOptions.EnableTutorial = true;
    k.controller->StartTheGame(3);
    // The order counts: Init has to come before StartTutorial. A level that is not taught makes
    // neither call.
    EXPECT_EQ(k.tutorial->calls, c.starts ? (std::vector<std::string>{"Init", "StartTutorial"}) : std::vector<std::string>{});
}

// Stars of 0 or below (-1 here) mean the level is still taught, and 1 or more mean it is not. The
// last case has 2 stars and is taught all the same, because the switch overrides them.
INSTANTIATE_TEST_SUITE_P(StarsAndSwitch, TutorialStartTest,
                         ::testing::Values(TutorialStartCase{0, false, true}, TutorialStartCase{-1, false, true},
                                           TutorialStartCase{1, false, false}, TutorialStartCase{3, false, false},
                                           TutorialStartCase{2, true, true}),
                         CaseName());

TEST_F(LevelLoopTest, StartLogsTheLevelAndClearsTheFirstOpenFlag) {
    Kitchen k = StartedKitchen();
    engine::GameObject::Create("Common")->AddComponent<CommonVariables>()->IsFirstOpen = true;
    k.controller->dataManager->mapInfo->UpgradedItemCount = 4;
    k.controller->dataManager->mapInfo->UpgradedSlotCount = 2;
    // Created just before the start, so the one event it holds is the start's own.
    RecordingAnalytics analytics;
    k.controller->StartTheGame(6);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].eventName, "Level_Start");
    // Ids count from 0 and the logged name counts from 1 with two digits, so level 6 is logged as
    // Level07.
    EXPECT_EQ(analytics.events[0].itemName, "Map01_Level07");
    EXPECT_EQ(analytics.events[0].value, 1.0f);
    EXPECT_FALSE(CommonVariables::Instance->IsFirstOpen);
}

// A level whose customer list is empty would read before its first entry for its clock.
TEST_F(LevelLoopTest, ALevelWithoutCustomersIsLoggedAndEndsAtOnce) {
    Kitchen k = StartedKitchen(KitchenSpec(), Arrivals({}));
    StartLevelInFrame(k, 0);
    EXPECT_EQ(k.controller->totalMapTime, 40.0f);
    EXPECT_TRUE(Logs().Contains("GamePlayController: Customer Data is null in Level Info"));
    // Three frames are enough although the clock has 40 s to go: nobody is left to come and every
    // seat is free, so the ordinary end check already passes.
    ASSERT_TRUE(FramesUntil([&] { return k.controller->isGameFinished; }, 3, 0.25f));
    EXPECT_EQ(TakenSeats(k), 0);
}

TEST_F(LevelLoopTest, WithoutALevelNoCustomerIsHandedOut) {
    Kitchen k = StartedKitchen();
    // Called with no level started, so there is no customer list to take from. The call logs that
    // and returns without seating anyone.
    k.controller->CallNewCustomer();
    EXPECT_TRUE(Logs().Contains("GamePlayController: Customer Data is null in Level Info"));
    EXPECT_EQ(TakenSeats(k), 0);
}

TEST_F(LevelLoopTest, RegainingFocusDuringADragEndsTheDrag) {
    Kitchen k = StartedKitchen();
    // The cell sits under a root of its own because a dropped item goes back to the cell's parent,
    // not to the cell. The check on the item's parent at the end depends on this.
    engine::GameObject* stationRoot = engine::GameObject::Create("Board", k.kitchenObject);
    engine::GameObject* stationObject = engine::GameObject::Create("BoardCell", stationRoot);
    stationObject->AddComponent<engine::Image>();
    auto* station = stationObject->AddComponent<DragAndDropCell>();
    station->cellType = DragAndDropCell::CellType::DragAndDrop;
    // The pool for the item is made first, and the item is then spawned from the same id.
    k.controller->SpawnNewPool(Pide);
    engine::GameObject* itemRoot = k.controller->SpawnNewItem(Pide);
    Frame();
    DragAndDropItem* item = DragAndDropItem::GetMainItem(itemRoot);
    ASSERT_NE(item, nullptr);
    // The drag is set up through the two static fields instead of pointer events: the item being
    // dragged and the station it came from. The end of the drag must clear the first and uses the
    // second to find the way back.
    DragAndDropItem::draggedItem = item;  // picked up from the board, now under the finger
    DragAndDropItem::attachedCell = station;

    engine::Runtime::Get().SendApplicationFocus(false);
    EXPECT_EQ(DragAndDropItem::draggedItem.Get(), item) << "losing focus does nothing";
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_FALSE(DragAndDropItem::draggedItem);
    EXPECT_EQ(itemRoot->parent(), stationRoot) << "as if released over nothing: back on its station";
}

TEST_F(LevelLoopTest, SeatsAndTipsArePairedInHierarchyOrder) {
    KitchenSpec spec;
    spec.seats = 3;
    Kitchen k = StartedKitchen(spec);
    ASSERT_EQ(k.controller->customerCells.size(), 3u);
    // Seats and tips are matched by position: seat 0 with tip 0, and so on. Reordering either in
    // the hierarchy would change which tip belongs to which seat.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(k.seats[i]->tipCell.Get(), k.tips[i]);
    EXPECT_EQ(k.controller->customerPrefabs.size(), 4u) << "Customer_1 to Customer_4, up to the first missing one";
    EXPECT_EQ(k.controller->lastPlayedLevelID, -1);
    EXPECT_EQ(k.controller->customerCreationAreas.size(), 2u);
}

TEST_F(LevelLoopTest, TooFewTipsLeaveTheSeatsTheirOwn) {
    KitchenSpec spec;
    spec.seats = 3;
    spec.tips = 2;
    Kitchen k = StartedKitchen(spec);
    // With three seats and two tips none is paired, not even the first two seats. The seats of
    // this kitchen have no tip of their own, so each one stays at null.
    for (CustomerCell* seat : k.seats) EXPECT_EQ(seat->tipCell.Get(), nullptr);
}

}  // namespace
