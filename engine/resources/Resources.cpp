/*
 * Keeps one object per pair of type and path, made from text on first request and owned here until
 * UnloadAll. A load looks in the cache, then in the remembered misses, and only then reads the
 * text and runs the type's factory. A type must be registered before its first load, since a miss
 * is kept even if a factory arrives later.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

using Key = std::pair<std::type_index, std::string>;

struct State {
    std::string assetsRoot;
    std::shared_ptr<ResourceLoader> loader;
    std::map<Key, std::unique_ptr<void, void (*)(void*)>> cache;
    // Only the key's presence counts. An entry stays until UnloadAll or a Store under the same
    // key, so a file that appears later goes unnoticed until then.
    std::map<Key, bool> missing;
    // Objects replaced under their path: what was handed out stays valid until UnloadAll.
    std::vector<std::unique_ptr<void, void (*)(void*)>> replaced;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

std::map<std::type_index, Resources::ErasedFactory>& Resources::Factories() {
    static std::map<std::type_index, ErasedFactory> factories = [] {
        std::map<std::type_index, ErasedFactory> f;
        f[std::type_index(typeid(TextAsset))] = [](const std::string& path, const std::string& text) {
            return Holder(new TextAsset{path, text}, [](void* p) { delete static_cast<TextAsset*>(p); });
        };
        return f;
    }();
    return factories;
}

std::string Resources::AssetsRoot() {
    if (!Shared().assetsRoot.empty()) return Shared().assetsRoot;
    const char* env = std::getenv("BRISOLA_ASSETS");
    if (env && *env) return env;
    return ASSETS_DIR;
}

void Resources::SetAssetsRoot(const std::string& root) {
    Shared().assetsRoot = root;
    SetLoader(std::make_shared<FileResourceLoader>(root));
}

void Resources::SetLoader(std::shared_ptr<ResourceLoader> loader) {
    // Cached objects and misses came from the old loader, so they go first; pointers handed out
    // earlier dangle from here on.
    UnloadAll();
    Shared().loader = std::move(loader);
}

const ResourceLoader& Resources::Loader() {
    State& s = Shared();
    if (!s.loader) s.loader = std::make_shared<FileResourceLoader>(AssetsRoot());
    return *s.loader;
}

void Resources::UnloadAll() {
    State& s = Shared();
    s.cache.clear();
    s.missing.clear();
    s.replaced.clear();
}

void* Resources::LoadErased(std::type_index type, const std::string& path) {
    State& s = Shared();
    Key key{type, path};
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second.get();
    if (s.missing.count(key)) return nullptr;
    auto factory = Factories().find(type);
    std::optional<std::string> text = Loader().ReadText(path);
    if (factory == Factories().end() || !text) {
        s.missing[key] = true;
        return nullptr;
    }
    Holder made = factory->second(path, *text);
    if (!made) {
        s.missing[key] = true;
        return nullptr;
    }
    // Taken before the move, which leaves made empty.
    void* raw = made.get();
    s.cache.emplace(key, std::move(made));
    return raw;
}

bool Resources::HoldsErased(std::type_index type, const std::string& path) {
    State& s = Shared();
    const Key key{type, path};
    return s.cache.count(key) != 0 || s.missing.count(key) != 0;
}

void Resources::Store(std::type_index type, const std::string& path, Holder holder) {
    State& s = Shared();
    Key key{type, path};
    s.missing.erase(key);
    // emplace would keep an existing entry, so the old one leaves first. Moving its holder does
    // not move the object: if Load gave A and B is stored over it, A stays valid while the next
    // Load returns B.
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        s.replaced.push_back(std::move(it->second));
        s.cache.erase(it);
    }
    s.cache.emplace(key, std::move(holder));
}

}  // namespace engine
