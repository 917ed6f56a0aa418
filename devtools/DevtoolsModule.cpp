#include "devtools/DevtoolsModule.h"

#include "engine/scene/EngineModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_devtools();

void RegisterDevtoolsModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RegisterEngineModule();
    RegisterComponentsOf_devtools();
}
