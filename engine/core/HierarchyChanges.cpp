/*
 * Logs the places of changes in a fixed array; once it overflows, further places are ignored until
 * Restart.
 */
#include "engine/core/HierarchyChanges.h"

#include "engine/core/GameObject.h"

namespace engine {

void HierarchyChanges::At(GameObject& object, bool childFreed) {
    if (!object.scene() || lost) return;
    // Only the last entry is compared: A, A takes one slot, A, B, A takes three.
    if (logged > 0 && places[logged - 1].object == &object && places[logged - 1].childFreed == childFreed) return;
    if (logged == kPlaces) {
        lost = true;
        return;
    }
    places[logged++] = {Ref<GameObject>(&object), childFreed};
}

void HierarchyChanges::Restart(unsigned long long version) {
    for (std::size_t i = 0; i < logged; ++i) places[i].object.Reset();
    logged = 0;
    lost = false;
    restartedAt = version;
}

}  // namespace engine
