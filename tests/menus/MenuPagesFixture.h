/*
 * Loads a menu page scene with a given experience level and finds its MenuSystem, so that tests
 * can press the map page buttons by name and read which map group and which screen are showing.
 */
#pragma once
// The shipped main-menu page scenes, opened at a chosen experience level.
#include <string>

#include "GameAssetsFixture.h"
#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/util/Format.h"
#include "menus/MenuSystem.h"

class MenuPagesFixture : public GameAssetsFixture {
protected:
    MenuSystem* menus = nullptr;

    void Open(const std::string& scene, int experienceLevel) {
        // The level is set before the load, so whatever the scene reads while it starts already
        // sees it.
        SaveManager::SetExperienceLevel(experienceLevel);
        Load(scene);
        menus = Component<MenuSystem>("MainMenu/MenuCanvas");
        ASSERT_NE(menus, nullptr);
    }
    engine::GameObject* PageButton(const std::string& name) const {
        return Find("MainMenu/MenuCanvas/MapsMenu/PageButtons/NewTurkeyButtons/" + name);
    }
    void Click(const std::string& name) { PageButton(name)->GetComponent<engine::Button>()->onClick.Invoke(); }
    bool GroupShown(int page) const {
        // The page number is padded to two digits: page 3 looks up MapGroup03.
        return Find(engine::Format("MainMenu/MenuCanvas/MapsMenu/TurkeyMap/MapGroup{0:D2}", page))->activeSelf();
    }
    std::string Top() const { return menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none"; }
};

