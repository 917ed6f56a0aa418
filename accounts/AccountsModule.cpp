#include "accounts/AccountsModule.h"

#include "accounts/RemoteDiffResolver.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "data/AccountLink.h"
#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_accounts();

void RegisterAccountsModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_accounts();
    // The saved-state store asks the authentication service and the reconciliation flag.
    AccountLink::SetAuthentication([]() -> ICloudAuthentication* { return VelmoraFirebaseAuthentication::instance.Get(); });
    AccountLink::SetSynchronisedFlag([] { return RemoteDiffResolver::userDataSynchroned; });
}
