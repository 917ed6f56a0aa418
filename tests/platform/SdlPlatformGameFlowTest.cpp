// The game in the window, from its first start to a played level: the splash, the logo, the
// intro story skipped with its button, the main menu, Map 1 and its level list, level 1 played
// by the headless player, and the result with its stars. Every menu step is a mouse click of
// the window; screenshots of the way are kept in the test output folder.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/util/LogCapture.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuSystem.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "presentation/StarFull.h"
#include "support/LoadedScenes.h"
#include "support/UiTestDriver.h"
#include "support/game/KitchenBot.h"

namespace {

using engine::GameObject;

class SdlPlatformGameFlowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        logs = std::make_unique<engine::LogCapture>();
    }

    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
    static GameObject* Find(const std::string& path) { return engine::testing::FindLoaded(path); }
    // Frames until the condition holds; false after seconds.
    bool Until(const std::function<bool()>& condition, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (condition()) return true;
            platform->Step(kFrame);
        }
        return condition();
    }
    static bool Shown(const std::string& path) { return engine::testing::IsShown(path); }
    // A left click of the mouse on the middle of the object, as the window reports it.
    void Click(const std::string& path) {
        GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        engine::Vector2 screen;
        ASSERT_TRUE(engine::UiTestDriver::ScreenCenter(target, screen)) << path;
        const engine::Vector2 window = platform->letterbox().ToWindow(engine::Vector2{screen.x, 1080.0f - screen.y});
        Push(MouseButton(SDL_MOUSEBUTTONDOWN, int(window.x), int(window.y)));
        platform->Step(kFrame);
        Push(MouseButton(SDL_MOUSEBUTTONUP, int(window.x), int(window.y)));
        platform->Step(kFrame);
    }
    std::string Top(const std::string& canvasPath) const {
        GameObject* canvas = Find(canvasPath);
        MenuSystem* menus = canvas ? canvas->GetComponent<MenuSystem>() : nullptr;
        return menus && menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none";
    }
    void Keep(const std::string& name) {
        SDL_Surface* shot = Screenshot(name);
        ASSERT_NE(shot, nullptr) << name;
        SDL_FreeSurface(shot);
    }
    // Every error of the way; the scenes hold their goal lists, so no report to them is lost.
    std::string Errors() const {
        std::string lines;
        for (const auto& entry : logs->Entries())
            if (entry.level == engine::LogLevel::Error) lines += entry.line + "\n";
        return lines;
    }

    std::unique_ptr<engine::LogCapture> logs;
};

TEST_F(SdlPlatformGameFlowTest, AFirstStartLeadsThroughTheMenusToAPlayedLevelAndItsStars) {
    platform->Launch("VelmoraLogo");
    ASSERT_EQ(Scene(), "VelmoraLogo");
    ASSERT_TRUE(Until([&] { return Scene() == "BrisolaLogo"; }, 6.0f));
    ASSERT_TRUE(Until([&] { return Scene() == "Story"; }, 7.5f)) << "the very first start tells the story";

    Until([] { return false; }, 1.0f);  // the buttons hide themselves when the story starts
    ASSERT_TRUE(Until([&] { return Shown("StoryCanvas/StoryTeller/StoryManager/SkipButton"); }, 20.0f));
    Click("StoryCanvas/StoryTeller/StoryManager/SkipButton");
    ASSERT_TRUE(Until([&] { return Scene() == "MainMenu"; }, 3.0f));
    ASSERT_TRUE(Until([&] { return !Find("MainMenu/MenuCanvas/Fader")->activeSelf(); }, 2.0f));
    platform->Step(kFrame);
    Keep("game_main_menu.png");

    Click("MainMenu/MenuCanvas/MapsMenu/TurkeyMap/MapGroup01/Map01");
    ASSERT_TRUE(Until([&] { return Shown("MainMenu/MenuCanvas/MapInfoPopup/InfoPopup/StartButton"); }, 2.0f));
    Until([] { return false; }, 0.6f);
    Keep("game_map_info.png");
    Click("MainMenu/MenuCanvas/MapInfoPopup/InfoPopup/StartButton");
    ASSERT_TRUE(Until([&] { return Scene() == "Map01"; }, 4.0f));
    ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton"); }, 2.0f));
    Until([] { return false; }, 1.5f);
    Keep("game_level_list.png");

    Click("Level/MenuCanvas/MainMenu(LevelMenu)/LevelScroll/Viewport/Content/LevelButton");
    GamePlayController* level = GamePlayController::Instance.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->lastPlayedLevelID, 0) << "level 1 started";
    ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "GameMenu"; }, 1.0f));

    KitchenBot bot([&] { platform->Step(kFrame); });
    bool pictured = false;
    for (int round = 0; round < 400 && !level->isGameFinished; ++round) {
        bot.PlayLevel(60);
        if (!pictured && level->inGameEarnings > 0) {
            Keep("game_kitchen_in_play.png");
            pictured = true;
        }
    }
    ASSERT_TRUE(level->isGameFinished) << "the level ended";
    ASSERT_TRUE(Until([&] { return Top("Level/MenuCanvas") == "RestartMenu"; }, 3.0f));
    const int stars = level->finalStarCount;
    EXPECT_GE(stars, 1);
    ASSERT_TRUE(Until([&] { return Shown("Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/NextButton"); }, 6.0f));
    Until([] { return false; }, 1.0f);
    Keep("game_result.png");

    int lit = 0;
    for (StarFull* star : Find("Level/MenuCanvas/RestartMenu/RestartWindow/VerticalContainer/Stars")
                              ->GetComponentsInChildren<StarFull>(true))
        if (star->gameObject().activeSelf()) ++lit;
    EXPECT_EQ(lit, stars) << "the result shows the level's stars";
    EXPECT_EQ(SaveManager::GetCoinCount(), 500 + level->totalEarnings) << "the first-install coins and the level's";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
