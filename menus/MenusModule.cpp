/*
 * Registers this module after the modules it builds on, then installs the hooks through which the
 * rewards code reaches menu classes it does not include itself. The hooks look up the wallet or
 * panel at call time, so they may be installed before any scene is open.
 */
#include "menus/MenusModule.h"

#include "data/DataModule.h"
#include "devtools/DevtoolsModule.h"
#include "engine/scene/EngineModule.h"
#include "kitchen/KitchenModule.h"
#include "presentation/PresentationModule.h"
#include "engine/ui/Text.h"
#include "menus/TopMenuManager.h"
#include "menus/MapInfoSetter.h"
#include "rewards/CampaignFrameBuyScreen.h"
#include "rewards/RewardWallet.h"
#include "rewards/RewardsModule.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_menus();

void RegisterMenusModule() {
    // Several modules may ask for this one. The flag is set before the calls below, so a nested
    // call returns at once and the EnclosingMapID handler is added only once.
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
    // Rewards below the menus pay through the scene's wallet header.
    RewardWallet::Install(
        [](MoneyType moneyType, int amount) {
            TopMenuManager* wallet = TopMenuManager::Instance();
            if (wallet) wallet->AddAndSaveMoney(moneyType, amount);
            // False tells the caller that there was no TopMenuManager and the amount was not
            // booked.
            return wallet != nullptr;
        },
        [](MoneyType moneyType, int amount) {
            TopMenuManager* wallet = TopMenuManager::Instance();
            if (wallet) wallet->DecreaseAndSaveMoney(moneyType, amount);
            return wallet != nullptr;
        });
    CampaignFrameBuyScreen::EnclosingMapID += [](engine::GameObject& frame) {
        const MapInfoSetter* panel = frame.GetComponentInParent<MapInfoSetter>();
        // A frame outside any map panel yields an empty ID.
        return panel ? panel->mapID : std::string();
    };
}
