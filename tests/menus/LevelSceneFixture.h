#pragma once
// A level scene "Map01" of the shipped map content with the shipped level menus (the
// "MapMenuCanvas" template) and no kitchen stations: the menus are driven through the same
// calls the kitchen makes. The account-wide goals and the missions are recorded.
#include "GameAssetsFixture.h"
#include "data/DataManager.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuManager.h"
#include "menus/MenuSystem.h"

class LevelSceneFixture : public GameAssetsFixture {
protected:
    GamePlayController* level = nullptr;
    MenuManager* hud = nullptr;
    MenuSystem* menus = nullptr;
    RecordingGeneralGoals* goals = nullptr;
    RecordingMissions* missions = nullptr;

    void SetUp() override {
        GameAssetsFixture::SetUp();
        Files().memory.Add("Scenes/Map01", R"({"objects": [
            {"name": "CommonDataManager", "components": [{"type": "CommonDataManager"}]},
            {"name": "CommonVariables", "components": [{"type": "CommonVariables"}]},
            {"name": "Goals"},
            {"name": "Level", "components": [{"type": "GameTutorialManager"}, {"type": "GameStateManager"}],
             "children": [{"name": "Kitchen", "components": [{"type": "GamePlayController", "mapID": 1}]},
                          {"template": "Prefabs/Menus/MapMenuCanvas"}]}]})");
    }

    // Loads the level scene; its menus start on the level list after the first frame.
    void LoadLevel() {
        engine::SceneManager::LoadScene("Map01");
        engine::GameObject* goalsObject = Find("Goals");
        goals = goalsObject->AddComponent<RecordingGeneralGoals>();
        missions = goalsObject->AddComponent<RecordingMissions>();
        Frame();
        level = GamePlayController::Instance.Get();
        hud = level ? level->menuManager.Get() : nullptr;
        menus = level ? level->menuSystem.Get() : nullptr;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(menus, nullptr);
        Logs().Clear();
        TakeSounds();
    }

    // The level's values as a started level has them, without running its customers.
    void PrepareLevel(int levelID, float goalMoney) {
        level->lastPlayedLevelID = levelID;
        level->dataManager->SetLevelInfo(levelID);
        level->goalMoney = goalMoney;
        hud->GameStartMenu();
    }

    std::string Top() const { return menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none"; }
    // Runs frames until no screen change runs.
    void SettleMenus() {
        for (int i = 0; i < 40 && menus->menuChangeLock; ++i) Frame();
    }
};
