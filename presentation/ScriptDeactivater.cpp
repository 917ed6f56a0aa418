/*
 * Decides once, in Awake, from the active scene's name whether the components found below this
 * object are switched off.
 */
#include "presentation/ScriptDeactivater.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(ScriptDeactivater);

void ScriptDeactivater::Configure(const engine::FieldReader& fields) { fields.Read("forGameLevels", forGameLevels); }

void ScriptDeactivater::Awake() {
    // The search is case-sensitive and matches anywhere in the name.
    const bool mainMenu = engine::SceneManager::GetActiveScene().name().find("MainMenu") != std::string::npos;
    // Differing flags disable: false in a main menu or true elsewhere. Equal flags change nothing.
    if (forGameLevels != mainMenu) {
        for (engine::Component* component : GetComponentsInChildren<engine::Component>()) {
            if (dynamic_cast<engine::RectTransform*>(component)) continue;  // placement, not behaviour
            component->SetEnabled(false);
        }
    }
}
