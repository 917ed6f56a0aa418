#pragma once
// Sends an interface event to the handlers of one object, or to the nearest object up the
// hierarchy that handles it. Only active and enabled components count; a handler that
// destroys or disables another one in the same call is respected.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject* target) {
        if (!target || !target->IsAlive()) return false;
        for (const auto& c : target->Components()) {
            if (c->isActiveAndEnabled() && ComponentCast<H>(c.get())) return true;
        }
        return false;
    }

    // Calls call(handler) for every handling component of target; true when any did.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target || !target->IsAlive()) return false;
        std::vector<std::pair<Ref<Component>, H*>> found;
        for (const auto& c : target->Components()) {
            if (H* h = ComponentCast<H>(c.get()); h && c->isActiveAndEnabled()) found.emplace_back(c.get(), h);
        }
        bool any = false;
        for (auto& [ref, h] : found) {
            if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) {
                call(*h);
                any = true;
            }
        }
        return any;
    }

    // The nearest object from root upwards (root itself first) that handles H, or none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* at = root; at; at = at->parent()) {
            if (CanHandle<H>(at)) return at;
        }
        return nullptr;
    }

    // Executes on GetEventHandler<H>(root); returns that object or none.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, std::forward<F>(call));
        return handler;
    }
};

}  // namespace engine
