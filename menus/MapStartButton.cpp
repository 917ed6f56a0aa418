/*
 * A click checks that the enclosing panel holds a map ID, then starts a coroutine that waits and
 * loads the scene of that name.
 */
#include "menus/MapStartButton.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"
#include "menus/MapInfoSetter.h"

REGISTER_COMPONENT(MapStartButton);

void MapStartButton::Configure(const engine::FieldReader& fields) { fields.Read("additionalTime", additionalTime); }

void MapStartButton::Awake() {
    ButtonType::Awake();
    mapInfoSetter = GetComponentInParent<MapInfoSetter>();
}

void MapStartButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    MapInfoSetter* panel = mapInfoSetter.Get();
    if (!panel || panel->mapID.empty()) {
        engine::Log::Error("MapID is null");
        return;
    }
    StartCoroutine(LoadNewScene());
}

engine::Routine MapStartButton::LoadNewScene() {
    // The name is copied before the wait, so a panel that shows another map or is destroyed
    // meanwhile does not change which scene loads.
    const std::string scene = mapInfoSetter ? mapInfoSetter->mapID : std::string();
    // With the default additionalTime of 1 the wait is 2.5 s.
    co_await engine::WaitForSeconds(additionalTime + BaseWait);
    auto operation = engine::SceneManager::LoadSceneAsync(scene);
    // Made outside the co_await: GCC 12 releases a lambda's captures twice inside one.
    auto loaded = [operation] { return operation->isDone; };
    co_await engine::WaitUntil(loaded);
}
