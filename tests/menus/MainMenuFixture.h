/*
 * Prepares a main-menu scene with known prices and player progress, so that the state of each map
 * button can be predicted. SetUp puts the requirements table, the saved progress and the scene
 * text in place, and LoadMainMenu then builds the scene from them and finds the canvas and the map
 * panel. Tap presses a map button, and Icon, Shown and Top read the outcome. These helpers need
 * LoadMainMenu first, because menus and panel are null until then.
 */
#pragma once
// The shipped main menu with a test page of five map buttons beside it, on a requirements
// table of the test's own: map 1 (owned by default), map 5 (experience level 8, 1,000 coins),
// map 6 (experience level 3, 2,000 coins and 10 diamonds), map 7 (bought) and a map under
// construction. The player is at experience level 7.
#include <memory>
#include <string>

#include "GameAssetsFixture.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "engine/ui/Image.h"
#include "menus/MapButton.h"
#include "menus/MapInfoSetter.h"
#include "menus/MenuSystem.h"
#include "rewards/GeneralDataCollecter.h"

class MainMenuFixture : public GameAssetsFixture {
protected:
    MenuSystem* menus = nullptr;
    MapInfoSetter* panel = nullptr;
    // Set only when the loaded scene has a "MainMenu/Goals" object; otherwise it keeps its earlier
    // value.
    RecordingGeneralGoals* goals = nullptr;

    void SetUp() override {
        GameAssetsFixture::SetUp();
        auto table = std::make_shared<MapRequirementsInfo>();
        // The arguments follow the order map, experience level, coins, diamonds, multiplier; the
        // three integers after the map are easy to swap unnoticed.
        auto row = [](int map, int xp, int coins, int diamonds, float modifier) {
            MapRequirementsInfo::Modifier m;
            m.mapID = map;
            m.RequiredXP = xp;
            m.RequiredCoin = coins;
            m.RequiredDiamond = diamonds;
            m.XPMultiplier = modifier;
            return m;
        };
        // At experience level 7 the player is one level short of map 5, which asks for 8, but well
        // past map 6, which asks for 3, so only the price stands in the way there. Map 9 has no
        // row; its button carries its own required level of 21.
        table->modifiers = {row(1, 1, 0, 0, 1.0f), row(5, 8, 1000, 0, 2.0f), row(6, 3, 2000, 10, 12.5f),
                            row(7, 2, 500, 0, 1.0f)};
        // Replaces the shared table before any scene is loaded, so the map buttons find these rows
        // when they start.
        MapRequirementsInfo::SetInstance(table);
        SaveManager::SetExperienceLevel(7);
        // Purchases are saved under the map's name with two digits, "Map07", while the buttons and
        // the table use the number 7.
        SaveManager::SaveIsMapPurchased("Map07", true);
        // The scene exists only in memory, under the path that loading "MainMenu" looks up. The
        // names below "TestPage" are the ones that Map, Icon and Tap accept.
        Files().memory.Add("Scenes/MainMenu", R"({"objects": [
            {"name": "CommonVariables", "components": [{"type": "CommonVariables"}]},
            {"name": "CommonDataManager", "components": [{"type": "CommonDataManager"}]},
            {"name": "MainMenu", "children": [
                {"template": "Prefabs/Menus/MainMenuCanvas"},
                {"name": "TestPage", "components": [{"type": "MapIconList",
                    "mapIcons": ["IconLocked", "IconBuilding", "IconOwned", "IconForSale"]}], "children": [
                    {"name": "One", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MapButton", "mapID": 1}],
                     "children": [{"name": "ForSaleText", "components": [{"type": "Text"}]},
                                  {"name": "ShineButtonEffect", "components": [{"type": "Image"}]}]},
                    {"name": "Five", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MapButton", "mapID": 5}],
                     "children": [{"name": "ForSaleText", "components": [{"type": "Text"}]},
                                  {"name": "ShineButtonEffect", "components": [{"type": "Image"}]}]},
                    {"name": "Six", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MapButton", "mapID": 6}],
                     "children": [{"name": "ForSaleText", "components": [{"type": "Text"}]},
                                  {"name": "ShineButtonEffect", "components": [{"type": "Image"}]}]},
                    {"name": "Seven", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "MapButton", "mapID": 7}],
                     "children": [{"name": "ForSaleText", "components": [{"type": "Text"}]},
                                  {"name": "ShineButtonEffect", "components": [{"type": "Image"}]}]},
                    {"name": "Building", "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "MapButton", "mapID": 9, "isUnderConstruction": true, "requiredExperienceLevel": 21}],
                     "children": [{"name": "ForSaleText", "components": [{"type": "Text"}]}]}]},
                {"name": "Goals"}]}]})");
    }

    // Another scene name may be given, but it must also hold "MainMenu/MenuCanvas" with its
    // "MapInfoPopup", or the assertions below fail.
    void LoadMainMenu(const std::string& scene = "MainMenu") {
        engine::SceneManager::LoadScene(scene);
        if (engine::GameObject* goalsObject = Find("MainMenu/Goals")) {
            // The recorder and the collector are added between the load and the first frame, so
            // they are present when that frame runs.
            goals = goalsObject->AddComponent<RecordingGeneralGoals>();
            goalsObject->AddComponent<GeneralDataCollecter>();
        }
        Frame();
        // The canvas comes from the template "MainMenuCanvas" but is found in the scene as
        // "MenuCanvas".
        menus = Component<MenuSystem>("MainMenu/MenuCanvas");
        panel = Component<MapInfoSetter>("MainMenu/MenuCanvas/MapInfoPopup");
        ASSERT_NE(menus, nullptr);
        ASSERT_NE(panel, nullptr);
        // Empties everything the start produced, including the analytics, so a test can compare
        // the journals with its own actions alone.
        Logs().Clear();
        TakeSounds();
        analytics.clear();
        analyticsTexts.clear();
    }
    MapButton* Map(const std::string& name) const { return Component<MapButton>("MainMenu/TestPage/" + name); }
    // Reads the sprite's name, which can be compared with the names in the page's mapIcons list,
    // such as "IconOwned".
    std::string Icon(const std::string& name) const { return Map(name)->buttonImage->sprite.name; }
    std::string Top() const { return menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none"; }
    // True only if the object and all its parents are active. A path that doesn't exist also gives
    // false, so a misspelt one looks like a hidden object.
    bool Shown(const std::string& pathBelowCanvas) const {
        engine::GameObject* go = Find("MainMenu/MenuCanvas/" + pathBelowCanvas);
        return go && go->activeInHierarchy();
    }
    void Tap(const std::string& name) {
        // Calls the map button's handler directly and so bypasses the Button component, including
        // its interactable state.
        Map(name)->OnButtonClick();
        // Waits for a screen change started by the tap, for 20 frames at most. If the tap changes
        // no screen, the lock is free and no frame runs.
        for (int i = 0; i < 20 && menus->menuChangeLock; ++i) Frame();
    }
};
