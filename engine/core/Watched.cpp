#include "engine/core/Watched.h"

namespace engine {

std::uint64_t WatchedChanges::count = 0;
std::uint64_t WatchedChanges::restartedAt = 0;
const void* WatchedChanges::places[WatchedChanges::kPlaces] = {};
std::size_t WatchedChanges::logged = 0;
bool WatchedChanges::lost = true;  // nothing is followed yet

}  // namespace engine
