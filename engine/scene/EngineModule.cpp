#include "engine/scene/EngineModule.h"

// Generated from the REGISTER_COMPONENT lines of the runtime.
void RegisterComponentsOf_engine();

namespace engine {

void RegisterEngineModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterComponentsOf_engine();
}

}  // namespace engine
