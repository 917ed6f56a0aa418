// The headless player enters a round with coins, throws all five cubes with the pointer, goes
// back through the end screen and exchanges the sugar it won for a prize.
#include <gtest/gtest.h>

#include <string>

#include "data/SaveManager.h"
#include "engine/util/Random.h"
#include "rewards/fixtures/MiniGameBot.h"
#include "rewards/fixtures/MiniGameFixture.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/MiniGameMenu.h"

namespace {

class MiniGamePlayTest : public MiniGameFixture {};

TEST_F(MiniGamePlayTest, TheHeadlessPlayerPlaysARoundToItsEndAndCollectsAPrize) {
    engine::Random::Seed(7);
    Open(1000);
    Tap(std::string(kMenu) + "/StartButtons/CoinButton");
    ASSERT_EQ(TopScreen(), "MiniGame");
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);

    MiniGameBot bot(ui, [this] { Frame(kFrame); });
    ASSERT_TRUE(bot.PlayRound());
    EXPECT_EQ(bot.throws, 5);
    MiniGameManager* game = Game();
    const int scored = game->sugarScore;
    EXPECT_GE(scored, 3) << "the player's aim is off";
    EXPECT_EQ(game->CurrentGameState, scored == 5 ? MiniGameState::Won : MiniGameState::Lost);
    EXPECT_EQ(SaveManager::GetSugarCount(), scored);
    Settle(0.2f);
    ASSERT_TRUE(Shown(std::string(kGame) + "/EndScreen"));
    EXPECT_EQ(TextOf(std::string(kGame) + "/EndScreen/Window/Score"), std::to_string(scored));

    Tap(std::string(kGame) + "/EndScreen/Window/ContinueButton");
    Settle(4.5f);  // the overlay's 3 s fill and the back change
    EXPECT_EQ(TopScreen(), "MiniGameMenu");
    EXPECT_FALSE(Shown(kGame));
    EXPECT_EQ(TextOf(std::string(kMenu) + "/Balances/Sugar/Count"), std::to_string(scored));

    const std::string prize = std::string(kMenu) + "/Prizes/Prize0";
    const int price = MiniGameMenu::NumberOf(Find(prize), 1);
    const int amount = MiniGameMenu::NumberOf(Find(prize), 3);
    ASSERT_LE(price, scored);
    const int diamonds = SaveManager::GetDiamondCount();
    Tap(prize);
    EXPECT_EQ(SaveManager::GetSugarCount(), scored - price);
    EXPECT_EQ(SaveManager::GetDiamondCount(), diamonds + amount);
    EXPECT_FALSE(Logs().Contains("rror"));
}

}  // namespace
