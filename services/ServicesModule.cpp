#include "services/ServicesModule.h"

#include <string>

#include "data/DataModule.h"
#include "data/ServiceLink.h"
#include "engine/scene/EngineModule.h"
#include "services/AnalyticsBroadcaster.h"
#include "services/GeneralConfig.h"
#include "services/RemoteConfigContainer.h"

// Generated from the REGISTER_COMPONENT lines of this library.
void RegisterComponentsOf_services();

void RegisterServicesModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDataModule();
    engine::RegisterEngineModule();
    RegisterComponentsOf_services();
    // Game data reports its analytics through the hub and reads the content test variant of the
    // "general" section.
    ServiceLink::SetAnalytics(
        [](const std::string& eventName, const std::string& itemName, float value) {
            AnalyticsBroadcaster::LogCustomEvent(eventName, itemName, value);
        },
        [](const std::string& propertyName, const std::string& propertyValue) {
            AnalyticsBroadcaster::SetUserProperties(propertyName, propertyValue);
        });
    ServiceLink::SetTestVariant([] {
        auto general = RemoteConfigContainer::GetConfig<GeneralConfig>("general");
        return general && general->Enabled ? general->ABTestVariantId : -1;
    });
}
