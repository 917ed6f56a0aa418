/*
 * Keeps the object tree, in which a scene owns its roots and each object owns its children through
 * unique pointers. When a parent changes, the owning list changes first, then RefreshInherited
 * passes activity, template state and scene down the subtree, then the runtime is told, and only
 * then may component hooks run. Hooks thus meet a finished tree but may change it again, so the
 * loops that call out go by index and read the size afresh.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

// Left to the reverse order of declaration, the transform and the components would be gone before
// the children.
GameObject::~GameObject() {
    // Children and components go first; handles to them read as none from here on.
    children.clear();
    components.clear();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto made = MakeDetached(name);
    GameObject* raw = made.get();
    if (parent) parent->AdoptChild(std::move(made));
    else Runtime::Get().ActiveScene().AdoptRoot(std::move(made));
    Runtime::Get().MarkHierarchyChanged(*raw);
    return raw;
}

void GameObject::RefreshInherited() {
    const GameObject* p = parentObject;
    const bool activeNow = active && (!p || p->activeInHierarchyFlag);
    const bool templateNow = templateFlag || (p && p->inTemplate);
    Scene* sceneNow = p ? p->sceneOf : ownerScene;
    // A child takes only these three values from above, so when none changed the subtree is
    // already right and the descent stops. A child switched off by itself, for example, stays
    // inactive when its parent wakes, and nothing below it is visited unless the template state or
    // the scene changed.
    if (activeNow == activeInHierarchyFlag && templateNow == inTemplate && sceneNow == sceneOf) return;
    activeInHierarchyFlag = activeNow;
    inTemplate = templateNow;
    sceneOf = sceneNow;
    ComponentLists& lists = Runtime::Get().Lists();
    for (const auto& c : components) {
        c->ownerActive = activeNow && !templateNow;
        lists.Touch(*c);
    }
    for (const auto& child : children) child->RefreshInherited();
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject& raw = *child;
    raw.parentObject = this;
    raw.ownerScene = nullptr;
    children.push_back(std::move(child));
    raw.RefreshInherited();
    Runtime::Get().Lists().Placed(raw);
}

GameObject* GameObject::root() {
    GameObject* top = this;
    while (top->parentObject) top = top->parentObject;
    return top;
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    active = value;
    // The flags of the whole subtree are set before any hook runs, so a hook that asks about
    // another object here gets the new answer.
    RefreshInherited();
    Runtime::Get().MarkHierarchyChanged(*this);
    if (scene()) Runtime::Get().RefreshActivation(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= int(children.size())) return nullptr;
    return children[size_t(index)].get();
}


int GameObject::GetSiblingIndex() const {
    const auto* list = parentObject ? &parentObject->children : (ownerScene ? &ownerScene->roots : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return int(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parentObject ? &parentObject->children : (ownerScene ? &ownerScene->roots : nullptr);
    if (!list) return;
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, int(list->size()) - 1);
    if (index == current) return;
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then
    // inserts at 2 for B C A D.
    auto self = std::move((*list)[size_t(current)]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + index, std::move(self));
    Runtime::Get().MarkHierarchyChanged(*this);
    Runtime::Get().Lists().Placed(*this);
}

void GameObject::SetAsLastSibling() {
    auto* list = parentObject ? &parentObject->children : (ownerScene ? &ownerScene->roots : nullptr);
    if (list) SetSiblingIndex(int(list->size()) - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* go = this; go; go = go->parentObject) {
        if (go == ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A root asked to become a root has nothing to do. A detached object without a parent passes
    // this test and ends at the error below, since its owner is not known here.
    if (newParent == parentObject && (newParent || ownerScene)) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("GameObject: cannot parent '" + name + "' under its own descendant");
        return;
    }
    // Read before the move, because the world values follow from the parent that is about to
    // change.
    Vector3 worldPos = transformData.position();
    float worldRot = transformData.rotationZ();
    bool wasActive = activeInHierarchy();
    bool wasLive = scene() != nullptr;

    Scene* oldScene = scene();
    std::unique_ptr<GameObject> self;
    if (parentObject) Runtime::Get().MarkHierarchyChanged(*parentObject);
    if (parentObject) {
        auto& list = parentObject->children;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else if (ownerScene) {
        auto& list = ownerScene->roots;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else {
        Log::Error("GameObject: '" + name + "' is not in a scene and cannot be moved");
        return;
    }

    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        // A child taken out of a tree that is in no scene becomes a root of the active scene.
        Scene* target = oldScene ? oldScene : &Runtime::Get().ActiveScene();
        target->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        transformData.SetPosition(worldPos);
        transformData.SetRotationZ(worldRot);
    }
    Runtime::Get().MarkHierarchyChanged(*this);
    bool isLive = scene() != nullptr;
    // Entering a scene or changing activity needs the full refresh, which may wake, enable or
    // disable components. A move that changes neither only tells the enabled ones that they moved.
    if (isLive && (wasActive != activeInHierarchy() || !wasLive)) Runtime::Get().RefreshActivation(*this);
    else if (isLive && activeInHierarchy()) TellMoved(*this);
}

void GameObject::TellMoved(GameObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.enableCalled && c.isActiveAndEnabled()) c.AfterMove();
    }
    for (size_t i = 0; i < object.children.size(); ++i)
        if (object.children[i]->activeSelf()) TellMoved(*object.children[i]);
}

// Empty parts are skipped, so "A//B" and "A/" work as "A/B" and "A". An empty path gives this
// object, while "/" names nothing and gives none. The first living child of a matching name is
// taken, with no return to a later namesake if the rest of the path fails.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const GameObject* next = nullptr;
            for (const auto& c : at->children) {
                if (c->IsAlive() && c->name == part) {
                    next = c.get();
                    break;
                }
            }
            at = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at == this && !path.empty() ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::Walk(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !active) return;
    if (!visit(*this)) return;
    // A child the visitor appends to this object is visited too, as the size is read on each turn.
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->Walk(visit, includeInactive);
    }
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    raw->ownerActive = activeInHierarchyFlag && !inTemplate;
    // Ordinals only grow and are not handed out again after a removal, so they keep the components
    // in the order they were added.
    raw->ordinal = componentOrdinals++;
    components.push_back(std::move(component));
    Runtime::Get().MarkHierarchyChanged(*this);
    // Awake and OnEnable may run inside this call, before the caller has the pointer.
    if (scene() && !IsTemplate()) Runtime::Get().RefreshComponent(*raw);
    return raw;
}

}  // namespace engine
