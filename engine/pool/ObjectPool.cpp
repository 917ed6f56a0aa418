/*
 * Keeps inactive clones of a template ready under a text key. Spawn moves an object from a pool's
 * stock to its spawned list and activates it, calling Grow when the stock is empty; Release finds
 * the owning pool through PoolOf and moves the object back. Both lists hold Refs, so objects
 * destroyed elsewhere turn null and are dropped by Prune before the lists are counted or taken
 * from.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/scene/Blueprints.h"
#include "engine/util/Log.h"

namespace engine {

std::map<std::string, ObjectPool::Pool>& ObjectPool::Pools() {
    static std::map<std::string, Pool> pools;
    return pools;
}

namespace {
void Prune(std::vector<Ref<GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<GameObject>& r) { return !r; }), list.end());
}
}  // namespace

void ObjectPool::CreatePool(const std::string& key, const GameObject* templ, int growth, int minimum) {
    RemovePool(key);
    Pool& pool = Pools()[key];
    pool.templ = templ;
    // The token tells Grow whether the template still lives before it follows the raw pointer.
    pool.templToken = templ ? templ->Token() : TokenPtr();
    // At least 1, or an empty pool could never refill: a growth of 0 becomes 1.
    pool.growth = std::max(1, growth);
    GameObject* container = GameObject::Create("Pool " + key);
    pool.container = container;
    if (templ) Grow(pool, std::max(0, minimum));
}

bool ObjectPool::HasPool(const std::string& key) { return Pools().count(key) > 0; }

// Spawned objects are left alone. They then belong to no pool, so Release returns false for them.
void ObjectPool::RemovePool(const std::string& key) {
    auto it = Pools().find(key);
    if (it == Pools().end()) return;
    if (GameObject* c = it->second.container.Get()) Destroy(c);
    for (auto& s : it->second.stock)
        if (GameObject* go = s.Get()) Destroy(go);
    Pools().erase(it);
}

void ObjectPool::RemoveAll() {
    while (!Pools().empty()) RemovePool(Pools().begin()->first);
}

void ObjectPool::Grow(Pool& pool, int count) {
    // With the template gone nothing is made, and Spawn returns null once the stock runs out.
    if (!pool.templToken || !pool.templToken->alive) return;
    if (!pool.container) pool.container = GameObject::Create("Pool");
    for (int i = 0; i < count; ++i) {
        // Made inactive so that its lifecycle waits for the spawn.
        auto tree = Blueprints::BuildDetached(pool.templ->name, pool.templ->Blueprint());
        tree->SetActive(false);
        GameObject* made = Blueprints::Attach(std::move(tree), pool.container.Get(), false);
        if (made) pool.stock.emplace_back(made);
    }
}

GameObject* ObjectPool::Spawn(const std::string& key, GameObject* parent) {
    auto it = Pools().find(key);
    if (it == Pools().end()) return nullptr;
    Pool& pool = it->second;
    // Destroyed objects must go first, or they would hide that the stock is empty and the front
    // could be null.
    Prune(pool.stock);
    if (pool.stock.empty()) Grow(pool, pool.growth);
    if (pool.stock.empty()) return nullptr;
    // Taken from the front while Release adds at the back, so the object that has waited longest
    // is reused first.
    GameObject* go = pool.stock.front().Get();
    pool.stock.erase(pool.stock.begin());
    pool.spawned.emplace_back(go);
    go->SetParent(parent, false);
    // Activated after it has its parent, so its lifecycle starts in its final place.
    go->SetActive(true);
    return go;
}

// Searches both lists of each pool in turn, so the cost grows with the number of pooled objects. A
// dead Ref gives null and would match a null object; IsPooled and Release rule null out
// beforehand.
ObjectPool::Pool* ObjectPool::PoolOf(const GameObject* object, std::string* keyOut) {
    for (auto& [key, pool] : Pools()) {
        for (auto& r : pool.spawned) {
            if (r.Get() == object) {
                if (keyOut) *keyOut = key;
                return &pool;
            }
        }
        for (auto& r : pool.stock) {
            if (r.Get() == object) {
                if (keyOut) *keyOut = key;
                return &pool;
            }
        }
    }
    return nullptr;
}

bool ObjectPool::IsPooled(const GameObject* object) { return object && PoolOf(object) != nullptr; }

bool ObjectPool::Release(GameObject* object) {
    if (!object || !object->IsAlive()) return false;
    Pool* pool = PoolOf(object);
    if (!pool) return false;
    for (auto& r : pool->stock)
        if (r.Get() == object) return true;  // already back
    Prune(pool->spawned);
    pool->spawned.erase(std::remove_if(pool->spawned.begin(), pool->spawned.end(),
                                       [&](const Ref<GameObject>& r) { return r.Get() == object; }),
                        pool->spawned.end());
    // Deactivated before it moves under the container.
    object->SetActive(false);
    if (!pool->container) pool->container = GameObject::Create("Pool");
    object->SetParent(pool->container.Get(), false);
    pool->stock.emplace_back(object);
    return true;
}

int ObjectPool::StockCount(const std::string& key) {
    auto it = Pools().find(key);
    if (it == Pools().end()) return 0;
    Prune(it->second.stock);
    return int(it->second.stock.size());
}

int ObjectPool::SpawnedCount(const std::string& key) {
    auto it = Pools().find(key);
    if (it == Pools().end()) return 0;
    Prune(it->second.spawned);
    return int(it->second.spawned.size());
}

}  // namespace engine
