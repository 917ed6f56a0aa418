#pragma once
// A loaded scene: its name and its root objects in order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : sceneName(std::move(name)), persistent(persistent) {}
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

    std::string sceneName;
    bool persistent;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
