#pragma once
// Loads resources by path through the current loader. The same path gives the same object
// until UnloadAll; a missing path (or one its type cannot read) gives none.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/resources/ResourceLoader.h"
#include "engine/resources/TextAsset.h"

namespace engine {

class Resources {
public:
    template <class T>
    using Factory = std::function<std::unique_ptr<T>(const std::string& path, const std::string& text)>;

    // How a type is made from its text. TextAsset is known from the start.
    template <class T>
    static void RegisterType(Factory<T> factory) {
        Factories()[std::type_index(typeid(T))] =
            [factory](const std::string& path, const std::string& text) -> Holder {
                std::unique_ptr<T> made = factory(path, text);
                if (!made) return Holder(nullptr, [](void*) {});
                T* raw = made.release();
                return Holder(raw, [](void* p) { delete static_cast<T*>(p); });
            };
    }

    template <class T>
    static T* Load(const std::string& path) {
        return static_cast<T*>(LoadErased(std::type_index(typeid(T)), path));
    }
    // Whether Load of the path has its answer already (an object, or none), reading nothing.
    template <class T>
    static bool Holds(const std::string& path) {
        return HoldsErased(std::type_index(typeid(T)), path);
    }

    // Puts an object under a path, as if loaded (templates built in code by tests). An object
    // it replaces stays alive until UnloadAll, for whoever still holds it (a pool's template).
    template <class T>
    static T* Add(const std::string& path, std::unique_ptr<T> object) {
        T* raw = object.release();
        Store(std::type_index(typeid(T)), path, Holder(raw, [](void* p) { delete static_cast<T*>(p); }));
        return raw;
    }

    static void SetLoader(std::shared_ptr<ResourceLoader> loader);  // also unloads all
    static const ResourceLoader& Loader();
    static void UnloadAll();
    // The folder of the shipped assets: the one set by SetAssetsRoot, else $BRISOLA_ASSETS if
    // set, else the build's assets folder.
    static std::string AssetsRoot();
    // Also points the loader at the folder (the game sets the folder it found at start).
    static void SetAssetsRoot(const std::string& root);

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    using ErasedFactory = std::function<Holder(const std::string&, const std::string&)>;
    static std::map<std::type_index, ErasedFactory>& Factories();
    static void* LoadErased(std::type_index type, const std::string& path);
    static bool HoldsErased(std::type_index type, const std::string& path);
    static void Store(std::type_index type, const std::string& path, Holder holder);
};

}  // namespace engine
