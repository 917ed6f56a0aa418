#include "menus/MenusModule.h"

#include "data/DataModule.h"
#include "devtools/DevtoolsModule.h"
#include "engine/scene/EngineModule.h"
#include "kitchen/KitchenModule.h"
#include "presentation/PresentationModule.h"
#include "rewards/RewardsModule.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_menus();

void RegisterMenusModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterRewardsModule();
    RegisterKitchenModule();
    RegisterPresentationModule();
    RegisterServicesModule();
    RegisterDevtoolsModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_menus();
}
