#include "accounts/AccountsModule.h"

#include "accounts/FirebaseStorageService.h"
#include "accounts/ICloudBackend.h"
#include "accounts/VelmoraFirebaseAuthentication.h"
#include "data/AccountLink.h"
#include "data/DataModule.h"
#include "engine/scene/EngineModule.h"
#include "services/ServicesModule.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_accounts();

void RegisterAccountsModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterServicesModule();
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_accounts();
    // The saved-state store asks the authentication service and for a record store bound to the
    // signed-in user over the installed cloud; the reconciliation flag comes with the sign-in flow.
    AccountLink::SetAuthentication([]() -> ICloudAuthentication* { return VelmoraFirebaseAuthentication::instance.Get(); });
    AccountLink::SetStorageMaker([](std::shared_ptr<FirebaseUser> user) -> std::shared_ptr<IStorageService> {
        return std::make_shared<FirebaseStorageService>(user, ICloudBackend::Current().Database(*user));
    });
}
