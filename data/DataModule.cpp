#include "data/DataModule.h"

#include "engine/scene/EngineModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_data();

void RegisterDataModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RegisterEngineModule();
    RegisterComponentsOf_data();
}
