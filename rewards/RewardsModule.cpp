#include "rewards/RewardsModule.h"

#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"
#include "kitchen/KitchenModule.h"
#include "rewards/KitchenReportFeeder.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_rewards();

void RegisterRewardsModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterKitchenModule();
    RegisterServicesModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_rewards();
    KitchenReportFeeder::Join();
}
