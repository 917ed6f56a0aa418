#include "engine/core/Watched.h"

namespace engine {

std::uint64_t WatchedChanges::count = 0;

}  // namespace engine
