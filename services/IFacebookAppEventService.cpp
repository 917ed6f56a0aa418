/*
 * Drops app events while no service is installed, so callers can log through Current without first
 * testing whether one is there.
 */
#include "services/IFacebookAppEventService.h"

#include "services/ServiceSlot.h"

namespace {

class Quiet : public IFacebookAppEventService {
public:
    void LogAppEvent(const std::string&, std::optional<float>, const Parameters&) override {}
};

using Slot = ServiceSlot<IFacebookAppEventService, Quiet>;

}  // namespace

IFacebookAppEventService& IFacebookAppEventService::Current() { return Slot::Current(); }
void IFacebookAppEventService::Set(std::shared_ptr<IFacebookAppEventService> service) { Slot::Set(std::move(service)); }
