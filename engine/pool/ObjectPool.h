#pragma once
// Object pools keyed by text. A pool clones its template; spawned objects are active, released
// ones go back inactive under the pool's container. Releasing twice is harmless.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ObjectPool {
public:
    // Makes (or replaces) the pool under key with `minimum` objects in stock, growing by
    // `growth` whenever it runs dry. The stock lives under a container in the active scene.
    static void CreatePool(const std::string& key, const GameObject* templ, int growth, int minimum);
    static bool HasPool(const std::string& key);
    static void RemovePool(const std::string& key);
    static void RemoveAll();

    // An active object from the pool under parent, or none when there is no such pool.
    static GameObject* Spawn(const std::string& key, GameObject* parent = nullptr);
    // Puts an object back. False when it belongs to no pool (the caller destroys it).
    static bool Release(GameObject* object);
    static bool IsPooled(const GameObject* object);

    static int StockCount(const std::string& key);
    static int SpawnedCount(const std::string& key);

private:
    struct Pool {
        const GameObject* templ = nullptr;
        TokenPtr templToken;
        int growth = 1;
        Ref<GameObject> container;
        std::vector<Ref<GameObject>> stock;
        std::vector<Ref<GameObject>> spawned;
    };
    static std::map<std::string, Pool>& Pools();
    static void Grow(Pool& pool, int count);
    static Pool* PoolOf(const GameObject* object, std::string* keyOut = nullptr);
};

}  // namespace engine
