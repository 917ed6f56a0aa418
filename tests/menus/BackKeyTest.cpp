/*
 * Presses Escape in level scenes and main menu scenes and checks which screen, game state and
 * reported events follow. A test loads a scene, pushes screens over the start screen, sets the
 * game state and then presses the key through a driver that advances the fixture's frames. The
 * frames run after a press let the screen change finish, because a press made during a fade is
 * ignored. A table covers the reaction to each game state in a level; single tests cover timing,
 * blocked presses and the main menu, whose scenes are built by a second fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/KeyCode.h"
#include "menus/fixtures/LevelMenuFixture.h"
#include "support/UiTestDriver.h"

using engine::GameObject;
using engine::KeyCode;

namespace {

// Adds the key driver and an optional focus tutorial to the level scene. focus stays null unless
// the scene is loaded through LoadLevelWithFocus.
class BackKeyTest : public LevelMenuFixture {
protected:
    engine::UiTestDriver ui{[this] { Frame(); }};
    FakeFocusMaskManager* focus = nullptr;

    void LoadLevelWithFocus() {
        LoadLevelScene([this](GameObject* canvas) {
            focus = GameObject::Create("Focus", canvas->parent())->AddComponent<FakeFocusMaskManager>();
            // The mask starts hidden, so in the table the tutorial holds the key back through
            // canShow and not through a visible mask.
            focus->focusMaskObject = GameObject::Create("Mask", focus->gameObject().parent());
            focus->focusMaskObject->SetActive(false);
        });
    }
};

struct BackCase {
    const char* name;
    GameState state;
    // From bottom to top: the last name is the current screen when the key is pressed, and the one
    // before it often decides the outcome.
    std::vector<std::string> pushed;  // above the start screen "MainMenu(LevelMenu)"
    bool focusCanShow;
    // "MainMenu scene" is a marker and no screen name; the test compares the active scene instead
    // when it finds it.
    std::string top;  // the current screen afterwards; "MainMenu scene" when the main menu loaded
    std::vector<std::string> events;
    // GoogleTest finds this function by argument type and prints the case name in a failure in
    // place of the raw bytes of the struct.
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

class BackKeyTableTest : public BackKeyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTableTest, TheBackKeyActsByTheGameState) {
    const BackCase& c = GetParam();
    LoadLevelWithFocus();
    focus->canShow = c.focusCanShow;
    Push(c.pushed);
    SetState(c.state);
    // The level pop-up state needs a level-up in progress. The key has to end it, which the check
    // of levelUpInGame at the end confirms.
    if (c.state == GameState::LevelPopUpMenu) {
        level->levelUpInGame = true;
        level->levelUpCoin = 5;
        level->levelUpDiamond = 2;
    }
    // Drops what the set-up recorded, so that the comparison sees the events of the key alone.
    events.clear();

    ui.PressKey(KeyCode::Escape);
    // A screen change takes about ten frames, so 25 leave room for two in a row.
    Frames(25);

    if (c.top == "MainMenu scene") {
        EXPECT_EQ(ActiveScene(), "MainMenu");
        // The level scene has been replaced by now, so its menus are not touched any more.
        return;
    }
    EXPECT_EQ(ActiveScene(), "Map01");
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(menus->escapeLock);
    if (c.state == GameState::LevelPopUpMenu) {
        EXPECT_FALSE(level->levelUpInGame);
    }
}

// Several states look at the screen below the current one. Paused resumes only with GameMenu
// below. A finished game leaves for the main menu scene over PauseMenu or RestartMenu, quits to
// the level list over GameMenu or LevelUpPopupMenu, and otherwise just goes back. The value 42 has
// no case of its own and also goes back.
INSTANTIATE_TEST_SUITE_P(
    States, BackKeyTableTest,
    ::testing::Values(
        BackCase{"InGamePauses", GameState::InGame, {"GameMenu"}, false, "PauseMenu", {"Pause"}},
        BackCase{"PausedOverTheGameResumes", GameState::Paused, {"GameMenu", "PauseMenu"}, false, "GameMenu",
                 {"Resume"}},
        BackCase{"PausedElsewhereOnlyGoesBack", GameState::Paused, {"PauseMenu"}, false, "MainMenu(LevelMenu)", {}},
        BackCase{"InMiniGameDoesNothing", GameState::InMiniGame, {"GameMenu"}, false, "GameMenu", {}},
        BackCase{"InGameMenuGoesBack", GameState::InGameMenu, {"GameMenu"}, false, "MainMenu(LevelMenu)", {}},
        BackCase{"InGameMenuOnTheOnlyScreenLeaves", GameState::InGameMenu, {}, false, "MainMenu scene", {}},
        BackCase{"InGameMenuWaitsForTheFocusTutorial", GameState::InGameMenu, {"GameMenu"}, true, "GameMenu", {}},
        BackCase{"FinishedFromThePauseMenuLeaves", GameState::GameIsFinished, {"PauseMenu", "UpgradeMenu"}, false,
                 "MainMenu scene", {}},
        BackCase{"FinishedFromTheResultLeaves", GameState::GameIsFinished, {"RestartMenu", "UpgradeMenu"}, false,
                 "MainMenu scene", {}},
        BackCase{"FinishedOverTheGameQuitsToTheLevelList", GameState::GameIsFinished, {"GameMenu", "UpgradeMenu"},
                 false, "MainMenu(LevelMenu)", {"Quit"}},
        BackCase{"FinishedOverTheLevelUpQuitsToTheLevelList", GameState::GameIsFinished,
                 {"LevelUpPopupMenu", "UpgradeMenu"}, false, "MainMenu(LevelMenu)", {"Quit"}},
        BackCase{"FinishedElsewhereGoesBack", GameState::GameIsFinished, {"UpgradeMenu"}, false,
                 "MainMenu(LevelMenu)", {}},
        BackCase{"FinishedWaitsForTheFocusTutorial", GameState::GameIsFinished, {"GameMenu", "UpgradeMenu"}, true,
                 "UpgradeMenu", {}},
        BackCase{"LevelUpPopUpEndsTheLevelWithTheResult", GameState::LevelPopUpMenu, {"GameMenu", "LevelUpPopupMenu"},
                 false, "RestartMenu", {"EndOfGame"}},
        BackCase{"AnUnknownStateGoesBack", GameState(42), {"GameMenu"}, false, "MainMenu(LevelMenu)", {}}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

TEST_F(BackKeyTest, PausedOverTheGameResumesBeforeThePauseScreenHasFaded) {
    LoadLevelScene();
    Push({"GameMenu", "PauseMenu"});
    level->PauseTheGame();
    ASSERT_EQ(GameStateManager::Instance->currentGameState, GameState::Paused);
    MenuScreen* pause = menus->GetScreen("PauseMenu");

    ui.PressKey(KeyCode::Escape);
    // Checked straight after the press, without waiting for the fade: the time scale and the state
    // are already back while the pause screen is still visible.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(GameStateManager::Instance->currentGameState, GameState::InGame);
    EXPECT_TRUE(Active(pause));
    EXPECT_GT(Alpha(pause), 0.0f);
}

TEST_F(BackKeyTest, InGameThePauseScreenOpensAndTheGameStops) {
    LoadLevelScene();
    Push({"GameMenu"});
    SetState(GameState::InGame);
    ui.PressKey(KeyCode::Escape);
    // The game must stand still directly after the press; the frames that follow serve the screen
    // change.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(GameStateManager::Instance->currentGameState, GameState::Paused);
    Frames(15);
    EXPECT_EQ(Top(), "PauseMenu");  // the fades ran on real time
    EXPECT_EQ(Alpha(menus->GetScreen("PauseMenu")), 1.0f);
}

TEST_F(BackKeyTest, IgnoredWhileTheTutorialRunsOrTheScreenForbidsIt) {
    LoadLevelScene();
    Push({"GameMenu"});
    SetState(GameState::InGameMenu);

    // One obstacle at a time: first the tutorial, then the screen's own BackButtonEnabled. The
    // third press has neither and goes back, which shows that the first two were held back by
    // these flags.
    tutorial->isTutorialActive = true;
    ui.PressKey(KeyCode::Escape);
    Frames(12);
    EXPECT_EQ(Top(), "GameMenu");

    tutorial->isTutorialActive = false;
    menus->CurrentScreen()->BackButtonEnabled = false;
    ui.PressKey(KeyCode::Escape);
    Frames(12);
    EXPECT_EQ(Top(), "GameMenu");

    menus->CurrentScreen()->BackButtonEnabled = true;
    ui.PressKey(KeyCode::Escape);
    Frames(12);
    EXPECT_EQ(Top(), "MainMenu(LevelMenu)");
}

TEST_F(BackKeyTest, APressDuringAFadeIsIgnoredAndTheNextPressIsHandled) {
    LoadLevelScene();
    Push({"GameMenu", "UpgradeMenu", "RestartMenu"});
    SetState(GameState::InGameMenu);

    ui.PressKey(KeyCode::Escape);  // back to UpgradeMenu: a change of ten frames
    ui.PressKey(KeyCode::Escape);  // still fading
    // If both presses counted, GameMenu would be on top. Once the change is done escapeLock must
    // be released again, or the third press would be lost as well.
    Frames(12);
    EXPECT_EQ(Top(), "UpgradeMenu");
    EXPECT_FALSE(menus->escapeLock);

    ui.PressKey(KeyCode::Escape);
    Frames(12);
    EXPECT_EQ(Top(), "GameMenu");
}

// Builds small main menu scenes under a chosen name, since the reaction to the key differs between
// them. menus and focus are set while the scene is being built.
class MainMenuBackKeyTest : public MenuFixture {
protected:
    engine::UiTestDriver ui{[this] { Frame(); }};
    MenuSystem* menus = nullptr;
    FakeFocusMaskManager* focus = nullptr;

    void LoadMainMenu(const std::string& sceneName) {
        engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) { GameObject::Create("Fresh"); });
        engine::SceneManager::RegisterScene(sceneName, [this](engine::Scene&) {
            GameObject* canvas = GameObject::Create("MenuCanvas");
            menus = canvas->AddComponent<MenuSystem>();
            for (const char* screen : {"MapsMenu", "Settings"}) AddScreen(canvas, screen);
            for (const char* popUp : {"LoadingScreenPopup", "QuitPopupMenu"}) AddScreen<PopUpMenu>(canvas, popUp);
            focus = GameObject::Create("Focus")->AddComponent<FakeFocusMaskManager>();
            focus->focusMaskObject = GameObject::Create("Mask", &focus->gameObject());
            focus->focusMaskObject->SetActive(false);
            GameObject::Create("States")->AddComponent<GameStateManager>()->currentGameState = GameState::InMainMenu;
        });
        engine::SceneManager::LoadScene(sceneName);
        Frame();
    }
    // Gives "none" when there is no current screen, so a comparison fails with a readable text
    // instead of following a null pointer.
    std::string Top() const { return menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none"; }
};

TEST_F(MainMenuBackKeyTest, OnTheOnlyScreenTheQuitPopUpOpens) {
    LoadMainMenu("MainMenu03");
    ui.PressKey(KeyCode::Escape);
    Frames(6);
    EXPECT_EQ(Top(), "QuitPopupMenu");
}

TEST_F(MainMenuBackKeyTest, OnTheOnlyScreenOfMainMenu02TheMainMenuLoads) {
    LoadMainMenu("MainMenu02");
    ui.PressKey(KeyCode::Escape);
    // The loading pop-up is there directly after the press; the scene itself follows within the
    // next 20 frames.
    EXPECT_EQ(Top(), "LoadingScreenPopup");
    Frames(20);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(MainMenuBackKeyTest, WithSeveralScreensItGoesBackUnlessTheFocusMaskIsShown) {
    LoadMainMenu("MainMenu03");
    menus->ShowScreen(menus->GetScreen("Settings"), 0.0f);

    // Here the visible mask is what holds the key back; canShow is left untouched.
    focus->focusMaskObject->SetActive(true);
    ui.PressKey(KeyCode::Escape);
    Frames(12);
    EXPECT_EQ(Top(), "Settings");

    focus->focusMaskObject->SetActive(false);
    ui.PressKey(KeyCode::Escape);
    Frames(12);
    EXPECT_EQ(Top(), "MapsMenu");
}

TEST_F(MainMenuBackKeyTest, WithoutAGameStateItOnlyGoesBackOrLogs) {
    LoadMainMenu("MainMenu03");
    GameStateManager::Instance->gameObject().SetActive(false);
    engine::Destroy(&GameStateManager::Instance->gameObject());
    // Destruction takes effect with the frame, after which Instance must read as empty.
    Frame();
    ASSERT_FALSE(GameStateManager::Instance);

    ui.PressKey(KeyCode::Escape);
    // With MapsMenu as the sole screen there is nothing to go back to, so the key logs a message
    // and leaves the screen as it is.
    EXPECT_TRUE(Logs().Contains("MenuSystem - Something Wrong With GoBack Button"));
    EXPECT_EQ(Top(), "MapsMenu");
}

}  // namespace
