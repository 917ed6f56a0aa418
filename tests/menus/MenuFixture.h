#pragma once
// A clean runtime for menu tests: a fresh preference store, a recording sound backend with
// the shipped bank and a sound manager, an empty analytics hub, captured log lines, and
// helpers that build screens below a "MenuCanvas".
#include <memory>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "engine/core/GameObject.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/LogCapture.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"

class MenuFixture : public GameStateFixture {
protected:
    MenuFixture() : GameStateFixture("menu_tests") {}
    void SetUp() override;
    void TearDown() override;

    // The posted event names since the last call.
    std::vector<std::string> TakeSounds();

    // An object under parent with a canvas group and a screen component of type T.
    template <class T = MenuScreen>
    static T* AddScreen(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::CanvasGroup>();
        return go->AddComponent<T>();
    }
    static float Alpha(const MenuScreen* screen) { return screen->canvasGroup->alpha; }
    static bool Interactable(const MenuScreen* screen) { return screen->canvasGroup->interactable; }
    static bool Active(const MenuScreen* screen) { return screen->gameObject().activeSelf(); }

private:
    size_t soundsTaken = 0;
};
