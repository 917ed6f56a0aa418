#pragma once
// An object of the loaded scenes by its path from a root ("MainMenu/MenuCanvas/Fader"), hidden
// objects included; a root's own name finds the root. None when nothing is there.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine::testing {

inline GameObject* FindInScenes(const std::string& path) {
    for (Scene* scene : Runtime::Get().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name == path) return root;
            const std::string prefix = root->name + "/";
            if (path.rfind(prefix, 0) == 0)
                if (GameObject* found = root->Find(path.substr(prefix.size()))) return found;
        }
    return nullptr;
}

}  // namespace engine::testing
