/*
 * On a click, waits in a routine and then loads a menu scene asynchronously, following the load
 * until it is done.
 */
#include "menus/GoToMainMenu.h"

#include <memory>
#include <string>

#include "data/CommonVariables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"

REGISTER_COMPONENT(GoToMainMenu);

void GoToMainMenu::Configure(const engine::FieldReader& fields) { fields.Read("additionalTime", additionalTime); }

void GoToMainMenu::OnButtonClick() {
    ButtonType::OnButtonClick();
    StartCoroutine(LoadLastMainMenu());
}

engine::Routine GoToMainMenu::LoadLastMainMenu() {
    // By default 1 + 1.5 = 2.5 seconds.
    co_await engine::WaitForSeconds(additionalTime + 1.5f);
    // Read after the wait, so the latest value counts; without the shared variables the scene is
    // "MainMenu".
    CommonVariables* variables = CommonVariables::Instance.Get();
    const std::string scene = variables ? variables->LastActiveTurkeyMap : std::string("MainMenu");
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(scene);
    while (load && !load->isDone) co_await engine::NextFrame{};
}
