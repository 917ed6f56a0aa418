/*
 * Runs the base click handling, then starts a routine that waits, begins loading the scene and
 * stays alive until the load is done.
 */
#include "menus/MiniGameStartButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"

REGISTER_COMPONENT(MiniGameStartButton);

void MiniGameStartButton::Configure(const engine::FieldReader& fields) { fields.Read("additionalTime", additionalTime); }

void MiniGameStartButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    StartCoroutine(LoadMiniGame());
}

engine::Routine MiniGameStartButton::LoadMiniGame() {
    // With the default additionalTime the wait is 1.0 + 1.5 = 2.5 s; scene data can change the
    // first part.
    co_await engine::WaitForSeconds(additionalTime + BaseWait);
    auto operation = engine::SceneManager::LoadSceneAsync(SceneName);
    // Made outside the co_await: GCC 12 releases a lambda's captures twice inside one.
    auto loaded = [operation] { return operation->isDone; };
    co_await engine::WaitUntil(loaded);
}
