/*
 * Registers the modules this library builds on and then its own components; calls after the first
 * return at once.
 */
#include "kitchen/KitchenModule.h"

#include "data/DataModule.h"
#include "devtools/DevtoolsModule.h"
#include "engine/scene/EngineModule.h"
#include "presentation/PresentationModule.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_kitchen();

void RegisterKitchenModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so that a module calling back into this function does not start
    // the registration again.
    registered = true;
    RegisterPresentationModule();
    RegisterServicesModule();
    RegisterDevtoolsModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_kitchen();
}
