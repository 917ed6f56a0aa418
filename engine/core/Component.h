#pragma once
// A behaviour attached to a game object. All hooks are optional; the runtime calls them in
// the order the frame gives (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
// OnDisable, OnDestroy) and routines started here stop with the object.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldReader;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // From the start of its OnDisable and OnDestroy at destruction until it is gone.
    bool IsBeingDestroyed() const { return destroying; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine up to its first wait. None (and an error) on an inactive object.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(const std::string& name, Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    // Reads the fields authored for this component in scene or template data.
    virtual void Configure(const FieldReader& fields) { (void)fields; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;

    // Runs for each component of a subtree that is about to wake, before any of them wakes: the
    // interface's rectangles lay themselves out here, so that Awake and OnEnable read the places
    // the scene data gives.
    virtual void BeforeWake() {}

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    bool destroying = false;
    // Whether the type overrides the per-frame hooks; set where the type is known.
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
    bool hasLateUpdate = true;

public:
    template <class T>
    void DetectHooks() {
        hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }

}  // namespace engine
