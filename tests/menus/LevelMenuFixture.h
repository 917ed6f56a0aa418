/*
 * Builds a level scene in code and lets a test drive its menus and read back what the level
 * announced. SetUp hooks the journal to the level events and registers a near-empty main-menu
 * scene. A test then calls LoadLevelScene, which fills the menus, level and tutorial pointers, and
 * after that moves screens with Push and the game state with SetState. The events are static and
 * outlive a test, so TearDown has to empty them.
 */
#pragma once
// A level scene "Map01" for menu tests: the level controller, the game-state holder, the
// in-level tutorial, and a "MenuCanvas" with the screens the level's menus use. The level
// events are written to a journal.
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/scene/SceneManager.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GameStateManager.h"
#include "menus/FocusMaskManager.h"
#include "menus/PopUpMenu.h"
#include "tutorial/GameTutorialManager.h"

// The focus tutorial as a test wants it.
class FakeFocusMaskManager : public FocusMaskManager {
public:
    // CanShow returns this value as it stands, so a test can switch the answer at any moment; it
    // starts as no.
    bool canShow = false;
    bool CanShow() override { return canShow; }
};

class LevelMenuFixture : public MenuFixture {
protected:
    MenuSystem* menus = nullptr;
    GamePlayController* level = nullptr;
    GameTutorialManager* tutorial = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        MenuFixture::SetUp();
        Join(GamePlayController::OnGamePause, "Pause");
        Join(GamePlayController::OnGameResume, "Resume");
        Join(GamePlayController::OnGameRestart, "Restart");
        Join(GamePlayController::OnGameQuit, "Quit");
        Join(GamePlayController::OnEndOfGame, "EndOfGame");
        Join(GamePlayController::OnGameBeforeEndOfGame, "BeforeEndOfGame");
        // Gives the level a main-menu scene to leave for. ActiveScene then reads "MainMenu", and
        // the single object "Fresh" proves that the new scene was really built.
        engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) { engine::GameObject::Create("Fresh"); });
    }
    void TearDown() override {
        MenuFixture::TearDown();
        // The handlers added by Join capture this fixture. Left in the static events, they would
        // write into a destroyed object when the next test raises one.
        for (GamePlayController::GamePlayEvent* e :
             {&GamePlayController::OnGameStart, &GamePlayController::OnGamePause, &GamePlayController::OnGameResume,
              &GamePlayController::OnGameRestart, &GamePlayController::OnEndOfGame, &GamePlayController::OnGameQuit,
              &GamePlayController::OnGameBeforeEndOfGame, &GamePlayController::OnResetGameMechanics})
            e->Clear();
    }

    void Join(GamePlayController::GamePlayEvent& levelEvent, const std::string& name) {
        // The name is captured by value because the handler runs long after Join has returned; the
        // journal keeps the order in which events were raised.
        levelEvent += [this, name] { events.push_back(name); };
    }

    // Builds and starts the level scene; extra adds objects below the canvas.
    void LoadLevelScene(const std::function<void(engine::GameObject* canvas)>& extra = {}) {
        // The pointers are assigned inside the builder, so they stay null until the scene is
        // loaded. The copy of extra keeps the callback alive with the registration.
        engine::SceneManager::RegisterScene("Map01", [this, extra](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::Create("Level");
            tutorial = root->AddComponent<GameTutorialManager>();
            level = engine::GameObject::Create("Kitchen", root)->AddComponent<GamePlayController>();
            engine::GameObject* canvas = engine::GameObject::Create("MenuCanvas", root);
            menus = canvas->AddComponent<MenuSystem>();
            for (const char* screen : {"MainMenu(LevelMenu)", "GameMenu", "PauseMenu", "RestartMenu", "UpgradeMenu"})
                AddScreen(canvas, screen);
            for (const char* popUp : {"LevelUpPopupMenu", "LoadingScreenPopup", "QuitPopupMenu"})
                AddScreen<PopUpMenu>(canvas, popUp);
            // Runs after all the standard screens exist but before the GameStateManager is added,
            // so extra can't rely on the one this scene creates.
            if (extra) extra(canvas);
            engine::GameObject::Create("States")->AddComponent<GameStateManager>();
        });
        engine::SceneManager::LoadScene("Map01");
        Frame();
        // Drops what starting the scene logged and played, so a test sees only its own effects.
        // The events journal is not emptied here.
        Logs().Clear();
        TakeSounds();
    }

    // Pushes screens at once, as earlier changes would have.
    void Push(const std::vector<std::string>& names) {
        // Each screen goes on top of the one before, so the last name ends up as Top(). The zero
        // duration avoids waiting for a transition between them.
        for (const std::string& name : names) menus->ShowScreen(menus->GetScreen(name), 0.0f);
    }
    // Needs a loaded level scene, since the state holder is created there.
    void SetState(GameState state) { GameStateManager::Instance->currentGameState = state; }
    std::string Top() const { return menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none"; }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }
};
