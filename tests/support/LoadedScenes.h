#pragma once
// Objects of the loaded scenes by their path from a root object ("MainMenu/MenuCanvas/Fader"),
// and whether one is shown to the player, for tests that walk the game's own scenes.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace engine::testing {

inline GameObject* FindLoaded(const std::string& path) {
    for (Scene* scene : Runtime::Get().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name == path) return root;
            const std::string prefix = root->name + "/";
            if (path.rfind(prefix, 0) == 0)
                if (GameObject* found = root->Find(path.substr(prefix.size()))) return found;
        }
    return nullptr;
}

// Active in the hierarchy, and interactable when it is a button.
inline bool IsShown(const std::string& path) {
    GameObject* go = FindLoaded(path);
    auto* button = go ? go->GetComponent<Button>() : nullptr;
    return go && go->activeInHierarchy() && (!button || button->IsInteractable());
}

}  // namespace engine::testing
