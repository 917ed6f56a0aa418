#pragma once
// Where the hierarchy changed: the objects at or below which objects, components, order or
// activity changed since the last Restart, kept (up to a few dozen) for the one follower of
// places, the interface's walk tree. Changes of objects in no loaded scene are not kept: no
// walk reaches them until they are placed, which is a change of its own.
#include <cstddef>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class HierarchyChanges {
public:
    struct Place {
        Ref<GameObject> object;
        bool childFreed = false;  // a child was freed: nothing below it is what it was
    };

    void At(GameObject& object, bool childFreed = false);
    // A change whose place is not told.
    void Unknown() { lost = true; }
    // The places since the last Restart: false when some were not kept or not told.
    bool Places(const Place*& first, std::size_t& count) const {
        first = places;
        count = logged;
        return !lost;
    }
    // Forgets the places; those that follow are kept from the hierarchy version given.
    void Restart(unsigned long long version);
    // The hierarchy version at the last Restart.
    unsigned long long RestartedAt() const { return restartedAt; }

private:
    static constexpr std::size_t kPlaces = 64;
    Place places[kPlaces];
    std::size_t logged = 0;
    bool lost = true;  // nothing is followed yet
    unsigned long long restartedAt = ~0ULL;
};

}  // namespace engine
