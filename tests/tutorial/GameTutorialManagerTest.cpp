// The tutorial manager in the shipped Map 1 kitchen: which list a level runs, the buttons below
// it, tutorial mode and the back key, a restart, the one-off garbage lesson, and a list whose
// step nothing in the scene can complete.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyCode.h"
#include "kitchen/BurnableItem.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/IScreenStack.h"
#include "kitchen/OneTapCell.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "support/UiTestDriver.h"
#include "tutorial/DisposeState.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/OneTapCellState.h"
#include "tutorial/TapContinueState.h"
#include "tutorial/TapToContinue.h"
#include "tutorial/Tutor.h"
#include "tutorial/TutorialStateList.h"
#include "tutorial/fixtures/TutorialSceneFixture.h"

namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// Reads the lesson back as a list key and a step index, and plays it through pointer taps. The
// tests change the manager's state directly only where playing up to that point would add nothing.
class GameTutorialManagerTest : public TutorialSceneFixture {
protected:
    void TearDown() override {
        // The tester switch lives in static members that outlive a test. Left set by the
        // starred-level test, it could make a later test's starred level run its list.
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
        TutorialSceneFixture::TearDown();
    }

    // Looks the current step up in the step table to find the key of its list. With no current
    // step the key stays "none", the value the untaught cases expect.
    std::string CurrentList() const {
        std::string key = "none";
        int index = 0;
        if (const TutorialState* step = Manager()->GetCurrentState()) TutorialStateList::Locate(step, key, index);
        return key;
    }
    // The index counts from 1, so the 0 returned when no step is current cannot be taken for a
    // first step.
    int CurrentIndex() const {
        std::string key;
        int index = 0;
        if (const TutorialState* step = Manager()->GetCurrentState()) TutorialStateList::Locate(step, key, index);
        return index;
    }
    // Taps the tap-to-continue area where a player would.
    void TapToContinue() {
        Tutor* tutor = Presenter();
        // A failed ASSERT leaves only this helper, not the test that called it, so the lines after
        // the call still run.
        ASSERT_TRUE(tutor->IsTapToContinueActive());
        ASSERT_TRUE(ui.TapObject(&tutor->tapToContinueObj->gameObject()));
    }
    // Callers compare the buttons' states by position, so two calls in one test must give the same
    // buttons in the same order.
    std::vector<engine::Button*> Buttons() const {
        return Manager()->GetComponentsInChildren<engine::Button>(true);
    }
    // The item of a food a station makes, burned on its fryer with tutorial mode off.
    GameObject* BurnedHamsi() {
        GameObject* hamsi = Make("Counter/HamsiCorner/HamsiStation/HamsiDeck/Cell");
        EXPECT_NE(hamsi, nullptr);
        auto* item = hamsi ? dynamic_cast<BurnableItem*>(DragAndDropItem::GetMainItem(hamsi)) : nullptr;
        // ASSERT macros cannot be used in a function that returns a value, so the checks here are
        // EXPECTs and each later step guards against null itself.
        EXPECT_NE(item, nullptr);
        // Waits at most 3600 frames, one minute of game time at 60 frames a second, and stops at
        // the frame in which the item burns.
        for (int i = 0; i < 60 * 60 && item && !item->isBurned; ++i) Frame(kFrame);
        EXPECT_TRUE(item && item->isBurned);
        return hamsi;
    }

    engine::UiTestDriver ui{[this] { Frame(kFrame); }};
};

struct ListCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    std::string name;
    int levelID;  // 0-based
    // The key counts levels from 1 while levelID counts from 0, so levelID 3 goes with "01_04".
    // "none" stands for a level without a list.
    std::string list;
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter sits in a class of its own so that the plain TEST_F tests can keep using the base
// fixture.
class GameTutorialManagerListTest : public GameTutorialManagerTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(GameTutorialManagerListTest, AnUnstarredLevelRunsTheListOfItsMapAndOneBasedLevel) {
    LoadKitchen(0);
    StartLevel(GetParam().levelID);
    EXPECT_EQ(CurrentList(), GetParam().list);
    // One flag drives the checks of manager, controller and presenter, which must agree: all on
    // for "01_04", all off for "none".
    const bool taught = GetParam().list != "none";
    EXPECT_EQ(Manager()->isTutorialActive, taught);
    EXPECT_EQ(controller->IsTutorialActive(), taught);
    EXPECT_EQ(Presenter()->gameObject().activeInHierarchy() && Presenter()->IsTutorPersonActive(), taught);
    if (taught) {
        EXPECT_EQ(CurrentIndex(), 1) << "from its first step";
    }
}

// The untaught cases are a level between two taught ones (level 3, between 01_01 and 01_04) and
// level 40.
INSTANTIATE_TEST_SUITE_P(Levels, GameTutorialManagerListTest,
                         ::testing::Values(ListCase{"FirstLevel", 0, "01_01"}, ListCase{"FourthLevel", 3, "01_04"},
                                           ListCase{"EighteenthLevel", 17, "01_18"},
                                           ListCase{"UntaughtThirdLevel", 2, "none"},
                                           ListCase{"UntaughtLastLevel", 39, "none"}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(GameTutorialManagerTest, TheFirstStepShowsTheFigureAndTheAreaAndNothingElse) {
    LoadKitchen(0);
    StartLevel(0);
    EXPECT_EQ(Said(), "Let's prepare pide!");
    EXPECT_TRUE(Presenter()->IsTapToContinueActive());
    EXPECT_FALSE(PointerShown());
    TapToContinue();
    EXPECT_EQ(CurrentIndex(), 2) << "the tap ended the first step";
    EXPECT_EQ(Said(), "Tap to get the plate!");
    EXPECT_FALSE(Presenter()->IsTapToContinueActive());
    EXPECT_TRUE(PointerShown());
}

// While the area is shown nothing under it answers: a tap on the plate stack reaches the area.
TEST_F(GameTutorialManagerTest, TheTapToContinueAreaKeepsTheKitchenFromAnsweringEarly) {
    LoadKitchen(0);
    StartLevel(0);
    ASSERT_EQ(CurrentIndex(), 1);
    // A place's Cell is itself a child of its parent, so one is taken off and only what lies
    // beside the Cell is counted. A plate made by the tap would raise the second count.
    int plates = 0;
    for (GameObject* holder : {Station("Counter/Tezgah/TezgahPlace_0/Machine/Cell"),
                               Station("Counter/Tezgah/TezgahPlace_1/Machine/Cell")})
        plates += holder->parent()->childCount() - 1;
    ASSERT_TRUE(ui.TapObject(Station("Counter/PlateStack/Cell")));
    // Twelve frames, 0.2 seconds, give a plate time to appear if the tap did reach the stack.
    // Counting at once could miss it.
    Frames(12, kFrame);
    int after = 0;
    for (GameObject* holder : {Station("Counter/Tezgah/TezgahPlace_0/Machine/Cell"),
                               Station("Counter/Tezgah/TezgahPlace_1/Machine/Cell")})
        after += holder->parent()->childCount() - 1;
    EXPECT_EQ(after, plates) << "no plate was made";
    EXPECT_EQ(CurrentIndex(), 2) << "the press went to the area";
}

TEST_F(GameTutorialManagerTest, AStarredLevelRunsNoListUnlessTheTesterSwitchAsksForIt) {
    LoadKitchen(1);
    StartLevel(0);
    EXPECT_FALSE(Manager()->isTutorialActive);
    EXPECT_EQ(CurrentList(), "none");

    // The list is chosen when a level starts, so the switch is set first and the same starred
    // level is then started again.
    GameObject::Create("Cheater")->AddComponent<Cheater>()->CheaterOptions.EnableTutorial = true;
    Frame(kFrame);
    StartLevel(0);
    EXPECT_TRUE(Manager()->isTutorialActive);
    EXPECT_EQ(CurrentList(), "01_01");
}

TEST_F(GameTutorialManagerTest, TheButtonsBelowAreDisabledAndExactlyThoseThatWereOnComeBack) {
    LoadKitchen(0);
    std::vector<engine::Button*> buttons = Buttons();
    ASSERT_GE(buttons.size(), 3u) << "the level's menus lie below the manager";
    // One button is off before the lesson. If the manager simply turned everything on at the end,
    // this one would differ from its entry in before and the test would fail.
    buttons[1]->SetInteractable(false);
    std::vector<bool> before;
    for (engine::Button* button : buttons) before.push_back(button->interactable());
    ASSERT_GE(std::count(before.begin(), before.end(), true), 2);
    StartLevel(0);
    for (engine::Button* button : buttons) EXPECT_FALSE(button->interactable()) << button->name();

    // The last step of the list, ended by its tap, ends the lesson.
    TutorialState* last = Manager()->GetCurrentState()->GetLast();
    // Jumps to the end of the list without playing it. Setting currentState does not start the
    // step, so StartState is called by hand; it brings up the area that TapToContinue needs.
    Manager()->currentState = last;
    last->StartState(nullptr, nullptr);
    TapToContinue();
    EXPECT_FALSE(Manager()->isTutorialActive);
    EXPECT_FALSE(controller->IsTutorialActive());
    EXPECT_EQ(Manager()->GetCurrentState(), nullptr);
    EXPECT_FALSE(Presenter()->gameObject().activeSelf());
    EXPECT_FALSE(Manager()->buttonsThatNeedsChange) << "the next lesson captures them anew";
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->interactable(), before[i]) << buttons[i]->name();
    EXPECT_TRUE(Touchable(Station("Counter/PlateStack/Cell"))) << "the reset broadcast gave the kitchen back";
}

TEST_F(GameTutorialManagerTest, TheBackKeyIsIgnoredWhileTheListRuns) {
    LoadKitchen(0);
    controller->menuSystem->ShowScreen("GameMenu", 0.0f);
    Frames(3, kFrame);
    StartLevel(0);
    ui.PressKey(engine::KeyCode::Escape);
    Frames(3, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no pause";
    EXPECT_TRUE(Manager()->isTutorialActive);

    // The same key is pressed again with the lesson over. That this press pauses the level shows
    // that the running list held back the first one, not a key that reached nothing.
    Manager()->EndTheTutorial(false);
    ui.PressKey(engine::KeyCode::Escape);
    Frames(3, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the back key pauses the level again";
}

// The manager follows no level event: a restart of a level without a star takes its list from
// the first step again.
TEST_F(GameTutorialManagerTest, ARestartedLevelRunsItsListAgainFromTheFirstStep) {
    LoadKitchen(0);
    StartLevel(0);
    TapToContinue();
    // The list must have moved on before the restart, or finding step 1 afterwards would prove
    // nothing.
    ASSERT_EQ(CurrentIndex(), 2);
    controller->RestartTheLevel();
    Frames(3, kFrame);
    EXPECT_TRUE(Manager()->isTutorialActive);
    EXPECT_EQ(CurrentList(), "01_01");
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(Said(), "Let's prepare pide!");
}

TEST_F(GameTutorialManagerTest, TheFirstBurnTeachesTheBinOnceForEver) {
    LoadKitchen(4);  // hamsi fries from level 4
    StartLevel(4);   // level 5: no list
    ASSERT_FALSE(SaveManager::GetIsGarbageTutorialCompleted());
    // No event is sent by hand here, unlike in the two tests below: the burn on the fryer has to
    // start the lesson by itself.
    GameObject* hamsi = BurnedHamsi();
    EXPECT_TRUE(Manager()->isTutorialActive);
    EXPECT_EQ(CurrentList(), "GARBAGE");
    EXPECT_TRUE(SaveManager::GetIsGarbageTutorialCompleted()) << "stored at once";
    auto* dispose = dynamic_cast<DisposeState*>(Manager()->GetCurrentState());
    ASSERT_NE(dispose, nullptr);
    EXPECT_EQ(dispose->sourceFoodType, FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_1));
    EXPECT_EQ(Presenter()->strokeSource, hamsi->transform().position());
    // The hand points at the parent of Bin, the same object the tests below pass as the drop
    // target.
    EXPECT_EQ(Presenter()->strokeDestination, Station("Counter/Garbage/Bin")->parent()->transform().position());
    EXPECT_EQ(Said(), "Drag the hamsi tava to the bin!");  // the bin is named by its slot type

    KitchenBot bot = Bot();
    // Gives the bot up to 60 turns and stops as soon as the lesson ends. A lesson that never ends
    // fails the next check instead of hanging the test.
    for (int i = 0; i < 60 && Manager()->isTutorialActive; ++i) bot.Think();
    EXPECT_FALSE(Manager()->isTutorialActive) << "no list ran: the lesson ends with its one step";
    EXPECT_EQ(bot.GetStats().refusedDrags, 0);
    EXPECT_EQ(Errors(), "");

    BurnedHamsi();
    EXPECT_FALSE(Manager()->isTutorialActive) << "a second burn teaches nothing";
}

// A burn while a list runs: after the disposal the list goes on at the nearest earlier tap step.
TEST_F(GameTutorialManagerTest, ABurnDuringAListResumesItAtTheTapThatMadeTheFood) {
    LoadKitchen(0);
    StartLevel(0);
    TutorialState* first = Manager()->GetCurrentState();
    // Three links on from step 1 is step 4: the tap-to-continue step, the plate tap,
    // OneTap(Food/0), then this wait.
    TutorialState* wait = first->NextState->NextState->NextState;
    ASSERT_EQ(wait->Describe(), "Wait(Food/0)");
    Manager()->currentState = wait;
    GameObject* pide = Make("Counter/PideDeck/Cell");
    // Reports the burn by hand, so the pide need not really burn. The disposal step is put in
    // front of the list and remembers in NextState where to go on.
    Manager()->UpdateState(TutorialEvent::ItemBurned, pide, nullptr);
    ASSERT_EQ(CurrentList(), "GARBAGE");
    EXPECT_EQ(Manager()->GetCurrentState()->NextState, first->NextState->NextState) << "OneTap(Food/0)";

    // Dropping the food on the bin completes the disposal step, and its NextState, step 3 of
    // 01_01, becomes current and shows its text.
    Manager()->UpdateState(TutorialEvent::ItemDropped, pide, Station("Counter/Garbage/Bin")->parent());
    EXPECT_TRUE(Manager()->isTutorialActive);
    EXPECT_EQ(CurrentList(), "01_01");
    EXPECT_EQ(CurrentIndex(), 3);
    EXPECT_EQ(Said(), "Tap to get the pide!");
}

TEST_F(GameTutorialManagerTest, ABurnBeforeAnyTapStepEndsTheListAfterTheDisposal) {
    LoadKitchen(0);
    StartLevel(0);
    ASSERT_EQ(CurrentIndex(), 1);
    GameObject* pide = Make("Counter/PideDeck/Cell");
    Manager()->UpdateState(TutorialEvent::ItemBurned, pide, nullptr);
    ASSERT_EQ(CurrentList(), "GARBAGE");
    // Step 1 is no tap step and nothing comes before it, so there is no step to return to and the
    // drop ends the whole lesson.
    EXPECT_EQ(Manager()->GetCurrentState()->NextState, nullptr);
    Manager()->UpdateState(TutorialEvent::ItemDropped, pide, Station("Counter/Garbage/Bin")->parent());
    EXPECT_FALSE(Manager()->isTutorialActive);
    EXPECT_EQ(Manager()->GetCurrentState(), nullptr);
}

TEST_F(GameTutorialManagerTest, EventsWhileNoListRunsChangeNothing) {
    LoadKitchen(1);
    StartLevel(0);
    // ItemBurned is left out because it is the event that can start a lesson while no list runs.
    // The others carry null objects, as there is no step for them to complete.
    for (TutorialEvent event : {TutorialEvent::ContinueClick, TutorialEvent::TipTaken, TutorialEvent::NewCustomerEntered,
                                TutorialEvent::CellTapped, TutorialEvent::ItemDropped})
        Manager()->UpdateState(event, nullptr, nullptr);
    EXPECT_FALSE(Manager()->isTutorialActive);
    EXPECT_EQ(Manager()->GetCurrentState(), nullptr);
    EXPECT_FALSE(Presenter()->gameObject().activeSelf() && Presenter()->IsTutorPersonActive());
}

// Level 4 started on a fresh save: its hamsi station is still locked, so the list's tap on it
// can never be done. The lesson ends there with one error and the level plays on.
TEST_F(GameTutorialManagerTest, AStepNothingCanCompleteEndsTheLessonWithOneError) {
    LoadKitchen(0);
    std::vector<bool> before;
    // Taken before StartLevel, because starting a taught level turns these buttons off.
    for (engine::Button* button : Buttons()) before.push_back(button->interactable());
    StartLevel(3);
    ASSERT_EQ(CurrentList(), "01_04");
    TapToContinue();  // Continue(Food/1)
    ASSERT_EQ(CurrentIndex(), 2);
    // OneTap(Plate/0), done through the plate stack the hand shows.
    ASSERT_TRUE(ui.TapObject(Station("Counter/PlateStack/Cell")));
    Frames(12, kFrame);
    EXPECT_FALSE(Manager()->isTutorialActive);
    EXPECT_EQ(Manager()->GetCurrentState(), nullptr);
    // Compares the whole error text, so a second error or a repeat of this one fails too. The step
    // number counts from 1: the plate tap was step 2, so the list stops at step 3.
    EXPECT_EQ(Errors(),
              "GameTutorialManager: list 01_04 cannot go on: nothing in the scene can complete step 3, OneTap(Food/1); "
              "the tutorial ends\n");
    std::vector<bool> after;
    for (engine::Button* button : Buttons()) after.push_back(button->interactable());
    EXPECT_EQ(after, before) << "the buttons are back";
    EXPECT_TRUE(Touchable(Station("Counter/PideDeck/Cell"))) << "the level plays on";
}

}  // namespace
