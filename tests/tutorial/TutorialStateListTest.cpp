// The tutorial's step table: its figures, step for step the listing it was generated from, a
// golden copy of every step's class and values, and the linking of a list when it is taken.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "kitchen/NoMatchFoodType.h"
#include "tutorial/DisposeState.h"
#include "tutorial/DragItemState.h"
#include "tutorial/OneTapCellState.h"
#include "tutorial/RollState.h"
#include "tutorial/SwipeState.h"
#include "tutorial/TapBoardState.h"
#include "tutorial/TapContinueState.h"
#include "tutorial/TipState.h"
#include "tutorial/TutorialStateList.h"
#include "tutorial/WaitNewCustomer.h"
#include "tutorial/WaitPrepareState.h"

namespace {

using Steps = TutorialStateList::Steps;

// A file that can't be opened gives an empty string and no error. The tests notice it all the
// same: an empty listing has no lines to match the table's size, and an empty golden copy differs
// from the dump.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Foods(const std::vector<FoodTypeData>& foods) {
    std::string text;
    for (const FoodTypeData& food : foods) text += (text.empty() ? "" : ",") + food.ToString();
    return text;
}

// One line per step: the list, the place, the class and every value the step was made with.
std::string Dump(const TutorialState& step) {
    // DisposeState has to be tested before DragItemState. It is a kind of drag step, so the cast
    // below would succeed for it too and the garbage lesson would be dumped as an ordinary drag.
    if (dynamic_cast<const DisposeState*>(&step)) return "DisposeState";
    if (const auto* s = dynamic_cast<const DragItemState*>(&step))
        return "DragItemState sourceFoodType=" + s->sourceFoodType.ToString() +
               " destinationSlotType=" + ToString(s->destinationSlotType);
    if (const auto* s = dynamic_cast<const TapContinueState*>(&step))
        return "TapContinueState mainFoodType=" + s->mainFoodType.ToString() + " sideFoodTypes=" + Foods(s->sideFoodTypes);
    if (const auto* s = dynamic_cast<const OneTapCellState*>(&step)) return "OneTapCellState foodType=" + s->foodType.ToString();
    if (const auto* s = dynamic_cast<const WaitPrepareState*>(&step))
        return std::string("WaitPrepareState message=") + (s->message == WaitPrepareState::Message::PRODUCT ? "PRODUCT" : "DEFAULT") +
               " foodType=" + (s->foodType ? s->foodType->ToString() : "none") +
               " slotType=" + (s->slotType ? ToString(*s->slotType) : "none");
    if (const auto* s = dynamic_cast<const SwipeState*>(&step))
        return "SwipeState direction=" + std::to_string(static_cast<int>(s->direction)) +
               " foodType=" + (s->foodType ? s->foodType->ToString() : "none") +
               " slotType=" + (s->slotType ? ToString(*s->slotType) : "none");
    if (const auto* s = dynamic_cast<const RollState*>(&step)) return "RollState sourceType=" + s->sourceType.ToString();
    if (dynamic_cast<const TapBoardState*>(&step)) return "TapBoardState";
    if (dynamic_cast<const TipState*>(&step)) return "TipState";
    if (dynamic_cast<const WaitNewCustomer*>(&step)) return "WaitNewCustomer";
    // A step class without a branch above shows up in the dump as "unknown", so a new kind needs
    // its own branch here with the values it is made from.
    return "unknown";
}

// Steps are numbered from 1, as Locate counts them. The lists keep the table's order and every
// line ends with a line break, the last one too; the golden copy must match all of that.
std::string DumpTable() {
    std::string text;
    for (const auto& [key, steps] : TutorialStateList::tutorialDic())
        for (size_t i = 0; i < steps.size(); ++i)
            text += key + " " + std::to_string(i + 1) + " " + Dump(*steps[i]) + "\n";
    return text;
}

template <class T>
int CountOf(const Steps& steps) {
    int count = 0;
    for (const auto& step : steps) count += dynamic_cast<const T*>(step.get()) != nullptr;
    return count;
}

// The figures check one another. The kinds add up to the 868 steps, and the 92 closing steps are
// the 93 lists without the garbage lesson. Adding or removing a step changes several of these
// numbers at once.
TEST(TutorialStateListTest, TheTableHoldsTheListingsFigures) {
    const auto& table = TutorialStateList::tutorialDic();
    EXPECT_EQ(table.size(), 93u);
    std::map<std::string, int> kinds;
    std::map<SlotType, int> targets;
    int steps = 0;
    int continueFirst = 0;
    int ends = 0;
    int products = 0;
    for (const auto& [key, list] : table) {
        steps += static_cast<int>(list.size());
        continueFirst += dynamic_cast<const TapContinueState*>(list.front().get()) != nullptr;
        for (const auto& step : list) {
            // The kind is the part of Describe() before the bracket: "Wait(Food/0)" counts as
            // Wait. With no bracket find returns npos and substr keeps the whole text, as for
            // TakeTip.
            kinds[step->Describe().substr(0, step->Describe().find('('))] += 1;
            if (const auto* drag = dynamic_cast<const DragItemState*>(step.get())) targets[drag->destinationSlotType] += 1;
            if (const auto* wait = dynamic_cast<const WaitPrepareState*>(step.get()))
                products += wait->message == WaitPrepareState::Message::PRODUCT;
            ends += step->Describe() == "Continue(end)";
        }
    }
    EXPECT_EQ(steps, 868);
    EXPECT_EQ(continueFirst, 87);
    EXPECT_EQ(kinds["Drag"], 281);
    EXPECT_EQ(kinds["Continue"], 201);
    EXPECT_EQ(ends, 92);
    EXPECT_EQ(kinds["OneTap"], 141);
    EXPECT_EQ(kinds["TakeTip"], 108);
    // One class describes itself under two names depending on its message, so both are added up;
    // products counts the second form by its value.
    EXPECT_EQ(kinds["Wait"] + kinds["WaitProduct"], 100);
    EXPECT_EQ(products, 5);
    EXPECT_EQ(kinds["NewCustomer"], 16);
    EXPECT_EQ(kinds["Swipe"], 10);
    EXPECT_EQ(kinds["TapBoard"], 8);
    EXPECT_EQ(kinds["Roll"], 2);
    EXPECT_EQ(kinds["Dispose"], 1);
    // These add up to 282: the 281 steps described as Drag and the one Dispose step, which the
    // cast to DragItemState also catches.
    const std::map<SlotType, int> expected{
        {SlotType::Customer, 109},  {SlotType::Plate, 92},       {SlotType::Plate_1, 29},      {SlotType::Cooker_0, 14},
        {SlotType::TapBoard_0, 8},  {SlotType::PlateSlot, 7},    {SlotType::PlateSlot_0, 6},   {SlotType::PlateSlot_1, 5},
        {SlotType::Plate_2, 4},     {SlotType::PlateSlot_2, 3},  {SlotType::DrinkMachine, 2},  {SlotType::Fryer, 1},
        {SlotType::IngredientSlot, 1}, {SlotType::Garbage, 1}};
    EXPECT_EQ(targets, expected) << "the bin of the garbage lesson counts as a drag target";
}

TEST(TutorialStateListTest, EveryLevelListEndsByTakingTheTipAndSayingTheEnd) {
    for (const auto& [key, list] : TutorialStateList::tutorialDic()) {
        SCOPED_TRACE(key);
        if (key == "GARBAGE") {
            ASSERT_EQ(list.size(), 1u);
            EXPECT_NE(dynamic_cast<const DisposeState*>(list[0].get()), nullptr);
            continue;
        }
        // The size is asserted first because size() - 2 is unsigned and would wrap around to a
        // huge index for a shorter list.
        ASSERT_GE(list.size(), 2u);
        EXPECT_NE(dynamic_cast<const TipState*>(list[list.size() - 2].get()), nullptr);
        EXPECT_EQ(list.back()->Describe(), "Continue(end)");
    }
}

// The listing's own lines come back from the table, step for step.
TEST(TutorialStateListTest, TheTableIsTheListingStepForStep) {
    std::istringstream listing(ReadFile(std::string(SOURCE_DIR) + "/tools/tutorial/step_lists.txt"));
    std::vector<std::string> lines;
    // Only lines that begin with a dash and a quoted key are lists; other lines of the file, such
    // as headings, are passed over.
    for (std::string line; std::getline(listing, line);)
        if (line.rfind("- \"", 0) == 0) lines.push_back(line);
    const auto& table = TutorialStateList::tutorialDic();
    ASSERT_EQ(lines.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        // The line is rebuilt in the listing's form: the quoted key, the number of steps in
        // brackets, then the steps joined by " > ". The garbage lesson gives - "GARBAGE" (1):
        // Dispose. Lists are compared by position, so their order counts too.
        std::string line = "- \"" + table[i].first + "\" (" + std::to_string(table[i].second.size()) + "): ";
        for (size_t k = 0; k < table[i].second.size(); ++k) line += (k ? " > " : "") + table[i].second[k]->Describe();
        EXPECT_EQ(line, lines[i]);
    }
}

TEST(TutorialStateListTest, EveryStepIsMadeAsItsGoldenCopySays) {
    const std::string golden = ReadFile(std::string(SOURCE_DIR) + "/tests/tutorial/golden/StepTable.txt");
    const std::string actual = DumpTable();
    if (actual != golden) {
        // The full dump is written out so that it can be compared with the golden copy, or replace
        // it after an intended change to the table.
        std::ofstream(std::string(TEST_OUTPUT_DIR) + "/StepTable.txt") << actual;
        ADD_FAILURE() << "the table differs from tests/tutorial/golden/StepTable.txt; what it holds now is in "
                      << TEST_OUTPUT_DIR << "/StepTable.txt";
    }
}

TEST(TutorialStateListTest, AListIsLookedUpByTwoDigitMapAndLevelAndLinkedInOrder) {
    TutorialState* first = TutorialStateList::GetState(1, 4);
    ASSERT_NE(first, nullptr);
    const auto* opening = dynamic_cast<const TapContinueState*>(first);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->mainFoodType, FoodTypeData::Create(FoodType_Part1::Food, FoodType_Part2::_1));
    EXPECT_EQ(first->PreviousState, nullptr);
    int count = 1;
    TutorialState* at = first;
    // count starts at 1 for the first step and grows with each link followed, so 8 is the number
    // of steps. Each link is checked in both directions on the way.
    for (; at->NextState; at = at->NextState, ++count) EXPECT_EQ(at->NextState->PreviousState, at);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(at->Describe(), "Continue(end)");
    EXPECT_EQ(first->GetLast(), at);

    EXPECT_EQ(TutorialStateList::GetState(1, 3), nullptr) << "level 3 of map 1 is not taught";
    EXPECT_EQ(TutorialStateList::GetState("1_4"), nullptr) << "keys have two digits";
    EXPECT_NE(TutorialStateList::GetState(21, 9), nullptr);
    EXPECT_EQ(TutorialStateList::GetState(22, 1), nullptr);
}

// The garbage lesson links its one step to the running list; taking a list again starts clean.
TEST(TutorialStateListTest, TakingAListAgainUndoesWhatAnEarlierRunChangedInItsLinks) {
    TutorialState* garbage = TutorialStateList::GetState("GARBAGE");
    ASSERT_NE(dynamic_cast<DisposeState*>(garbage), nullptr);
    TutorialState* level = TutorialStateList::GetState(1, 1);
    // The steps live in the shared table, so this changes the table's own object. Taking the list
    // again has to clear both links, or the garbage lesson would still lead into level 1 on its
    // next use.
    garbage->NextState = level->NextState;
    EXPECT_EQ(TutorialStateList::GetState("GARBAGE"), garbage) << "the same shared step";
    EXPECT_EQ(garbage->NextState, nullptr);
    EXPECT_EQ(garbage->PreviousState, nullptr);

    // The list is cut after its second step. The old pointers stay usable because GetState joins
    // the same objects again rather than making new ones.
    level->NextState->NextState = nullptr;
    TutorialStateList::GetState(1, 1);
    EXPECT_EQ(level->GetLast()->Describe(), "Continue(end)");
    EXPECT_EQ(level->NextState->GetPrevious<TapContinueState>(), level);
}

TEST(TutorialStateListTest, GetPreviousFindsTheNearestEarlierStepOfAKindOrNone) {
    TutorialState* first = TutorialStateList::GetState(1, 1);
    // The list begins with Continue, OneTap(Plate/0), OneTap(Food/0), Wait(Food/0). The search
    // starts at the step before the one asked, so a tap step finds the earlier tap and not itself.
    TutorialState* wait = first->NextState->NextState->NextState;  // Wait(Food/0)
    ASSERT_EQ(wait->Describe(), "Wait(Food/0)");
    OneTapCellState* tap = wait->GetPrevious<OneTapCellState>();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->Describe(), "OneTap(Food/0)");
    EXPECT_EQ(tap->GetPrevious<OneTapCellState>()->Describe(), "OneTap(Plate/0)");
    EXPECT_EQ(first->GetPrevious<OneTapCellState>(), nullptr) << "the first step has nothing before it";
    EXPECT_EQ(first->NextState->GetPrevious<OneTapCellState>(), nullptr) << "no tap step before the first tap";
    EXPECT_EQ(TutorialStateList::GetState("GARBAGE")->GetPrevious<OneTapCellState>(), nullptr);
}

TEST(TutorialStateListTest, AStepLocatesItsListAndPlace) {
    TutorialState* first = TutorialStateList::GetState(8, 1);
    std::string key;
    int index = 0;
    ASSERT_TRUE(TutorialStateList::Locate(first->NextState->NextState, key, index));
    EXPECT_EQ(key, "08_01");
    EXPECT_EQ(index, 3);
    // This step looks just like the closing step of a list but is not in the table. Locate goes by
    // the object's identity, not by its kind or values.
    TapContinueState loose;
    EXPECT_FALSE(TutorialStateList::Locate(&loose, key, index));
}

}  // namespace
