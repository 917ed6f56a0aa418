/*
 * Discards GameAnalytics calls while no service is installed, and turns the event enums into text.
 * The NameOf functions are static, so they work without a service.
 */
#include "services/IGameAnalyticsService.h"

#include "services/ServiceSlot.h"

namespace {

class Quiet : public IGameAnalyticsService {
public:
    // Leaves no trace: a service installed afterwards does not learn that Initialize was called.
    void Initialize() override {}
    void NewDesignEvent(const std::string&, float) override {}
    void NewResourceEvent(GAResourceFlowType, const std::string&, float, const std::string&,
                          const std::string&) override {}
    void NewErrorEvent(GAErrorSeverity, const std::string&) override {}
    void NewAdEvent(GAAdAction, GAAdType, const std::string&, const std::string&) override {}
};

using Slot = ServiceSlot<IGameAnalyticsService, Quiet>;

}  // namespace

IGameAnalyticsService& IGameAnalyticsService::Current() { return Slot::Current(); }
void IGameAnalyticsService::Set(std::shared_ptr<IGameAnalyticsService> service) { Slot::Set(std::move(service)); }

const char* IGameAnalyticsService::NameOf(GAResourceFlowType value) {
    // Anything other than Source reads as Sink, even a number outside the enum.
    return value == GAResourceFlowType::Source ? "Source" : "Sink";
}

const char* IGameAnalyticsService::NameOf(GAErrorSeverity value) {
    switch (value) {
        case GAErrorSeverity::Debug: return "Debug";
        case GAErrorSeverity::Info: return "Info";
        case GAErrorSeverity::Warning: return "Warning";
        case GAErrorSeverity::Error: return "Error";
        case GAErrorSeverity::Critical: return "Critical";
        // Leaves the switch to share the return below with numbers outside the enum, such as a
        // cast 9. Having no default case lets compilers warn when a new severity is not handled.
        case GAErrorSeverity::Undefined: break;
    }
    return "Undefined";
}

const char* IGameAnalyticsService::NameOf(GAAdAction value) {
    switch (value) {
        case GAAdAction::Show: return "Show";
        case GAAdAction::RewardReceived: return "RewardReceived";
        case GAAdAction::Request: return "Request";
        case GAAdAction::Undefined: break;
    }
    return "Undefined";
}

const char* IGameAnalyticsService::NameOf(GAAdType value) {
    // This enum has no Undefined, so a value that is not RewardedVideo gives "Interstitial"; a
    // third ad type would need its own test.
    return value == GAAdType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}
