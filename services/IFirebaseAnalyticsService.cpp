/*
 * Drops events, user properties and the collection switch while no service is installed. Nothing
 * is stored, so a property or switch set that early is not passed on to a service installed later.
 */
#include "services/IFirebaseAnalyticsService.h"

#include "services/ServiceSlot.h"

namespace {

class Quiet : public IFirebaseAnalyticsService {
public:
    void LogEvent(const std::string&, const std::vector<Parameter>&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
};

using Slot = ServiceSlot<IFirebaseAnalyticsService, Quiet>;

}  // namespace

IFirebaseAnalyticsService& IFirebaseAnalyticsService::Current() { return Slot::Current(); }
void IFirebaseAnalyticsService::Set(std::shared_ptr<IFirebaseAnalyticsService> service) { Slot::Set(std::move(service)); }
