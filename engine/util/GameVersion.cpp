/*
 * Returns the version text that the BRISOLA_VERSION macro supplies at compile time.
 */
#include "engine/util/GameVersion.h"

namespace engine {

const char* GameVersion() { return BRISOLA_VERSION; }

}  // namespace engine
