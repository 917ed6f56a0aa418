#include "engine/scene/ObjectSearch.h"

namespace engine {

GameObject* FindGameObject(const std::string& nameOrPath) {
    size_t slash = nameOrPath.find('/');
    for (Scene* scene : Runtime::Get().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (slash != std::string::npos) {
                if (root->name != nameOrPath.substr(0, slash) || !root->activeSelf()) continue;
                GameObject* found = root->Find(nameOrPath.substr(slash + 1));
                if (found && found->activeInHierarchy()) return found;
                continue;
            }
            GameObject* hit = nullptr;
            root->Walk(
                [&](GameObject& go) {
                    if (hit) return false;
                    if (go.name == nameOrPath) hit = &go;
                    return !hit;
                },
                false);
            if (hit) return hit;
        }
    }
    return nullptr;
}

GameObject* FindGameObjectWithTag(const std::string& tag) {
    for (Scene* scene : Runtime::Get().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            GameObject* hit = nullptr;
            root->Walk(
                [&](GameObject& go) {
                    if (hit) return false;
                    if (go.tag == tag) hit = &go;
                    return !hit;
                },
                false);
            if (hit) return hit;
        }
    }
    return nullptr;
}

}  // namespace engine
