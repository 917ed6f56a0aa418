/*
 * Makes InMemoryRemoteConfig the default service, so defaults can be set and read back before
 * another one is installed.
 */
#include "services/IRemoteConfigService.h"

#include "services/InMemoryRemoteConfig.h"
#include "services/ServiceSlot.h"

namespace {
using Slot = ServiceSlot<IRemoteConfigService, InMemoryRemoteConfig>;
}  // namespace

IRemoteConfigService& IRemoteConfigService::Current() { return Slot::Current(); }
void IRemoteConfigService::Set(std::shared_ptr<IRemoteConfigService> service) { Slot::Set(std::move(service)); }
