// The playfield in the window while a cube flies, drawn by the desktop platform's offscreen
// driver and kept in the test output folder.
#ifdef REWARDS_SCREENSHOTS

#include <gtest/gtest.h>

#include <string>

#include "data/SaveManager.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/util/Random.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "rewards/fixtures/MiniGameBot.h"
#include "rewards/screens/MiniGameManager.h"
#include "rewards/screens/SlingShot.h"
#include "support/LoadedScenes.h"
#include "support/UiTestDriver.h"

namespace {

// Plays one throw in the real game window, stops while the cube is in the air and checks the
// colour drawn at its position. The waits, the pointer driver and the bot all advance through the
// same platform step, so game and picture stay together. The coins are saved before the scene
// loads, and the round is entered by a tap.
class MiniGameScreenshotTest : public GameWindowFixture {
protected:
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) platform->Step(kFrame);
    }
    engine::UiTestDriver ui{[this] { platform->Step(kFrame); }};
};

TEST_F(MiniGameScreenshotTest, ThePlayfieldInFlight) {
    engine::Random::Seed(7);
    SaveManager::Init();
    SaveManager::SetCoinCount(1000);
    engine::SceneManager::LoadScene("MiniGame");
    Run(0.5f);
    engine::GameObject* coins = engine::testing::FindLoaded("MiniGameRoot/MenuCanvas/MiniGameMenu/StartButtons/CoinButton");
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(ui.TapObject(coins));
    Run(1.0f);
    MiniGameBot bot(ui, [this] { platform->Step(kFrame); });
    ASSERT_TRUE(bot.ThrowOnce());
    MiniGameManager* game = engine::FindObjectOfType<MiniGameManager>();
    ASSERT_NE(game, nullptr);
    engine::GameObject* cube = game->CurrentSugar();
    ASSERT_NE(cube, nullptr);
    Run(0.45f);
    // A cube that had already landed would make the pixel check below meaningless.
    ASSERT_EQ(game->slingshot->slingshotState, SlingshotState::SugarFlying);
    engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(cube->transform().position());
    SDL_Surface* shot = Screenshot("minigame_flight.png");
    ASSERT_NE(shot, nullptr);
    // The cube is drawn white where it flies, well above the table and the spoon.
    const engine::Vector2 window = platform->letterbox().ToWindow(engine::Vector2{at.x, 1080.0f - at.y});
    SDL_Color c = PixelOf(shot, SDL_Point{int(window.x), int(window.y)});
    // EXPECT lets the test go on after a mismatch, so the surface is still freed.
    EXPECT_TRUE(NearColor(c, 0xFF, 0xFD, 0xF4, 40)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_GT(at.y, 540.0f);
    SDL_FreeSurface(shot);
}

}  // namespace

#endif
