/*
 * One-time setup: the libraries these screens build on are registered first, then this library's
 * own components, and last three handlers join the Cheater events. Each handler looks up the
 * header or the running level when it is called, so no pointer into a replaced scene is kept.
 */
#include "devtools/screens/DevtoolsScreensModule.h"

#include "accounts/AccountsModule.h"
#include "devtools/Cheater.h"
#include "devtools/DevtoolsModule.h"
#include "engine/scene/EngineModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenusModule.h"
#include "menus/TopMenuManager.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_devtools_screens();

void RegisterDevtoolsScreensModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the work below, so that a second call cannot add the handlers twice.
    registered = true;
    RegisterMenusModule();
    RegisterAccountsModule();
    RegisterDevtoolsModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_devtools_screens();

    Cheater::OnTopMenuDataChanged += [] {
        if (TopMenuManager* header = TopMenuManager::Instance()) header->SetTopMenuData();
    };
    Cheater::OnMoneyChanged += [](MoneyType moneyType) {
        if (TopMenuManager* header = TopMenuManager::Instance()) header->UpdateMoney(moneyType);
    };
    // Without a running level the answer is 0.
    Cheater::RunningMapID += []() -> int {
        GamePlayController* level = GamePlayController::Instance.Get();
        return level ? level->mapID : 0;
    };
}
