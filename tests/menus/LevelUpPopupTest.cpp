// The level-up pop-up at a level's end: it counts the reward the head-up display already
// saved, and its continue button leads on to the result.
#include <algorithm>
#include <string>

#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kitchen/GameStateManager.h"
#include "menus/GamePriceText.h"
#include "menus/LevelUpPopup.h"
#include "menus/TopMenuManager.h"
#include "menus/fixtures/LevelSceneFixture.h"

namespace {

// SetUp carries each test to the moment when the level has ended and the pop-up is on screen,
// already counting.
class LevelUpPopupTest : public LevelSceneFixture {
protected:
    LevelUpPopup* popUp = nullptr;
    // Set by the level's own event and used to stop the wait in SetUp.
    bool beforeEnd = false;

    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadLevel();
        popUp = Find("Level/MenuCanvas/LevelUpPopupMenu")->GetComponent<LevelUpPopup>();
        ASSERT_NE(popUp, nullptr);
        GamePlayController::OnGameBeforeEndOfGame += [this] { beforeEnd = true; };
        // The display saved the reward of a level-up to level 4 during the level.
        SaveManager::SetCoinCount(1500);
        // The balances already contain the reward: 1,500 coins include the 500 below, and 15
        // diamonds include the 5.
        SaveManager::SetDiamondCount(15);
        PrepareLevel(0, 100.0f);
        menus->ShowScreen(menus->GetScreen("GameMenu"), 0.0f);
        // The level-up values must be in place before EndOfTheGame, which picks the pop-up instead
        // of going straight to the result.
        level->levelUpInGame = true;
        level->levelUpCoin = 500;
        level->levelUpDiamond = 5;
        level->EndOfTheGame();
        // Gives up after 20 frames, so a missing event can't hang the test; the first test asserts
        // that it came.
        for (int i = 0; i < 20 && !beforeEnd; ++i) Frame();
    }
    // Index 0 is the coin label and index 1 the diamond label. A label is empty until its own
    // count starts.
    std::string Label(size_t i) const { return popUp->currencyTextArray[i]->GetComponent<engine::Text>()->text; }
    TopMenuManager& Header() const { return *TopMenuManager::Instance(); }
};

TEST_F(LevelUpPopupTest, TheHeaderDropsByTheRewardThenCountsBackUpAfterThePopUpHasCounted) {
    ASSERT_TRUE(beforeEnd);
    EXPECT_EQ(Top(), "LevelUpPopupMenu");
    EXPECT_TRUE(Find("Level/MenuCanvas/TopMenu")->activeSelf());
    // The header shows the balance without the reward: 1,500 - 500 = 1,000 coins and 15 - 5 = 10
    // diamonds.
    EXPECT_EQ(Header().coinText->text, "1,000");
    EXPECT_EQ(Header().diamondText->text, "10");
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Level_Up"), sounds.end());

    // The pop-up counts from its show, which began 0.5 s ago.
    ASSERT_FALSE(Label(0).empty());
    EXPECT_GT(std::stoi(Label(0)), 0) << "the coins count first";
    EXPECT_LT(std::stoi(Label(0)), 500);
    EXPECT_TRUE(Label(1).empty());
    // Takes the pop-up to about 1.1 s after its show, when the coins are done. The next runs reach
    // 2.3 s for the diamonds and 3.8 s for the header.
    Run(0.6f);
    EXPECT_EQ(Label(0), "500");
    Run(1.2f);
    EXPECT_EQ(Label(1), "5");
    Run(1.5f);
    EXPECT_EQ(Header().coinText->text, "1,500");
    EXPECT_EQ(Header().diamondText->text, "15");
    EXPECT_EQ(SaveManager::GetCoinCount(), 1500) << "showing the reward pays nothing more";
    EXPECT_EQ(GameStateManager::Instance->currentGameState, GameState::LevelPopUpMenu);
}

TEST_F(LevelUpPopupTest, ContinueLeadsOnToTheResult) {
    // About 3.5 s after the show, both labels have finished, so the button is pressed on a pop-up
    // that has done its counting.
    Run(3.0f);
    engine::Button* next = Find("Level/MenuCanvas/LevelUpPopupMenu/Window/ContinueButton")->GetComponent<engine::Button>();
    next->onClick.Invoke();
    SettleMenus();
    Frame();
    EXPECT_EQ(Top(), "RestartMenu");
    EXPECT_FALSE(level->levelUpInGame);
    EXPECT_FALSE(Find("Level/MenuCanvas/LevelUpPopupMenu")->activeSelf());
}

}  // namespace
