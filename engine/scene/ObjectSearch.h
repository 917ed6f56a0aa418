#pragma once
// Searches over every loaded scene: the active one first, then the persistent one.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : Runtime::Get().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> all;
    for (Scene* scene : Runtime::Get().LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) all.push_back(t);
        }
    }
    return all;
}

// An active object by name, or by path from a root ("Canvas/Panel").
GameObject* FindGameObject(const std::string& nameOrPath);
GameObject* FindGameObjectWithTag(const std::string& tag);

}  // namespace engine
