#pragma once
// The frame's lists of live components (enabled, on an object active in the hierarchy of a
// loaded scene), one per pass: every hook, FixedUpdate, Update and LateUpdate, each in
// pre-order of the hierarchy with each object's components in order.
//
// They are kept current, never rebuilt by a walk: a change (a component made or enabled, an
// object activated, deactivated or moved) queues the components it touches, and the next pass
// files them in or out before it runs, so a pass never meets a component that became live or
// moved during it (it still meets, and skips, one that died or was disabled). A component
// leaves as it is freed.
//
// Beside its entries each list keeps what its pass reads: the component where the pass may call
// it now (alive, enabled, on an active object, started, hooks not paused), else none, set again
// wherever one of those changes. A pass reads that one array in order and touches a component
// only to call it.
//
// The pre-order comes from keys. Every object in a scene holds a key and a range [key, end)
// holding the keys of its subtree, children in order and a free tail after them; a scene holds
// the range of its roots. A placed or moved subtree takes its keys from the gap where it now
// stands. When a gap is too small, every object is keyed afresh and the lists are rebuilt at
// the next pass.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// Where a component stands in the frame's lists: its object's key, then its place among the
// object's components.
struct ListKey {
    uint64_t object = 0;
    uint32_t ordinal = 0;
    auto operator<=>(const ListKey&) const = default;
};

class ComponentLists {
public:
    enum Pass { kAny, kFixedUpdate, kUpdate, kLateUpdate, kPassCount };

    // What the pass calls, beside each item: the item where the pass may call it now, else none.
    const std::vector<Component*>& Calls(Pass pass) const { return lists[pass].calls; }

    // Files in and out what changed since the last call (the loaded scenes, in order).
    void Sync(Scene* active, Scene* persistent);
    // The component may have become live or not live: what the passes may call changes at
    // once, where it stands at the next Sync.
    void Note(Component& component);
    // Only what the passes may call changed (started, or its object's activity).
    void Touch(Component& component);
    // The object and its subtree now stand at their place among their siblings.
    void Placed(GameObject& object);
    // Keys every object afresh and rebuilds the lists at the next Sync.
    void Reorder() { unordered = true; }
    // The component is being freed.
    void Forget(Component& component);
    // Forgets every component (their flags included) and starts afresh.
    void Clear();

    size_t Waiting() const { return pending.size(); }
    // How often every object was keyed afresh (tests).
    size_t Rebuilds() const { return rebuilds; }

private:
    struct List {
        std::vector<Component*> items;
        std::vector<ListKey> keys;  // a hole keeps the key it had, so the keys stay sorted
        std::vector<Component*> calls;
        size_t holes = 0;
    };

    static bool Wants(const Component& component, int pass);
    static bool Callable(const Component& component, int pass);
    static size_t Find(const List& list, const Component& component);
    void Rebuild(Scene* active, Scene* persistent);
    void Remove(List& list, Component& component);
    void Insert(List& list, std::vector<Component*>& batch, int pass);
    void InsertOne(List& list, Component& component, int pass);
    void Merge(List& list, const std::vector<Component*>& batch, int pass);
    static void Compact(List& list);

    List lists[kPassCount];
    std::vector<Component*> pending;
    std::vector<Component*> batches[kPassCount];
    bool unordered = true;
    size_t rebuilds = 0;
};

}  // namespace engine
