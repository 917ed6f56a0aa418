// The parts of the goal rows that need no screen: the order of the open goals, the progress
// text and bar, and the payment of a claim.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/fixtures/GoalsFixture.h"
#include "rewards/screens/GoalMenuUI.h"
#include "rewards/screens/GoalRowUI.h"

namespace {

class GoalRowTest : public GoalsFixture {
protected:
    // Sends one report per goal, pairing goals and progress by index. progress needs an entry for
    // each goal, since the index is unchecked, and the keys should differ so that a report moves
    // only its own goal.
    AchievementManager* Load(const std::vector<Goal>& goals, const std::vector<int>& progress) {
        AddList("Map01/AchievementList", "map01", goals);
        auto* manager = AddManager<AchievementManager>();
        manager->SetAchievementlist(AchievementList::LoadList<AchievementList>("Data/Map01/AchievementList"));
        for (size_t i = 0; i < goals.size(); ++i) manager->UpdateAchievements({{goals[i].key, progress[i]}});
        return manager;
    }
    static std::vector<std::string> Ids(const std::vector<const Achievement*>& records) {
        std::vector<std::string> ids;
        for (const Achievement* a : records) ids.push_back(a->id.value_or("?"));
        return ids;
    }
};

TEST_F(GoalRowTest, AtEqualProgressTheDiamondGoalWorth1500ComesBeforeThe2000CoinGoal) {
    // Progress decides first: 3 of 4 is 75 % and leads despite its 10000 coins. The other two
    // stand at 50 %, where the lower worth comes first, and one diamond counts as 1500 against
    // 2000 coins.
    AchievementManager* manager = Load({{.id = "coins", .key = "a", .required = 10, .coins = 2000},
                                        {.id = "diamond", .key = "b", .required = 10, .diamonds = 1},
                                        {.id = "ahead", .key = "c", .required = 4, .coins = 10000}},
                                       {5, 5, 3});
    EXPECT_EQ(Ids(GoalMenuUI::OpenGoalsInOrder(manager->GetAchievements(), *manager)),
              (std::vector<std::string>{"ahead", "diamond", "coins"}));
}

TEST_F(GoalRowTest, GoalsEqualInProgressAndWorthKeepTheListsOrder) {
    // 5 of 10 and 10 of 20 are both 50 %, and both pay 100 coins, so only a sort that keeps equal
    // elements in place gives this order. The third goal is reached at 1 of 1 and drops out.
    AchievementManager* manager = Load({{.id = "first", .key = "a", .required = 10, .coins = 100},
                                        {.id = "second", .key = "b", .required = 20, .coins = 100},
                                        {.id = "reached", .key = "c", .required = 1, .coins = 100}},
                                       {5, 10, 1});
    EXPECT_EQ(Ids(GoalMenuUI::OpenGoalsInOrder(manager->GetAchievements(), *manager)),
              (std::vector<std::string>{"first", "second"}))
        << "reached goals are not among the open ones";
}

TEST_F(GoalRowTest, ProgressPastTheRequiredValueShowsTheRequiredValueTwice) {
    Achievement goal("goal");
    goal.requiredValue = 10;
    goal.currentValue = 12;
    // The text and the bar cap the value themselves: 12 of 10 would otherwise read 12/10 and fill
    // 1.2. The record keeps its 12.
    EXPECT_EQ(GoalRowUI::ProgressText(goal), "10/10");
    EXPECT_FLOAT_EQ(GoalRowUI::ProgressFill(goal), 1.0f);
    goal.currentValue = 1;
    goal.requiredValue = 3;
    EXPECT_EQ(GoalRowUI::ProgressText(goal), "1/3");
    // Dividing the two integers as they are would give 0 here.
    EXPECT_FLOAT_EQ(GoalRowUI::ProgressFill(goal), 1.0f / 3.0f);
}

TEST_F(GoalRowTest, AClaimOfCoinsAndDiamondsPaysEachOnceInTheirOrder) {
    SaveManager::SetCoinCount(50);
    SaveManager::SetDiamondCount(1);
    // The amounts are added to the balances set above: 50 + 100 coins and 1 + 2 diamonds. Each
    // reward logs its earn line followed by the collected event, so a claim with two currencies
    // logs that event twice.
    GoalRowUI::Pay({{MoneyType::Coin, 100}, {MoneyType::Diamond, 2}}, "Achievement", "goal", "Achievement_Collected");
    EXPECT_EQ(SaveManager::GetCoinCount(), 150);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 3);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"earn Achievement/goal/Coin/100", "custom Achievement_Collected/goal/1",
                                                         "earn Achievement/goal/Diamond/2", "custom Achievement_Collected/goal/1"}));
}

}  // namespace
