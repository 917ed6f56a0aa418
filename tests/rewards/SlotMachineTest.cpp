/*
 * Drives a three-reel slot machine, assembled from bare game objects, through whole spins and
 * through single calls on its list of available values. Build has to run first in a test, because
 * the machine pointer and the reels exist only afterwards. The tests then seed the shared random
 * generator, start a spin or call one method, and play frames with Settle until the reels rest.
 * Results are read back from the machine itself: the list, the recorded move durations, and the
 * sprite names in the middle cells.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "rewards/SlotBar.h"
#include "rewards/SlotBorderHolder.h"
#include "rewards/SlotImageHolder.h"
#include "rewards/SlotMachine.h"
#include "rewards/fixtures/RewardObjects.h"

namespace {

class SlotMachineTest : public RewardObjectsFixture {
protected:
    // Three reels of two strips (three cells each) over three marks 100 units apart: the end
    // mark at the bottom, the start mark at the top; strip A sits at the start, strip B at the end.
    void Build(int boxes = 24) {
        engine::GameObject* root = engine::GameObject::Create("Slot");
        // The root stays inactive until the reels, marks and symbol table are in place, so the
        // machine wakes on a complete hierarchy.
        root->SetActive(false);
        for (int r = 0; r < 3; ++r) {
            engine::GameObject* reel = Child(root, "Reel" + std::to_string(r));
            for (const char* name : {"A", "B"}) {
                engine::GameObject* strip = Child(reel, name);
                // Strip A rests on the top mark at 100 and strip B on the bottom one at -100,
                // which leaves the middle at 0 empty before a spin.
                strip->transform().localPosition = {0.0f, name[0] == 'A' ? 100.0f : -100.0f, 0.0f};
                for (int c = 0; c < 3; ++c) Child(strip, "Cell" + std::to_string(c))->AddComponent<engine::Image>();
                strip->AddComponent<SlotImageHolder>();
            }
            engine::GameObject* marks = Child(reel, "Marks");
            for (int m = 0; m < 3; ++m) {
                engine::GameObject* mark = Child(marks, "Mark" + std::to_string(m));
                // The marks run from bottom to top: -100, 0, 100. Index 1 is therefore the middle
                // mark that the resting test measures against.
                mark->transform().localPosition = {0.0f, -100.0f + 100.0f * m, 0.0f};
                mark->AddComponent<engine::Image>();
            }
            marks->AddComponent<SlotBorderHolder>();
            reel->AddComponent<SlotBar>();
        }
        machine = root->AddComponent<SlotMachine>();
        // Box i gets i + 1 as its last value, so no two boxes weigh the same and the total for n
        // boxes is n(n + 1) / 2.
        for (int i = 0; i < boxes; ++i)
            machine->slotBoxes.push_back(SlotBox{engine::Sprite("Box" + std::to_string(i)), i, "Box", i + 1});
        root->SetActive(true);
        Frame(kFrame);
    }
    SlotBar* Reel(int r) const { return machine->slotArray[r].Get(); }
    // Cell1 is the centre of the three cells in a strip. The result is empty while that cell has
    // no named sprite.
    std::string Middle(int r, const char* strip) const {
        return machine->gameObject().Find("Reel" + std::to_string(r) + "/" + strip + "/Cell1")->GetComponent<engine::Image>()->sprite.name;
    }

    SlotMachine* machine = nullptr;
};

TEST_F(SlotMachineTest, ItStartsWithEverySymbolAvailableAndTheSumOfTheWeights) {
    Build();
    ASSERT_EQ(machine->slotArray.size(), 3u);
    EXPECT_EQ(machine->valueList.size(), 24u);
    // The weights 1 to 24 add up to 24 * 25 / 2 = 300.
    EXPECT_FLOAT_EQ(machine->totalPrize, 24.0f * 25.0f / 2.0f);
}

TEST_F(SlotMachineTest, LaterReelsStepFasterAndEveryStepIsTwoHundredthsSlower) {
    Build();
    engine::Random::Seed(5);
    machine->StartTheSlotMachine();
    Settle(3.5f);
    for (int r = 0; r < 3; ++r) {
        // The expected first moves are 1/7 + 0.02 = 0.163 s for reel 0, 1/14 + 0.02 = 0.091 s for
        // reel 1 and 1/21 + 0.02 = 0.068 s for reel 2.
        const std::vector<float>& moves = Reel(r)->MoveDurations();
        ASSERT_GE(moves.size(), 4u) << "reel " << r;
        // The two strips start together, so their first moves are the first two entries.
        EXPECT_NEAR(moves[0], 1.0f / (7.0f * (r + 1)) + 0.02f, 1e-5f) << "reel " << r;
        EXPECT_NEAR(moves[1], 1.0f / (7.0f * (r + 1)) + 0.02f, 1e-5f) << "reel " << r;
        // The third entry is the first repeat move, one slowdown later: about 0.183 s on reel 0.
        EXPECT_NEAR(moves[2], moves[0] + 0.02f, 1e-5f) << "reel " << r;
    }
}

TEST_F(SlotMachineTest, EveryReelStopsWithTheSharedSymbolInTheMiddleOfTheStripThatEnteredLast) {
    Build();
    engine::Random::Seed(11);
    machine->StartTheSlotMachine();
    Settle(4.0f);
    std::string shared;
    for (int r = 0; r < 3; ++r) {
        // The strip nearest the middle mark at the end is the one that came in last from the
        // start mark (a move stops on its last frame, a little short of its mark).
        SlotBar* reel = Reel(r);
        const float middleY = reel->borders->borders[1]->transform().position().y;
        auto distance = [&](const char* strip) {
            return std::abs(machine->gameObject().Find("Reel" + std::to_string(r) + "/" + strip)->transform().position().y -
                            middleY);
        };
        const char* resting = distance("A") < distance("B") ? "A" : "B";
        // The marks are 100 apart, so a distance under 15 leaves no doubt about which mark the
        // strip stopped at.
        ASSERT_LT(distance(resting), 15.0f) << "reel " << r;
        // The first reel supplies the reference name and the later reels are compared with it, so
        // the test does not depend on which symbol the seed picks.
        if (shared.empty()) shared = Middle(r, resting);
        EXPECT_EQ(Middle(r, resting), shared) << "reel " << r;
    }
}

// Forty short spins on one machine let the removals add up, which a single spin could not show.
TEST_F(SlotMachineTest, TheSecondReelsDrawLeavesTheListAndTheListIsRefilledBeforeItRunsOut) {
    Build(20);
    engine::Random::Seed(7);
    size_t smallest = machine->valueList.size();
    for (int spin = 0; spin < 40; ++spin) {
        const std::vector<int> before = machine->valueList;
        machine->StarSlotMachine(0.1f, 1);
        ASSERT_FALSE(machine->valueList.empty()) << "spin " << spin;
        // A spin may shrink the list or refill it to the 20 boxes of the table, but may not grow
        // it past the larger of 20 and its earlier size.
        EXPECT_LE(machine->valueList.size(), before.size() == 0 ? 20u : std::max<size_t>(before.size(), 20u));
        smallest = std::min(smallest, machine->valueList.size());
        Settle(0.3f);
    }
    EXPECT_LT(smallest, 20u) << "the list shrank on the way";
}

TEST_F(SlotMachineTest, RemovingValuesKeepsTheRestInTheirFirstOrderWithoutDuplicates) {
    Build(20);
    machine->valueList = {4, 2, 4, 9, 7};
    // The 9 goes, the 1 is not in the list and changes nothing, and the second 4 is dropped as a
    // duplicate, which leaves 4, 2, 7.
    machine->RemoveList({9, 1});
    EXPECT_EQ(machine->valueList, (std::vector<int>{4, 2, 7}));
    machine->RemoveList({4, 2, 7});
    EXPECT_EQ(machine->valueList.size(), 20u) << "refilled instead of emptied";
}

TEST_F(SlotMachineTest, ARandomListDrawsBelowTheCountOfTheAvailableValues) {
    Build(20);
    // None of these values lies in 0..2, so a draw that returned a member of the list instead of a
    // number below its count would fail.
    machine->valueList = {15, 16, 17};
    std::vector<int> list;
    engine::Random::Seed(3);
    for (int n = 0; n < 200; ++n)
        for (int value : machine->CreateRandomList(3, list)) ASSERT_TRUE(value >= 0 && value < 3) << value;
}

TEST_F(SlotMachineTest, TheUnusedPrizeDrawComparesTheBoxShareWithTheSecondDraw) {
    Build(20);
    // Box 19 weighs 20 of 210: under 10 %, so the second draw (1..99) passes only up to 9.
    engine::Random::Seed(9);
    int passed = 0;
    const int draws = 5000;
    for (int n = 0; n < draws; ++n) passed += machine->ReturnPercentage(100.0f, 19) ? 1 : 0;
    // Nine of the 99 possible second draws pass, about 0.091. Over 5000 draws the standard
    // deviation is about 0.004, so the tolerance of 0.015 leaves ample room.
    EXPECT_NEAR(passed / double(draws), 9.0 / 99.0, 0.015);
    EXPECT_FALSE(machine->ReturnPercentage(100.0f, 25)) << "no such box";
}

TEST_F(SlotMachineTest, ATableOfFewerThanTwentySymbolsIsLoggedAndSpinsWithinIt) {
    Build(6);
    EXPECT_TRUE(Logs().Contains("SlotMachine: the symbol table holds 6 boxes; at least 20 are needed"));
    engine::Random::Seed(2);
    machine->StartTheSlotMachine();
    Settle(3.5f);
    for (int r = 0; r < 3; ++r)
        for (const char* strip : {"A", "B"}) {
            const std::string name = Middle(r, strip);
            // The name length stands in for the range check: a two-digit box such as Box12 would
            // have five characters.
            ASSERT_TRUE(name.empty() || name.size() == 4) << name;  // Box0..Box5
        }
}

}  // namespace
