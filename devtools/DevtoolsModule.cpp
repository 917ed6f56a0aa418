#include "devtools/DevtoolsModule.h"

#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_devtools();

void RegisterDevtoolsModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_devtools();
}
