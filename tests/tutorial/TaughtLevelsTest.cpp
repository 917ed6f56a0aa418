// The taught levels of the maps with a kitchen as a player meets them: the earlier levels have their stars,
// the headless player follows the level's list from its first step to "Tutorial_End" through
// pointer events, reading only the current step and the presenter, and then finishes the level
// with a star; nothing logs an error. Every list of these maps in the step table is a case.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/LevelUnlockInfo.h"
#include "data/SaveManager.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "support/game/KitchenBot.h"
#include "support/game/ShippedMapFixture.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/Tutor.h"
#include "tutorial/TutorialStateList.h"
#include "support/MapsWithAKitchen.h"

namespace {

struct TaughtLevel {
    int map;
    int level;  // 1-based
    std::string list;
    friend void PrintTo(const TaughtLevel& c, std::ostream* os) { *os << c.list; }
};

// The lists of the maps with a kitchen in the step table, keyed "MM_LL".

std::vector<TaughtLevel> TaughtLevels() {
    std::vector<TaughtLevel> levels;
    for (const auto& [key, steps] : TutorialStateList::tutorialDic()) {
        if (key.size() != 5 || key[2] != '_') continue;
        const int map = std::stoi(key.substr(0, 2));
        if (HasAKitchen(map)) levels.push_back({map, std::stoi(key.substr(3, 2)), key});
    }
    return levels;
}

class TaughtLevelsTest : public ShippedMapFixture, public ::testing::WithParamInterface<TaughtLevel> {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        LevelUnlockInfo stars(40);
        for (int i = 0; i + 1 < GetParam().level; ++i) stars.LevelStars[static_cast<size_t>(i)] = 1;
        SaveManager::SaveLevelUnlockInfo(engine::Format("Map{0:D2}", GetParam().map), stars);
        LoadMap(GetParam().map);
        tutorial = dynamic_cast<GameTutorialManager*>(controller->tutorialManager.Get());
        ASSERT_NE(tutorial, nullptr);
    }

    // Every frame: the step now current, when it differs from the one before, and its text.
    void Watch() {
        const TutorialState* step = tutorial->GetCurrentState();
        if (step && (seen.empty() || seen.back() != step)) seen.push_back(step);
        if (step && tutorial->GetTutor()) lastText = tutorial->GetTutor()->Text();
    }

    GameTutorialManager* tutorial = nullptr;
    std::vector<const TutorialState*> seen;
    std::string lastText;
};

TEST_P(TaughtLevelsTest, ThePlayerFollowsTheListToItsEndAndThenEarnsAStar) {
    KitchenBot bot([this] {
        Frame(1.0f / 60.0f);
        Watch();
    });
    controller->StartTheGame(GetParam().level - 1);
    Watch();
    ASSERT_TRUE(tutorial->isTutorialActive);
    const TutorialStateList::Steps* list = nullptr;
    for (const auto& [key, steps] : TutorialStateList::tutorialDic())
        if (key == GetParam().list) list = &steps;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), list->front().get());

    for (int think = 0; think < 3000 && tutorial->isTutorialActive; ++think) bot.Think();
    ASSERT_FALSE(tutorial->isTutorialActive) << "stuck at " << (seen.empty() ? "nothing" : seen.back()->Describe());
    std::vector<std::string> followed;
    for (const TutorialState* step : seen) followed.push_back(step->Describe());
    std::vector<std::string> expected;
    for (const auto& step : *list) expected.push_back(step->Describe());
    EXPECT_EQ(followed, expected) << "every step was current, in order";
    EXPECT_EQ(lastText, "Well done! Now the kitchen is yours.");
    EXPECT_FALSE(controller->IsTutorialActive());
    EXPECT_GT(bot.GetStats().tutorialActions, 0);

    ASSERT_TRUE(bot.PlayLevel(60 * 200)) << "the level ends";
    ASSERT_TRUE(WaitForTheResult());
    EXPECT_GE(result->lastStars, 1);
    EXPECT_EQ(controller->customersServed, controller->totalCustomers);
    EXPECT_EQ(bot.GetStats().refusedDrags, 0);
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(KitchenMaps, TaughtLevelsTest, ::testing::ValuesIn(TaughtLevels()),
                         [](const ::testing::TestParamInfo<TaughtLevel>& info) { return "List" + info.param.list; });

// Every taught level of the maps with a kitchen is a case: six of map 1, thirty-nine of maps 2 to
// 10, four each of maps 11 and 12, three of map 13, seven of map 14, five of map 15, two of map 16, four
// of map 17, five each of maps 18, 19 and 20 and three of map 21.
TEST(TaughtLevelsListTest, EveryListOfTheMapsWithAKitchenIsACase) {
    std::vector<int> perMap(22, 0);
    for (const TaughtLevel& level : TaughtLevels()) ++perMap[static_cast<size_t>(level.map)];
    EXPECT_EQ(perMap, (std::vector<int>{0, 6, 6, 3, 4, 3, 4, 5, 5, 5, 4, 4, 4, 3, 7, 5, 2, 4, 5, 5, 5, 3}));
}

}  // namespace
