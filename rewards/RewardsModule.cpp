#include "rewards/RewardsModule.h"

#include <memory>

#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"
#include "kitchen/KitchenModule.h"
#include "rewards/Campaign.h"
#include "rewards/KitchenReportFeeder.h"
#include "services/RemoteConfigIntegrator.h"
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
    // The campaign sections of the remote configuration are built as campaigns.
    RemoteConfigIntegrator::RegisterConfigType(RemoteConfigIntegrator::ConfigType::Campaign,
                                               [] { return std::make_shared<Campaign>(); });
}
