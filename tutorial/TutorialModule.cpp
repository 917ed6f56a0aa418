/*
 * Registers the component types of the libraries the tutorial builds on, then its own, and does so
 * a single time.
 */
#include "tutorial/TutorialModule.h"

#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"
#include "kitchen/KitchenModule.h"
#include "presentation/PresentationModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_tutorial();

void RegisterTutorialModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls, so a nested call returns at once.
    registered = true;
    RegisterKitchenModule();
    RegisterPresentationModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_tutorial();
}
