#pragma once
// The component of type T on the object at a path below an object ("Window/Title"), or none when
// the object, the path or the component is missing.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* FindComponent(GameObject* under, const std::string& path) {
    GameObject* go = under ? under->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
