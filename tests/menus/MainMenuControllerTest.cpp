// A main-menu scene starts with game time running, the menu music and the main-menu state.
#include <algorithm>

#include "engine/core/Time.h"
#include "kitchen/GameStateManager.h"
#include "menus/fixtures/GameAssetsFixture.h"

namespace {

class MainMenuControllerTest : public GameAssetsFixture {};

TEST_F(MainMenuControllerTest, TheMainMenuPlaysTheMenuMusicWithTimeRunning) {
    engine::Time::SetTimeScale(0.0f);
    Load("MainMenu");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Play_Level_Music"), sounds.end());
    ASSERT_NE(GameStateManager::Instance.Get(), nullptr);
    EXPECT_EQ(GameStateManager::Instance->currentGameState, GameState::InMainMenu);
}

}  // namespace
