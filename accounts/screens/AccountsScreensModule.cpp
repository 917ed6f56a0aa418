/*
 * Registers this library's component types after those of the modules it uses, then connects two
 * hooks: a desktop request for a profile opens the sign-in dialog, and the saved-state store asks
 * whether this run has been reconciled.
 */
#include "accounts/screens/AccountsScreensModule.h"

#include "accounts/AccountsModule.h"
#include "accounts/DesktopProfiles.h"
#include "accounts/screens/DesktopSignInDialog.h"
#include "accounts/screens/RemoteDiffResolver.h"
#include "data/AccountLink.h"
#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"
#include "menus/MenusModule.h"
#include "rewards/screens/RewardsScreensModule.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_accounts_screens();

void RegisterAccountsScreensModule() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so that even a nested call returns at once and the dialog is
    // subscribed only once.
    registered = true;
    RegisterRewardsScreensModule();
    RegisterMenusModule();
    RegisterAccountsModule();
    RegisterServicesModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_accounts_screens();
    DesktopProfileChoice::OnProfileWanted += &DesktopSignInDialog::Open;
    // Automatic uploads of the saved-state store wait for this run's reconciliation.
    AccountLink::SetSynchronisedFlag([] { return RemoteDiffResolver::userDataSynchroned; });
}
