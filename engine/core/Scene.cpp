#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> list;
    list.reserve(roots.size());
    for (const auto& r : roots) list.push_back(r.get());
    return list;
}

}  // namespace engine
