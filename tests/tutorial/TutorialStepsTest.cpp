// The step kinds in the shipped Map 1 kitchen: how each begins (what its gating broadcast leaves
// enabled, where the hand points or strokes, what the figure says) and which reported events
// end it. The level runs without its own list; each step is started as the manager starts it.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/NoMatchFoodType.h"
#include "kitchen/PlateCell.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/PreparedItemCell.h"
#include "kitchen/RollablePlateCell.h"
#include "kitchen/SpriteChangableItem.h"
#include "kitchen/TapBoardCell.h"
#include "kitchen/Tip.h"
#include "kitchen/TipCell.h"
#include "tutorial/DisposeState.h"
#include "tutorial/DragItemState.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/OneTapCellState.h"
#include "tutorial/RollState.h"
#include "tutorial/SwipeState.h"
#include "tutorial/TapBoardState.h"
#include "tutorial/TapContinueState.h"
#include "tutorial/TipState.h"
#include "tutorial/Tutor.h"
#include "tutorial/WaitNewCustomer.h"
#include "tutorial/WaitPrepareState.h"
#include "tutorial/fixtures/TutorialSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Frame counts in the tests are in sixtieths of a second: 30 frames are half a second, 600 are
// ten.
constexpr float kFrame = 1.0f / 60.0f;

// Paths as Station() takes them. Those ending in Cell name the part that answers the pointer and
// shows where the hand should point; Root() gives its parent, which the events and the gating use
// as the station.
const char* const kPlateStack = "Counter/PlateStack/Cell";
const char* const kPideDeck = "Counter/PideDeck/Cell";
const char* const kCayDeck = "Counter/CayDeck/Cell";
const char* const kBin = "Counter/Garbage/Bin";
const char* const kOven = "Counter/PideFirini/PideFiriniPlace_2/Machine/Cell";

// What a step shows once it has begun.
struct Shown {
    // Check() asks this step whether it can be completed after the case's function has returned.
    // That is why the cases keep their steps in static variables: a plain local would be gone by
    // then.
    TutorialState* step = nullptr;
    // The order is part of the check, since steps may take the first entry as their target.
    // Because an empty list is skipped, a case that expects nothing to be gated has to check that
    // itself.
    std::vector<GameObject*> gated;        // exactly these, in answer order (empty: not checked)
    std::vector<GameObject*> touchable;    // still answer the pointer
    std::vector<GameObject*> untouchable;
    // An empty text also means that the figure must be hidden, unless countsTaps is set.
    std::string text;
    std::optional<Vector3> tapAt;          // the blinking hand stands there
    std::optional<std::pair<Vector3, Vector3>> stroke;  // the still hand strokes between these
    bool area = false;                     // the tap-to-continue area
    // False for a step that found nothing to act on, which no event of the player could end.
    bool completable = true;
    bool countsTaps = false;               // the text is the board's taps left, written later
};

Vector3 At(const GameObject* object) { return object->transform().position(); }

// Starts from a step that shows nothing: no text, no figure, no hand, no area, but able to be
// completed. A case sets only what differs from that.
Shown For(TutorialState& step) {
    Shown shown;
    shown.step = &step;
    return shown;
}

// Cases are tables of functions that receive the running fixture, so each can build its own items
// before it begins a step. They are written inside static members of this class, which gives them
// access to its protected helpers. The case types are public because the parameterized tests and
// the printers outside the class name them.
class TutorialStepsTest : public TutorialSceneFixture {
public:
    struct StartCase {
        std::string name;
        std::function<Shown(TutorialStepsTest&)> run;
    };
    static std::vector<StartCase> StartCases();
    struct EndCase {
        std::string name;
        // Sets the step up and reports one event to it: its answer.
        std::function<bool(TutorialStepsTest&)> run;
        bool ends = false;
    };
    static std::vector<EndCase> EndCases();

protected:
    // LoadKitchen counts stars by level while StartLevel takes an index from 0, so 3 means level
    // 4. The items that the cases drag, tap and wait for must be unlocked at this point.
    void SetUp() override {
        TutorialSceneFixture::SetUp();
        LoadKitchen(4);  // levels 1 to 4 have a star: hamsi and butter are in the kitchen
        StartLevel(3);   // level 4, played without its list
    }

    // A step is told about a station by its root object, not by the cell that the player touches.
    GameObject* Root(const std::string& path) { return Station(path)->parent(); }
    // A pide out of its deck, cooked on its oven.
    GameObject* CookedPide() {
        GameObject* pide = Make(kPideDeck);
        EXPECT_NE(pide, nullptr);
        const auto* item = pide ? dynamic_cast<PreparedItem*>(DragAndDropItem::GetMainItem(pide)) : nullptr;
        // Waits up to ten seconds of game time and stops as soon as the pide is done. A null item
        // ends the loop at once, and the check after it then reports the failure.
        for (int i = 0; i < 60 * 10 && item && !item->isPrepared; ++i) Frame(kFrame);
        EXPECT_TRUE(item && item->isPrepared);
        return pide;
    }
    static void Put(GameObject* part, GameObject* plate) {
        PlateCell* cell = plate->GetComponentInChildren<PlateCell>();
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->PlaceTheItem(DragAndDropItem::GetMainItem(part), true));
    }
    // The source has other children besides the butter, so the first child with a main item is
    // taken. A source without one fails the test and gives null.
    GameObject* Butter() {
        GameObject* source = Station("Counter/TereyagiCorner/Source/Cell")->parent();
        for (const auto& child : source->Children())
            if (DragAndDropItem::GetMainItem(child.get())) return child.get();
        ADD_FAILURE() << "no butter on its source";
        return nullptr;
    }
    // A board for chopping and a wrap to roll, which Map 1 has not: stations built beside the counter.
    TapBoardCell* AddBoard() {
        GameObject* root = GameObject::Create("Board", Station("Counter"));
        root->transform().localPosition = Vector3(300.0f, -300.0f, 0.0f);
        GameObject* cell = GameObject::Create("Cell", root);
        cell->AddComponent<engine::Image>();
        auto* board = cell->AddComponent<TapBoardCell>();
        // The slot type is what tap board steps and drags look for; without it the board would not
        // be found as a TapBoard_0 station.
        board->slotType = SlotType::TapBoard_0;
        return board;
    }
    // The plate item carries the food type that RollState looks for, while the rollable cell
    // beside it is where the stroke is centred. The part with the locations completes the station.
    GameObject* AddWrap() {
        GameObject* root = GameObject::Create("Wrap", Station("Counter"));
        root->transform().localPosition = Vector3(-300.0f, -300.0f, 0.0f);
        GameObject* plate = GameObject::Create("Item", root);
        plate->AddComponent<engine::Image>();
        plate->AddComponent<SpriteChangableItem>()->initialFoodTypeID = Wrap;
        GameObject::Create("Places", root)->AddComponent<LocationHolderManager>();
        GameObject* cell = GameObject::Create("Cell", root);
        cell->AddComponent<engine::Image>();
        cell->AddComponent<RollablePlateCell>()->slotType = SlotType::Plate;
        return root;
    }
    // Checks a begun step against its Shown, from gating to the hand. The hand has three outcomes:
    // tapAt is looked at first, then stroke, and with neither set the hand must be hidden, so a
    // case that forgets its hand fails.
    void Check(const Shown& shown) {
        if (!shown.gated.empty()) {
            std::vector<GameObject*> gated;
            for (const auto& entry : Manager()->tutorializedObjects) gated.push_back(entry.Get());
            EXPECT_EQ(gated, shown.gated) << "gated: " << ::testing::PrintToString(GatedNames());
        }
        for (GameObject* object : shown.touchable) EXPECT_TRUE(Touchable(object)) << object->name << " answers";
        for (GameObject* object : shown.untouchable) EXPECT_FALSE(Touchable(object)) << object->name << " is off";
        EXPECT_EQ(Said(), shown.text);
        EXPECT_EQ(Presenter()->IsTutorPersonActive(), !shown.text.empty() || shown.countsTaps);
        EXPECT_EQ(Presenter()->IsTapToContinueActive(), shown.area);
        ASSERT_NE(shown.step, nullptr);
        EXPECT_EQ(shown.step->CanBeCompleted(), shown.completable);
        if (shown.tapAt) {
            EXPECT_TRUE(PointerShown());
            EXPECT_FALSE(Presenter()->dragRoutine) << "a tap target gets a blinking hand, no stroke";
            EXPECT_EQ(PointerAt(), *shown.tapAt);
        } else if (shown.stroke) {
            // The stroke is checked by its two end points and by its running routine, not by where
            // the hand is, since the hand moves on with every frame.
            EXPECT_TRUE(PointerShown());
            EXPECT_TRUE(Presenter()->dragRoutine);
            EXPECT_EQ(Presenter()->strokeSource, shown.stroke->first);
            EXPECT_EQ(Presenter()->strokeDestination, shown.stroke->second);
        } else {
            EXPECT_FALSE(PointerShown());
        }
    }

    static const FoodTypeData Wrap;
};

// A second plate type, unlike the Tabak that the plate stack makes, so a roll step can't mistake
// an ordinary plate for its target.
const FoodTypeData TutorialStepsTest::Wrap = FoodTypeData::Create(FoodType_Part1::Plate, FoodType_Part2::_1);

// Each case prepares the kitchen, begins its step and returns what should be seen. Positions are
// read from the objects themselves, so moving a station in the scene doesn't break a case.
std::vector<TutorialStepsTest::StartCase> TutorialStepsTest::StartCases() {
    return {
        {"TapForAPlateGatesThePlateStackAndTapsOnIt",
         [](TutorialStepsTest& t) {
             static OneTapCellState step(Tabak);
             t.Begin(step);
             Shown shown = For(step);
             shown.gated = {t.Station(kPlateStack)};
             shown.touchable = {t.Station(kPlateStack)};
             // Checking stations that are off matters as much as the one that is on: a broadcast
             // that enabled everything would still pass the line above.
             shown.untouchable = {t.Station(kPideDeck), t.Station(kCayDeck), t.Station(kBin)};
             shown.text = "Tap to get the plate!";
             shown.tapAt = At(t.Station(kPlateStack));
             return shown;
         }},
        {"TapForADrinkSaysFill",
         [](TutorialStepsTest& t) {
             static OneTapCellState step(Cay);
             t.Begin(step);
             Shown shown = For(step);
             shown.gated = {t.Station(kCayDeck)};
             shown.untouchable = {t.Station(kPlateStack)};
             shown.text = "Tap to pour the tea!";
             shown.tapAt = At(t.Station(kCayDeck));
             return shown;
         }},
        {"TapWithoutAStationOfTheFoodShowsNothing",
         [](TutorialStepsTest& t) {
             static OneTapCellState step(Tereyagi);
             t.Begin(step);
             Shown shown = For(step);
             // The butter has no station to tap, yet the rest of the kitchen is still switched
             // off. With no target there is no hand and no text, and the step reports that it
             // can't be completed.
             shown.untouchable = {t.Station(kPlateStack), t.Station(kPideDeck)};
             shown.completable = false;
             return shown;
         }},
        {"DragToAPlateStrokesFromTheItemToThePlate",
         [](TutorialStepsTest& t) {
             GameObject* plate = t.Make(kPlateStack);
             GameObject* pide = t.CookedPide();
             static DragItemState step(Pide, SlotType::Plate);
             // The second and third arguments are the item and the station of the drop before this
             // step. Here the pide was last seen at its oven.
             t.Begin(step, pide, t.Root(kOven));
             Shown shown = For(step);
             shown.touchable = {pide};
             shown.untouchable = {t.Station(kPlateStack), t.Station(kBin), t.Butter()};
             shown.text = "Drag the pide to the plate!";
             shown.stroke = {At(pide), At(plate)};
             // The pide and the plate are looked up one by one instead of as an exact list, so
             // other objects of the same food or slot may be gated beside them.
             EXPECT_TRUE(t.IsGated(pide) && t.IsGated(plate));
             return shown;
         }},
        {"DragAfterADropPointsFromTheItemJustMoved",
         [](TutorialStepsTest& t) {
             GameObject* first = t.Make(kPlateStack);
             GameObject* second = t.Make(kPlateStack);
             static DragItemState step(Tabak, SlotType::PlateSlot);
             // Two equal plates are on the counter, and the first would do as well. The earlier
             // drop names the second, so the stroke has to start there.
             t.Begin(step, second, nullptr);
             Shown shown = For(step);
             EXPECT_EQ(t.Manager()->tutorializedObjects.front().Get()->name, "Machine") << "the holders answer first";
             EXPECT_TRUE(t.IsGated(first) && t.IsGated(second));
             shown.text = "Drag the plate to the counter!";  // the holder is named by its slot
             shown.stroke = {At(second), At(t.Manager()->tutorializedObjects.front().Get())};
             return shown;
         }},
        {"DragOntoTheSamePlateAgainPointsAtThatPlate",
         [](TutorialStepsTest& t) {
             // This plate is not used again but has to exist: it is the plate that would be
             // pointed at if the station of the last drop were ignored.
             t.Make(kPlateStack);
             GameObject* second = t.Make(kPlateStack);
             static DragItemState step(Tereyagi, SlotType::Plate);
             t.Begin(step, nullptr, second);
             Shown shown = For(step);
             shown.text = "Drag the butter to the plate!";
             shown.stroke = {At(t.Butter()), At(second)};
             return shown;
         }},
        {"DragOntoAnIngredientStationPointsAtThePlateNotAtASource",
         [](TutorialStepsTest& t) {
             // The butter's source shares the slot type and answers first, but takes no drops.
             GameObject* plate = t.Make(kPlateStack);
             // The plate is given the slot type of the butter's source, so a search by slot alone
             // finds two stations and the step has to choose the one that accepts a drop.
             plate->GetComponentInChildren<PlateCell>()->slotType = SlotType::IngredientSlot;
             static DragItemState step(Tereyagi, SlotType::IngredientSlot);
             t.Begin(step);
             Shown shown = For(step);
             EXPECT_TRUE(t.IsGated(plate));
             shown.text = "Drag the butter to the plate!";
             shown.stroke = {At(t.Butter()), At(plate)};
             return shown;
         }},
        {"DragWithNothingToDragLogsAndShowsNothing",
         [](TutorialStepsTest& t) {
             t.Make(kPlateStack);
             // The plate is a valid destination and only the hamsi is missing, which is why the
             // message says False for the source and True for the destination.
             static DragItemState step(Hamsi, SlotType::Plate);
             t.Begin(step);
             Shown shown = For(step);
             shown.completable = false;
             EXPECT_NE(t.Errors().find("DragItemState: SourceItem or DestinationCell is NULL (Source? False, Dest? True)"),
                       std::string::npos)
                 << t.Errors();
             return shown;
         }},
        {"WaitForAFoodGatesItsItemsAndShowsNoHand",
         [](TutorialStepsTest& t) {
             GameObject* pide = t.Make(kPideDeck);
             static WaitPrepareState step(Pide, WaitPrepareState::Message::DEFAULT);
             t.Begin(step);
             Shown shown = For(step);
             // The item is gated, not the deck that made it: during the wait the deck stays off,
             // so no second pide can be started.
             shown.gated = {pide};
             shown.untouchable = {t.Station(kPlateStack), t.Station(kPideDeck)};
             shown.text = "Wait until it is ready.";
             return shown;
         }},
        {"WaitForAProductAtASlotNamesTheProduct",
         [](TutorialStepsTest& t) {
             // With a slot type the step watches the stations of that slot, and the food type only
             // supplies the name in the text. No pide has to exist for it to begin.
             static WaitPrepareState step(Pide, SlotType::Cooker_0, WaitPrepareState::Message::PRODUCT);
             t.Begin(step);
             Shown shown = For(step);
             shown.text = "Wait until the pide is ready.";
             EXPECT_TRUE(t.IsGated(t.Root(kOven))) << "the stations of the slot answer";
             return shown;
         }},
        {"NewCustomerSwitchesTheKitchenOff",
         [](TutorialStepsTest& t) {
             static WaitNewCustomer step;
             t.Begin(step);
             Shown shown = For(step);
             shown.untouchable = {t.Station(kPlateStack), t.Station(kPideDeck), t.Station(kCayDeck), t.Station(kBin),
                                  t.Butter()};
             shown.text = "Wait for the next customer.";
             // Shown can't express this, because an empty gated list there means that nothing is
             // checked.
             EXPECT_TRUE(t.Manager()->tutorializedObjects.empty());
             return shown;
         }},
        {"ContinueShowsTheAreaAndNamesTheDishAndItsSides",
         [](TutorialStepsTest& t) {
             // The first food is the dish and the others are its sides, joined with commas in the
             // order given.
             static TapContinueState step(Pide, {Tereyagi, Cay});
             t.Begin(step);
             Shown shown = For(step);
             shown.touchable = {t.Station(kPlateStack), t.Station(kPideDeck)};  // no broadcast: the reset's input stays
             shown.text = "Let's prepare pide! Add butter, tea too.";
             shown.area = true;
             return shown;
         }},
        {"ContinueForADishAloneNamesIt",
         [](TutorialStepsTest& t) {
             static TapContinueState step(Hamsi);
             t.Begin(step);
             Shown shown = For(step);
             shown.text = "Let's prepare hamsi tava!";
             shown.area = true;
             return shown;
         }},
        {"ContinueWithoutADishSaysTheEnd",
         [](TutorialStepsTest& t) {
             static TapContinueState step;
             t.Begin(step);
             Shown shown = For(step);
             shown.text = "Well done! Now the kitchen is yours.";
             shown.area = true;
             return shown;
         }},
        {"SwipeAtASlotStrokesLeftAcrossItsFirstStation",
         [](TutorialStepsTest& t) {
             static SwipeState step(SwipeState::Direction::LEFT, Pide, SlotType::Cooker_0);
             t.Begin(step);
             // Guards the cases where nothing was gated: the check below then reports it and the
             // position falls back to zero, instead of an access past the end of the list.
             const GameObject* first = t.Manager()->tutorializedObjects.empty() ? nullptr : t.Manager()->tutorializedObjects[0].Get();
             EXPECT_NE(first, nullptr);
             const Vector3 at = first ? first->GetComponentInChildren<Cell>()->transform().position() : Vector3();
             // The stroke is one unit long and centred on the cell. For LEFT it starts half a unit
             // to the right and ends half a unit to the left.
             const float half = 0.5f * t.Presenter()->StrokeUnit();
             Shown shown = For(step);
             shown.text = "Swipe the pide oven left!";  // the station is named by its slot
             shown.stroke = {at + Vector3(half, 0.0f, 0.0f), at - Vector3(half, 0.0f, 0.0f)};
             return shown;
         }},
        {"SwipeOfAnItemStrokesUpOverIt",
         [](TutorialStepsTest& t) {
             GameObject* pide = t.Make(kPideDeck);
             static SwipeState step(SwipeState::Direction::UP, Pide);
             t.Begin(step);
             // The stroke is centred on the main item inside the object, which need not be where
             // the object's own transform is.
             const Vector3 at = At(&DragAndDropItem::GetMainItem(pide)->gameObject());
             const float half = 0.5f * t.Presenter()->StrokeUnit();
             Shown shown = For(step);
             shown.text = "Swipe the pide up!";
             shown.stroke = {at - Vector3(0.0f, half, 0.0f), at + Vector3(0.0f, half, 0.0f)};
             return shown;
         }},
        {"SwipeWithNothingToSwipeStillSpeaksAndStrokesAroundTheOrigin",
         [](TutorialStepsTest& t) {
             static SwipeState step(SwipeState::Direction::RIGHT, Hamsi);
             t.Begin(step);
             const float half = 0.5f * t.Presenter()->StrokeUnit();
             Shown shown = For(step);
             shown.text = "Swipe the  right!";
             shown.stroke = {Vector3(-half, 0.0f, 0.0f), Vector3(half, 0.0f, 0.0f)};
             // The figure speaks and the hand moves, but no hamsi is there to be swiped, so the
             // step still counts as one that can't be completed. The missing name leaves two
             // spaces in the text.
             shown.completable = false;
             return shown;
         }},
        {"TapBoardGatesOnlyTheBoardsAndTapsOnTheOneDroppedOn",
         [](TutorialStepsTest& t) {
             TapBoardCell* board = t.AddBoard();
             t.Frame(kFrame);
             static TapBoardState step;
             // The board is passed as the station of the last drop, and it is the board's cell,
             // not its root, that the hand taps on.
             t.Begin(step, nullptr, board->RootTransform());
             Shown shown = For(step);
             shown.gated = {board->RootTransform()};
             shown.untouchable = {t.Station(kPlateStack), t.Station(kBin)};
             shown.tapAt = At(&board->gameObject());
             shown.countsTaps = true;
             return shown;
         }},
        {"RollStrokesDiagonallyDownOverTheRollablePlate",
         [](TutorialStepsTest& t) {
             GameObject* wrap = t.AddWrap();
             t.Frame(kFrame);
             static RollState step(Wrap);
             t.Begin(step);
             const Vector3 at = At(&wrap->GetComponentInChildren<RollablePlateCell>()->gameObject());
             const float unit = t.Presenter()->StrokeUnit();
             Shown shown = For(step);
             shown.text = "Swipe across the  to roll it!";  // Map 1 gives no wrap a name
             // The ends are half a unit to each side and half a unit up and down, from upper left
             // to lower right, which makes the stroke about 1.41 units long.
             shown.stroke = {at + Vector3(-0.5f, 0.5f, 0.0f) * unit, at + Vector3(0.5f, -0.5f, 0.0f) * unit};
             EXPECT_TRUE(t.IsGated(wrap));
             return shown;
         }},
        {"TipWaitsForATipBeforeItShowsTheHand",
         [](TutorialStepsTest& t) {
             static TipState step;
             t.Begin(step);
             // Half a second goes by without a tip. The step keeps looking, shows neither hand nor
             // text, and can still be completed once a tip appears.
             for (int i = 0; i < 30; ++i) t.Frame(kFrame);
             Shown shown = For(step);
             shown.untouchable = {t.Station(kPlateStack), t.Station(kBin)};
             return shown;
         }},
        {"TipPointsAtTheFirstShownTip",
         [](TutorialStepsTest& t) {
             TipCell* spot = t.controller->customerCells.front()->tipCell.Get();
             // Shows the tip picture with index 1 before the step begins. The hand must stand on
             // that picture and not on the spot as a whole.
             spot->ActivateTheVisual(1);
             static TipState step;
             t.Begin(step);
             for (int i = 0; i < 30; ++i) t.Frame(kFrame);
             Shown shown = For(step);
             shown.text = "Tap the tip to collect it!";
             shown.tapAt = At(&spot->tipTypes[1]->gameObject());
             return shown;
         }},
    };
}

// Without this the test framework would print a failing case as raw bytes; it finds the function
// through the namespace of the case type.
void PrintTo(const TutorialStepsTest::StartCase& c, std::ostream* os) { *os << c.name; }

class TutorialStepStartTest : public TutorialStepsTest, public ::testing::WithParamInterface<TutorialStepsTest::StartCase> {
};

TEST_P(TutorialStepStartTest, TheStepBeginsWithItsGatingHandAndText) {
    Shown shown = GetParam().run(*this);
    if (shown.countsTaps) {
        // The board's text is its taps left, written once the frame has ended and 0.1 s passed.
        EXPECT_EQ(Said(), "");
        // Ten frames are about 0.17 s, enough for the delayed text to be written. The count of 1
        // belongs to an empty board.
        for (int i = 0; i < 10; ++i) Frame(kFrame);
        shown.text = "Tap 1 more times to chop the !";  // nothing lies on the board
    }
    Check(shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TutorialStepStartTest, ::testing::ValuesIn(TutorialStepsTest::StartCases()),
                         [](const ::testing::TestParamInfo<TutorialStepsTest::StartCase>& info) { return info.param.name; });


// Each case returns what EndState answered to one reported event. Cases come in pairs or groups:
// the event that ends the step, and close neighbours that must not, such as the right event from
// another station.
std::vector<TutorialStepsTest::EndCase> TutorialStepsTest::EndCases() {
    using E = TutorialEvent;
    // A drag of a pide to a plate, begun: both are gated.
    static auto dragPide = [](TutorialStepsTest& t, E event, bool butter) {
        GameObject* plate = t.Make(kPlateStack);
        GameObject* pide = t.CookedPide();
        static DragItemState step(Pide, SlotType::Plate);
        // The step has to begin before the event is reported, because a drag judges the drop by
        // what its own gating selected. The step is static and shared by the three cases that use
        // this helper, so each Begin sets it up anew.
        t.Begin(step, pide, nullptr);
        // With butter set, the plate is right and the item is wrong; otherwise both are right and
        // only the kind of event decides.
        return step.EndState(event, butter ? t.Butter() : pide, plate);
    };
    return {
        {"DragEndsWhenTheGatedItemLandsOnAGatedStationOfItsSlot",
         [](TutorialStepsTest& t) { return dragPide(t, E::ItemDropped, false); }, true},
        {"DragGoesOnWhenTheItemLandsOnAnotherStation",
         [](TutorialStepsTest& t) {
             GameObject* plate = t.Make(kPlateStack);
             GameObject* pide = t.CookedPide();
             static DragItemState step(Pide, SlotType::Plate);
             t.Begin(step, pide, nullptr);
             // The second part makes the answer true if the plate was not gated. The expected
             // false thus means two things: the plate was a valid target, and the oven was refused
             // all the same.
             return step.EndState(E::ItemDropped, pide, t.Root(kOven)) || !t.IsGated(plate);
         },
         false},
        {"DragGoesOnWhenAnotherFoodLandsOnTheRightStation",
         [](TutorialStepsTest& t) { return dragPide(t, E::ItemDropped, true); }, false},
        {"DragIgnoresEveryOtherEvent", [](TutorialStepsTest& t) { return dragPide(t, E::ItemUnlocked, false); }, false},
        {"DragIgnoresADropWithoutAnItem",
         [](TutorialStepsTest& t) {
             GameObject* plate = t.Make(kPlateStack);
             static DragItemState step(Pide, SlotType::Plate);
             t.Begin(step);
             // A drop can be reported with no item. The step has to refuse it without reading the
             // item's food type.
             return step.EndState(E::ItemDropped, nullptr, plate);
         },
         false},
        {"DisposeEndsWhenTheBurnedItemLandsInTheBin",
         [](TutorialStepsTest& t) {
             GameObject* pide = t.CookedPide();
             static DisposeState step;
             t.Begin(step, pide, nullptr);
             // The food type is not known when the table is built, so the step reads it from the
             // item handed over when it begins.
             EXPECT_EQ(step.sourceFoodType, Pide) << "the shared step takes the burned item's food type";
             return step.EndState(E::ItemDropped, pide, t.Root(kBin));
         },
         true},
        {"TapEndsWhenItsStationMakesAnItem",
         [](TutorialStepsTest& t) { return OneTapCellState(Tabak).EndState(E::CellTapped, t.Station(kPlateStack), nullptr); },
         true},
        {"TapGoesOnWhenAnotherStationMakesOne",
         [](TutorialStepsTest& t) { return OneTapCellState(Tabak).EndState(E::CellTapped, t.Station(kPideDeck), nullptr); },
         false},
        {"TapIgnoresADrop",
         [](TutorialStepsTest& t) { return OneTapCellState(Tabak).EndState(E::ItemDropped, t.Station(kPlateStack), nullptr); },
         false},
        {"WaitEndsWhenAStationReleasesAnItemOfTheFood",
         [](TutorialStepsTest& t) {
             // This step is never begun: a wait answers from its own values and from the reported
             // objects alone, so a temporary is enough.
             return WaitPrepareState(Pide, WaitPrepareState::Message::DEFAULT)
                 .EndState(E::ItemUnlocked, t.Make(kPideDeck), t.Root(kOven));
         },
         true},
        {"WaitGoesOnWhenAnotherFoodIsReleased",
         [](TutorialStepsTest& t) {
             return WaitPrepareState(Pide, WaitPrepareState::Message::DEFAULT).EndState(E::ItemUnlocked, t.Make(kPlateStack), nullptr);
         },
         false},
        {"WaitAtASlotEndsWhenThatStationReports",
         [](TutorialStepsTest& t) {
             // With a slot type, the first reported object is compared as a station of that slot.
             // The next case reports an item of the right food instead, and that must not end the
             // wait.
             return WaitPrepareState(Pide, SlotType::Cooker_0, WaitPrepareState::Message::PRODUCT)
                 .EndState(E::ItemUnlocked, t.Root(kOven), nullptr);
         },
         true},
        {"WaitAtASlotGoesOnForAnItemOfItsFood",
         [](TutorialStepsTest& t) {
             return WaitPrepareState(Pide, SlotType::Cooker_0, WaitPrepareState::Message::PRODUCT)
                 .EndState(E::ItemUnlocked, t.Make(kPideDeck), nullptr);
         },
         false},
        {"ContinueEndsOnTheTap", [](TutorialStepsTest&) { return TapContinueState().EndState(E::ContinueClick, nullptr, nullptr); },
         true},
        {"ContinueIgnoresATip", [](TutorialStepsTest&) { return TapContinueState().EndState(E::TipTaken, nullptr, nullptr); },
         false},
        {"TipEndsWhenATipIsTaken", [](TutorialStepsTest&) { return TipState().EndState(E::TipTaken, nullptr, nullptr); }, true},
        {"TipIgnoresANewCustomer",
         [](TutorialStepsTest&) { return TipState().EndState(E::NewCustomerEntered, nullptr, nullptr); }, false},
        {"NewCustomerEndsWhenOneSitsDown",
         [](TutorialStepsTest&) { return WaitNewCustomer().EndState(E::NewCustomerEntered, nullptr, nullptr); }, true},
        {"NewCustomerIgnoresATip", [](TutorialStepsTest&) { return WaitNewCustomer().EndState(E::TipTaken, nullptr, nullptr); },
         false},
        {"TapBoardEndsWhenTheBoardReleasesItsItem",
         [](TutorialStepsTest& t) {
             TapBoardCell* board = t.AddBoard();
             // The released item is a pide on purpose: only the station in the last argument
             // decides, whatever lay on the board.
             return TapBoardState().EndState(E::ItemUnlocked, t.Make(kPideDeck), board->RootTransform());
         },
         true},
        {"TapBoardGoesOnWhenAnotherStationReleases",
         [](TutorialStepsTest& t) { return TapBoardState().EndState(E::ItemUnlocked, t.Make(kPideDeck), t.Root(kOven)); }, false},
        {"SwipeAtASlotEndsOnThatStationsSwipe",
         [](TutorialStepsTest& t) {
             return SwipeState(SwipeState::Direction::LEFT, Pide, SlotType::Cooker_0).EndState(E::Swiped, t.Root(kOven), nullptr);
         },
         true},
        {"SwipeAtASlotGoesOnForAnItem",
         [](TutorialStepsTest& t) {
             return SwipeState(SwipeState::Direction::LEFT, Pide, SlotType::Cooker_0).EndState(E::Swiped, t.Make(kPideDeck), nullptr);
         },
         false},
        {"SwipeOfAnItemEndsOnASwipeOfItsCurrentFood",
         [](TutorialStepsTest& t) { return SwipeState(SwipeState::Direction::DOWN, Pide).EndState(E::Swiped, t.Make(kPideDeck), nullptr); },
         true},
        {"SwipeOfAnItemGoesOnOnceItsCurrentFoodChanged",
         [](TutorialStepsTest& t) {
             GameObject* pide = t.Make(kPideDeck);
             // Only the current type is changed, as when a food turns into something else. A step
             // that compared the type the item started with would wrongly end here.
             DragAndDropItem::GetMainItem(pide)->currentTypeID = FoodTypeData::Create(FoodType_Part1::Garbage, FoodType_Part2::_0);
             return SwipeState(SwipeState::Direction::DOWN, Pide).EndState(E::Swiped, pide, nullptr);
         },
         false},
        {"RollEndsWhenThePlateIsReleased",
         [](TutorialStepsTest& t) { return RollState(Tabak).EndState(E::ItemUnlocked, t.Make(kPlateStack), nullptr); }, true},
        {"RollGoesOnForAnotherFood",
         [](TutorialStepsTest& t) { return RollState(Tabak).EndState(E::ItemUnlocked, t.Make(kPideDeck), nullptr); }, false},
    };
}

void PrintTo(const TutorialStepsTest::EndCase& c, std::ostream* os) { *os << c.name; }

class TutorialStepEndTest : public TutorialStepsTest, public ::testing::WithParamInterface<TutorialStepsTest::EndCase> {};

// Comparing with ends rather than expecting true lets one test cover both directions, so a step
// that ends too easily fails as surely as one that never ends.
TEST_P(TutorialStepEndTest, OnlyItsOwnEventEndsTheStep) { EXPECT_EQ(GetParam().run(*this), GetParam().ends); }

// Test names come from the cases' own names instead of numbers, so inserting a case doesn't rename
// the ones after it.
INSTANTIATE_TEST_SUITE_P(Events, TutorialStepEndTest, ::testing::ValuesIn(TutorialStepsTest::EndCases()),
                         [](const ::testing::TestParamInfo<TutorialStepsTest::EndCase>& info) { return info.param.name; });

}  // namespace
