#pragma once
// An object of a scene: a name, a tag, an active flag, ordered children, a transform and
// components. Objects are owned by their parent (or scene) and destroyed at a safe point.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class ComponentLists;
class Scene;

class GameObject final : public Object {
public:
    // A new active object under parent, or a root of the active scene.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }

    Transform& transform() { return transformData; }
    const Transform& transform() const { return transformData; }

    GameObject* parent() const { return parentObject; }
    // Moves under a new parent (none: a root of this object's scene). With worldPositionStays
    // the world position is kept, else the local values are.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Follows names below this object ("A/B/C"), inactive children included.
    GameObject* Find(const std::string& path) const;
    bool IsChildOf(const GameObject* ancestor) const;
    GameObject* root();
    // The loaded scene it is in; none for templates and trees not placed yet.
    Scene* scene() const { return sceneOf; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    Component* AddComponentInstance(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Pre-order: this object first, then depth first through children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }

    // Visits this object and every descendant in pre-order; stops below an object when
    // the visitor returns false.
    void Walk(const std::function<bool(GameObject&)>& visit, bool includeInactive = true);

    // Templates: objects loaded from assets, never in a scene, whose lifecycle never runs.
    bool IsTemplate() const { return inTemplate; }
    using Populate = std::function<void(GameObject& root)>;
    const Populate& Blueprint() const { return blueprint; }

private:
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    friend class Blueprints;
    friend class Component;
    friend class ComponentLists;

    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> MakeDetached(std::string name);
    // Takes what follows from the parent (or, for a root, the scene): active in the hierarchy,
    // part of a template, the scene; and passes changes down. Run wherever an object is placed
    // or its own flags change.
    void RefreshInherited();
    // Appends a tree as the last child (placing it in the frame's order).
    void AdoptChild(std::unique_ptr<GameObject> child);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const;
    // AfterMove for the enabled components of an active subtree that moved.
    static void TellMoved(GameObject& object);

    // Kept from the parents on every change (RefreshInherited), read by every frame pass.
    bool activeInHierarchyFlag = true;
    bool inTemplate = false;
    bool active = true;
    bool templateFlag = false;
    bool destroyPending = false;
    Scene* sceneOf = nullptr;
    GameObject* parentObject = nullptr;
    Scene* ownerScene = nullptr;  // roots only
    // The object's place in the frame's order: its own key, and the end of the keys its
    // subtree may use (see ComponentLists).
    uint64_t orderKey = 0;
    uint64_t orderEnd = 0;
    uint32_t componentOrdinals = 0;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform transformData{*this};
    Populate blueprint;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    component->template DescribeType<T>();
    return static_cast<T*>(AddComponentInstance(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components) {
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children) {
        if (!includeInactive && !child->activeSelf()) continue;
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    CollectInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    for (const auto& c : components)
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
    for (const auto& child : children)
        if (includeInactive || child->activeSelf()) child->CollectInChildren(found, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parentObject) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
