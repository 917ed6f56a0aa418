#include "engine/core/ComponentLists.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Keys a placed subtree needs per object before its gap counts as too small.
constexpr uint64_t kKeysPerObject = 64;
// A last child placed in a wide tail takes this many times the keys it needs (far more than
// it needs for children of its own), below the size where that would overflow.
constexpr uint64_t kRoomy = uint64_t(1) << 24;
constexpr uint64_t kRoomyLimit = uint64_t(1) << 38;
// A batch this large is merged into a list in one pass instead of inserted one by one.
constexpr size_t kMergeBatch = 16;

constexpr uint8_t Bit(int pass) { return uint8_t(1u << pass); }

// Subtree sizes in pre-order.
uint32_t CountSubtree(const GameObject& go, std::vector<uint32_t>& sizes) {
    const size_t at = sizes.size();
    sizes.push_back(0);
    uint32_t n = 1;
    for (const auto& child : go.Children()) n += CountSubtree(*child, sizes);
    sizes[at] = n;
    return n;
}

}  // namespace

inline bool ComponentLists::Wants(const Component& c, int pass) {
    if (!c.IsAlive() || !c.enabledFlag || !c.ownerActive || !c.owner || !c.owner->sceneOf) return false;
    switch (pass) {
        case kFixedUpdate: return c.hasFixedUpdate && !c.hooksPaused;
        case kUpdate: return c.hasUpdate && !c.hooksPaused;
        case kLateUpdate: return c.hasLateUpdate && !c.hooksPaused;
        default: return true;
    }
}

inline bool ComponentLists::Callable(const Component& c, int pass) {
    return Wants(c, pass) && (pass == kAny || c.started);
}

size_t ComponentLists::Find(const List& list, const Component& c) {
    const ListKey key = c.ListedKey();
    auto at = std::lower_bound(list.keys.begin(), list.keys.end(), key);
    for (size_t i = size_t(at - list.keys.begin()); i < list.keys.size() && list.keys[i] == key; ++i)
        if (list.items[i] == &c) return i;
    return list.items.size();
}

void ComponentLists::Note(Component& c) {
    Touch(c);
    if (c.queued) return;
    c.queued = 1;
    pending.push_back(&c);
}

void ComponentLists::Touch(Component& c) {
    if (!c.listed) return;
    for (int pass = 0; pass < kPassCount; ++pass) {
        if (!(c.listed & Bit(pass))) continue;
        // Looked up only when what the pass may call changes.
        const bool call = Callable(c, pass);
        if (call == bool(c.calling & Bit(pass))) continue;
        List& list = lists[pass];
        const size_t at = Find(list, c);
        if (at == list.items.size()) continue;
        list.calls[at] = call ? &c : nullptr;
        c.calling = uint8_t(call ? c.calling | Bit(pass) : c.calling & ~Bit(pass));
    }
}

void ComponentLists::Forget(Component& c) {
    for (int pass = 0; pass < kPassCount; ++pass)
        if (c.listed & Bit(pass)) Remove(lists[pass], c);
    c.listed = 0;
    c.calling = 0;
    if (c.queued) {
        // Usually among the last queued.
        auto it = std::find(pending.rbegin(), pending.rend(), &c);
        if (it != pending.rend()) pending.erase(std::next(it).base());
        c.queued = 0;
    }
}

void ComponentLists::Clear() {
    for (List& list : lists) {
        for (Component* c : list.items)
            if (c) c->listed = c->calling = 0;
        list = List();
    }
    for (Component* c : pending) c->queued = 0;
    pending.clear();
    unordered = true;
}

// ---- keys --------------------------------------------------------------------------------

namespace {

// Keys go, with [key, end) for the object's subtree: its children share the rest of the range
// in proportion to their sizes, with a unit of keys (the range over what it must hold) free
// before each child and at the tail, for objects placed among them or after them later.
template <class Visit>
void AssignKeys(GameObject& go, uint64_t key, uint64_t end, const std::vector<uint32_t>& sizes, size_t& index,
                Visit& visit) {
    const uint32_t size = sizes[index++];
    visit(go, key, end);
    if (size == 1) return;
    const auto& children = go.Children();
    const uint64_t unit = (end - key - 1) / (uint64_t(size) + children.size());
    uint64_t cursor = key + 1;
    for (const auto& child : children) {
        cursor += unit;
        const uint64_t width = unit * sizes[index];
        AssignKeys(*child, cursor, cursor + width, sizes, index, visit);
        cursor += width;
    }
}

}  // namespace

void ComponentLists::Placed(GameObject& go) {
    if (unordered || !go.sceneOf) return;
    GameObject* parent = go.parentObject;
    Scene* scene = parent ? nullptr : go.ownerScene;
    if (!parent && !scene) return;
    if (parent && parent->orderKey == 0) {
        unordered = true;
        return;
    }
    const auto& siblings = parent ? parent->children : scene->roots;
    size_t at = siblings.size() - 1;
    if (siblings.empty() || siblings[at].get() != &go) {
        at = 0;
        while (at < siblings.size() && siblings[at].get() != &go) ++at;
        if (at == siblings.size()) return;
    }
    const bool last = at + 1 == siblings.size();
    const GameObject* before = at > 0 ? siblings[at - 1].get() : nullptr;
    const GameObject* after = last ? nullptr : siblings[at + 1].get();
    if ((before && before->orderKey == 0) || (after && after->orderKey == 0)) {
        unordered = true;
        return;
    }
    const uint64_t lo = before ? before->orderEnd : (parent ? parent->orderKey + 1 : scene->orderKey);
    const uint64_t hi = after ? after->orderKey : (parent ? parent->orderEnd : scene->orderEnd);

    std::vector<uint32_t> sizes;
    const uint64_t need = uint64_t(CountSubtree(go, sizes)) * kKeysPerObject;
    const uint64_t gap = hi > lo ? hi - lo : 0;
    // The last child takes an eighth of the free tail, leaving room for the next ones; one placed
    // between two siblings takes the middle half of the gap. Either way keys stay free on both
    // sides for what may be placed there later.
    uint64_t start = lo + gap / 16, width = gap / 8;
    if (!last) {
        start = lo + gap / 4;
        width = gap / 2;
    } else if (need < kRoomyLimit && width > need * kRoomy) {
        // A wide tail gives a last child a roomy share of what it needs, not an eighth of the
        // tail: children added one after another (a spawner's, a pool's) then use the tail in
        // even steps and last for many thousands of additions instead of about a hundred.
        start = lo + need * kRoomy / 2;
        width = need * kRoomy;
    }
    if (width < need) {
        unordered = true;
        return;
    }
    size_t index = 0;
    auto visit = [this](GameObject& object, uint64_t key, uint64_t end) {
        object.orderKey = key;
        object.orderEnd = end;
        for (const auto& c : object.components) Note(*c);
    };
    AssignKeys(go, start, start + width, sizes, index, visit);
}

// ---- filing ------------------------------------------------------------------------------

void ComponentLists::Sync(Scene* active, Scene* persistent) {
    if (!unordered) {
        for (const Component* c : pending)
            if (c->owner && c->owner->sceneOf && c->owner->orderKey == 0 && Wants(*c, kAny)) unordered = true;
    }
    if (unordered) {
        Rebuild(active, persistent);
        return;
    }
    if (pending.empty()) return;
    for (auto& batch : batches) batch.clear();
    for (Component* c : pending) {
        c->queued = 0;
        const bool live = Wants(*c, kAny);
        uint8_t wanted = 0;
        if (live)
            for (int pass = 0; pass < kPassCount; ++pass)
                if (Wants(*c, pass)) wanted |= Bit(pass);
        const uint64_t now = live ? c->owner->orderKey : c->listedAt;
        // Out of the lists that no longer want it or hold it where it no longer stands.
        const uint8_t leave = c->listedAt != now ? c->listed : uint8_t(c->listed & ~wanted);
        if (leave)
            for (int pass = 0; pass < kPassCount; ++pass)
                if (leave & Bit(pass)) Remove(lists[pass], *c);
        c->listed &= uint8_t(~leave);
        c->calling &= uint8_t(~leave);
        c->listedAt = now;
        const uint8_t join = uint8_t(wanted & ~c->listed);
        if (join)
            for (int pass = 0; pass < kPassCount; ++pass)
                if (join & Bit(pass)) batches[pass].push_back(c);
        c->listed |= join;
    }
    pending.clear();
    for (int pass = 0; pass < kPassCount; ++pass) {
        if (!batches[pass].empty()) Insert(lists[pass], batches[pass], pass);
        Compact(lists[pass]);
    }
}

void ComponentLists::Rebuild(Scene* active, Scene* persistent) {
    ++rebuilds;
    for (List& list : lists) {
        for (Component* c : list.items)
            if (c) c->listed = c->calling = 0;
        list.items.clear();
        list.keys.clear();
        list.calls.clear();
        list.holes = 0;
    }
    for (Component* c : pending) c->queued = 0;
    pending.clear();
    auto visit = [this](GameObject& object, uint64_t key, uint64_t end) {
        object.orderKey = key;
        object.orderEnd = end;
        for (const auto& c : object.components) {
            c->listedAt = key;
            for (int pass = 0; pass < kPassCount; ++pass) {
                if (!Wants(*c, pass)) continue;
                lists[pass].items.push_back(c.get());
                lists[pass].keys.push_back(c->ListedKey());
                const bool call = Callable(*c, pass);
                lists[pass].calls.push_back(call ? c.get() : nullptr);
                c->listed |= Bit(pass);
                if (call) c->calling |= Bit(pass);
            }
        }
    };
    std::vector<uint32_t> sizes;
    for (Scene* scene : {active, persistent}) {
        sizes.clear();
        uint64_t total = 0;
        for (const auto& root : scene->roots) total += CountSubtree(*root, sizes);
        // The roots share the scene's keys as children share an object's.
        const uint64_t unit = (scene->orderEnd - scene->orderKey) / (total + scene->roots.size() + 1);
        uint64_t cursor = scene->orderKey;
        size_t index = 0;
        for (const auto& root : scene->roots) {
            cursor += unit;
            const uint64_t width = unit * sizes[index];
            AssignKeys(*root, cursor, cursor + width, sizes, index, visit);
            cursor += width;
        }
    }
    unordered = false;
}

void ComponentLists::Remove(List& list, Component& c) {
    const size_t at = Find(list, c);
    if (at == list.items.size()) return;
    list.items[at] = nullptr;
    list.calls[at] = nullptr;
    ++list.holes;
}

void ComponentLists::Insert(List& list, std::vector<Component*>& batch, int pass) {
    std::sort(batch.begin(), batch.end(),
              [](const Component* a, const Component* b) { return a->ListedKey() < b->ListedKey(); });
    if (batch.size() >= kMergeBatch) {
        Merge(list, batch, pass);
        return;
    }
    for (Component* c : batch) InsertOne(list, *c, pass);
}

void ComponentLists::InsertOne(List& list, Component& c, int pass) {
    auto& keys = list.keys;
    auto& items = list.items;
    Component* const call = Callable(c, pass) ? &c : nullptr;
    if (call) c.calling |= Bit(pass);
    const ListKey key = c.ListedKey();
    const size_t at = size_t(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
    // A hole beside the place takes it: the keys stay sorted either way.
    for (size_t hole : {at, at - 1}) {
        if (hole < items.size() && !items[hole]) {
            items[hole] = &c;
            keys[hole] = key;
            list.calls[hole] = call;
            --list.holes;
            return;
        }
    }
    items.insert(items.begin() + std::ptrdiff_t(at), &c);
    keys.insert(keys.begin() + std::ptrdiff_t(at), key);
    list.calls.insert(list.calls.begin() + std::ptrdiff_t(at), call);
}

void ComponentLists::Merge(List& list, const std::vector<Component*>& batch, int pass) {
    // Merged in place from the back: the arrays grow by the batch, and only the entries after
    // the batch's first place move. Holes move with their keys and stay holes.
    const size_t old = list.items.size();
    const size_t total = old + batch.size();
    list.items.resize(total);
    list.keys.resize(total);
    list.calls.resize(total);
    size_t i = old, j = batch.size(), w = total;
    while (j > 0) {
        Component* c = batch[j - 1];
        const ListKey key = c->ListedKey();
        --w;
        // Equal keys: the list's entry stays first, as a merge from the front keeps it.
        if (i > 0 && key < list.keys[i - 1]) {
            --i;
            list.items[w] = list.items[i];
            list.keys[w] = list.keys[i];
            list.calls[w] = list.calls[i];
            continue;
        }
        --j;
        list.items[w] = c;
        list.keys[w] = key;
        const bool call = Callable(*c, pass);
        list.calls[w] = call ? c : nullptr;
        if (call) c->calling |= Bit(pass);
    }
}

void ComponentLists::Compact(List& list) {
    if (list.holes < 32 || list.holes * 4 < list.items.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (!list.items[i]) continue;
        list.items[kept] = list.items[i];
        list.keys[kept] = list.keys[i];
        list.calls[kept] = list.calls[i];
        ++kept;
    }
    list.items.resize(kept);
    list.keys.resize(kept);
    list.calls.resize(kept);
    list.holes = 0;
}

}  // namespace engine
