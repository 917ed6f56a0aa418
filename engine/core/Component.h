#pragma once
// A behaviour attached to a game object. All hooks are optional; the runtime calls them in
// the order the frame gives (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate,
// OnDisable, OnDestroy) and routines started here stop with the object.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentLists.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeId.h"
#include "engine/routines/Routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldReader;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;  // leaves the frame's lists

    // Components of one size lie side by side in the order they were made, so that a frame's
    // passes read memory in step.
    static void* operator new(size_t size);
    static void operator delete(void* pointer, size_t size);

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    // Read from flags the runtime keeps current: no walk up the hierarchy.
    bool isActiveAndEnabled() const { return IsAlive() && enabledFlag && ownerActive; }
    // From the start of its OnDisable and OnDestroy at destruction until it is gone.
    bool IsBeingDestroyed() const { return destroying; }

    // The number of this component's own class (see TypeIdOf).
    int TypeId() const {
        if (typeId < 0) typeId = typeids::IdOf(typeid(*this));
        return typeId;
    }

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

    // While paused, the frame's FixedUpdate, Update and LateUpdate passes leave the component
    // out, from the next pass on; its other hooks run as ever.
    void PauseFrameHooks(bool paused);
    bool FrameHooksPaused() const { return hooksPaused; }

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
    friend class ComponentLists;

    // Runs for each component of a subtree that is about to wake, before any of them wakes: the
    // interface's rectangles lay themselves out here, so that Awake and OnEnable read the places
    // the scene data gives.
    virtual void BeforeWake() {}
    // Runs for each enabled component of an active subtree that moved under another parent.
    virtual void AfterMove() {}

    // What decides whether the frame's passes call it; the lists keep the answer beside their
    // entries and are told wherever one of these changes.
    bool enabledFlag = true;
    bool ownerActive = false;  // the object is active in the hierarchy and not a template
    bool started = false;
    // Whether the type overrides the per-frame hooks; set where the type is known.
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
    bool hasLateUpdate = true;
    bool awoken = false;
    bool enableCalled = false;
    bool startQueued = false;
    bool destroying = false;
    bool hooksPaused = false;
    uint8_t listed = 0;   // the frame lists holding it
    uint8_t calling = 0;  // the lists whose pass may call it now (a subset of listed)
    uint8_t queued = 0;  // waiting for the lists to look at it again
    mutable int typeId = -1;
    uint32_t ordinal = 0;  // its place among its object's components
    GameObject* owner = nullptr;
    uint64_t listedAt = 0;  // its object's key when the lists took it
    ListKey ListedKey() const { return {listedAt, ordinal}; }

protected:
    // Whether OnEnable has run since the component was last disabled.
    bool EnableHasRun() const { return enableCalled; }

public:
    // Records what only the component's own class knows: its type number and its hooks.
    template <class T>
    void DescribeType() {
        typeId = TypeIdOf<T>();
        hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
};

namespace detail {

// Per pair (a component's own class, a wanted class): how far the wanted part lies from the
// component, or that it is not one. Filled by one dynamic_cast per pair; a pure cache, so a
// library holding its own copy is no harm.
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;
inline std::vector<std::vector<std::ptrdiff_t>>& CastRows() {
    static std::vector<std::vector<std::ptrdiff_t>> rows;
    return rows;
}
[[gnu::noinline]] inline std::ptrdiff_t& GrowCastSlot(int dynamicId, int wantedId) {
    auto& rows = CastRows();
    if (size_t(dynamicId) >= rows.size()) rows.resize(size_t(dynamicId) + 1);
    auto& row = rows[size_t(dynamicId)];
    if (size_t(wantedId) >= row.size()) row.resize(size_t(wantedId) + 1, kCastUnknown);
    return row[size_t(wantedId)];
}
inline std::ptrdiff_t& CastSlot(int dynamicId, int wantedId) {
    auto& rows = CastRows();
    if (size_t(dynamicId) < rows.size()) {
        auto& row = rows[size_t(dynamicId)];
        if (size_t(wantedId) < row.size()) return row[size_t(wantedId)];
    }
    return GrowCastSlot(dynamicId, wantedId);
}

}  // namespace detail

// The component as a T (a component class or an interface it implements), or none: what
// dynamic_cast answers, from a table after the first time.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        const int wanted = TypeIdOf<T>();
        const int own = component->TypeId();
        if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
            return own == wanted ? static_cast<T*>(component) : nullptr;
        } else {
            if constexpr (std::is_base_of_v<Component, T>)
                if (own == wanted) return static_cast<T*>(component);
            std::ptrdiff_t& offset = detail::CastSlot(own, wanted);
            if (offset == detail::kCastUnknown) {
                T* cast = dynamic_cast<T*>(component);
                offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : detail::kCastNone;
            }
            if (offset == detail::kCastNone) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(component);
            else return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
        }
    }
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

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
