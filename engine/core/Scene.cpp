/*
 * Keeps a scene's root objects in order and owns them; callers get plain pointers that must not
 * outlive the roots.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// 2^62 parts the keys: a persistent scene runs from it to 2^63, which still fits 64 bits, the
// other from 1 up to it.
constexpr uint64_t kPersistentKeys = uint64_t(1) << 62;
}  // namespace

Scene::Scene(std::string name, bool persistent)
    : sceneName(std::move(name)),
      persistent(persistent),
      orderKey(persistent ? kPersistentKeys : 1),
      orderEnd(persistent ? 2 * kPersistentKeys : kPersistentKeys) {}

// Defaulted here, where GameObject is complete, because the unique_ptrs in roots must delete it.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> list;
    list.reserve(roots.size());
    for (const auto& r : roots) list.push_back(r.get());
    return list;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    // Taken before the move below empties root, which must not be null.
    GameObject& raw = *root;
    raw.parentObject = nullptr;
    raw.ownerScene = this;
    roots.push_back(std::move(root));
    raw.RefreshInherited();
    Runtime::Get().Lists().Placed(raw);
}

}  // namespace engine
