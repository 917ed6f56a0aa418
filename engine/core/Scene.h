#pragma once
// A loaded scene: its name and its root objects in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, bool persistent = false);
    ~Scene();

    const std::string& name() const { return sceneName; }
    bool isPersistent() const { return persistent; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return int(roots.size()); }

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;
    friend class Blueprints;
    friend class ComponentLists;

    // Appends a tree as the last root (placing it in the frame's order).
    void AdoptRoot(std::unique_ptr<GameObject> root);

    std::string sceneName;
    bool persistent;
    // The keys of the frame's order its objects take (see ComponentLists): the active scene's
    // come before the persistent one's.
    uint64_t orderKey;
    uint64_t orderEnd;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
