#pragma once
// Registers every library of the game (and, through them, the libraries they use), so that the
// scenes and templates can name their component types. Called once before the first scene
// loads, by the game and by the programs that boot it (tests, benchmarks).
#include "accounts/AccountsModule.h"
#include "accounts/screens/AccountsScreensModule.h"
#include "devtools/screens/DevtoolsScreensModule.h"
#include "menus/MenusModule.h"
#include "rewards/RewardsModule.h"
#include "rewards/screens/RewardsScreensModule.h"
#include "services/screens/ServicesScreensModule.h"
#include "tutorial/TutorialModule.h"

inline void RegisterGameModules() {
    RegisterMenusModule();
    RegisterTutorialModule();
    RegisterRewardsModule();
    RegisterRewardsScreensModule();
    RegisterServicesScreensModule();
    RegisterAccountsModule();
    RegisterAccountsScreensModule();
    RegisterDevtoolsScreensModule();
}
