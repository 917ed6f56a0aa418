/*
 * Registers the component types of the modules included here and then those of this library; a
 * static flag makes a repeated call return at once.
 */
#include "services/screens/ServicesScreensModule.h"

#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"
#include "kitchen/KitchenModule.h"
#include "menus/MenusModule.h"
#include "presentation/PresentationModule.h"
#include "rewards/RewardsModule.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_services_screens();

void RegisterServicesScreensModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a call that leads back here returns instead of recursing.
    registered = true;
    RegisterMenusModule();
    RegisterRewardsModule();
    RegisterKitchenModule();
    RegisterPresentationModule();
    RegisterServicesModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_services_screens();
}
