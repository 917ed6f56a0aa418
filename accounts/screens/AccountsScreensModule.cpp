#include "accounts/screens/AccountsScreensModule.h"

#include "accounts/AccountsModule.h"
#include "accounts/DesktopProfiles.h"
#include "accounts/screens/DesktopSignInDialog.h"
#include "engine/scene/EngineModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_accounts_screens();

void RegisterAccountsScreensModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAccountsModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_accounts_screens();
    DesktopProfileChoice::OnProfileWanted += &DesktopSignInDialog::Open;
}
