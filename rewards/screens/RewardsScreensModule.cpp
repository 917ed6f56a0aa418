/*
 * Registers the components of the reward screens after the modules this library builds on, once
 * per program run.
 */
#include "rewards/screens/RewardsScreensModule.h"

#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"
#include "kitchen/KitchenModule.h"
#include "menus/MenusModule.h"
#include "presentation/PresentationModule.h"
#include "rewards/RewardsModule.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_rewards_screens();

void RegisterRewardsScreensModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the other modules are called, so a call that comes back here returns at once
    // instead of recursing.
    registered = true;
    RegisterMenusModule();
    RegisterRewardsModule();
    RegisterKitchenModule();
    RegisterPresentationModule();
    RegisterServicesModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_rewards_screens();
}
