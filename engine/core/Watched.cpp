#include "engine/core/Watched.h"

#include <algorithm>

namespace engine {

std::uint64_t WatchedChanges::count = 0;
std::uint64_t WatchedChanges::restartedAt = 0;
const void* WatchedChanges::places[WatchedChanges::kPlaces] = {};
std::size_t WatchedChanges::logged = 0;
bool WatchedChanges::lost = true;  // nothing is followed yet
int WatchedChanges::compactions = 0;

void WatchedChanges::Compact() {
    if (compactions++ == kCompactions) return;
    std::sort(places, places + logged);
    logged = std::size_t(std::unique(places, places + logged) - places);
    if (logged > kPlaces / 2) logged = kPlaces;  // nearly all different: a rebuild costs less
}

}  // namespace engine
