/*
 * Passes the analytics hub's events on to the Facebook app-event service. Init registers four
 * handlers with the hub and Destroy takes the same four off. Custom and ad events go through
 * SendEvents, which splits one hub event into several app events, while earned and spent currency
 * share LogCurrency and send one each. Custom and currency events run inside RunLoggingErrors; ad
 * events let an error out to the hub.
 */
#include "services/FacebookAnalyticsSubscriber.h"

#include <stdexcept>

#include "engine/events/Handler.h"
#include "services/IFacebookAppEventService.h"
#include "services/SubscriberErrors.h"

namespace {

using Sub = FacebookAnalyticsSubscriber;
using Parameters = IFacebookAppEventService::Parameters;

// App-event parameters take each name once, like the SDK's dictionary.
void AddOnce(Parameters& parameters, const std::string& key, const std::string& value) {
    // A plain search through the list, which keeps the parameters in the order they were added; a
    // repeated name throws and leaves the list unchanged.
    for (const auto& entry : parameters)
        if (entry.first == key) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    parameters.emplace_back(key, value);
}

}  // namespace

// The handlers carry this object, so each one added here needs its counterpart in Destroy before
// the object goes away.
AnalyticsBroadcaster::Task FacebookAnalyticsSubscriber::Init() {
    AB::RegisterLogCustomEvent(engine::Bind(this, &Sub::LogCustomEvent));
    AB::DelegateLogEarnVirtualCurrency += engine::Bind(this, &Sub::LogEarnVirtualCurrency);
    AB::DelegateLogSpendVirtualCurrency += engine::Bind(this, &Sub::LogSpendVirtualCurrency);
    AB::DelegateLogAdEvent += engine::Bind(this, &Sub::LogAdEvent);
    return {};
}

// Bind makes new handlers here, so removal depends on the same object and method as in Init; a
// changed pair there must be changed here too.
AnalyticsBroadcaster::Task FacebookAnalyticsSubscriber::Destroy() {
    AB::UnRegisterLogCustomEvent(engine::Bind(this, &Sub::LogCustomEvent));
    AB::DelegateLogEarnVirtualCurrency -= engine::Bind(this, &Sub::LogEarnVirtualCurrency);
    AB::DelegateLogSpendVirtualCurrency -= engine::Bind(this, &Sub::LogSpendVirtualCurrency);
    AB::DelegateLogAdEvent -= engine::Bind(this, &Sub::LogAdEvent);
    return {};
}

// 1 + (number of numbers) app events, all with the item and every text; an error stops the rest.
void FacebookAnalyticsSubscriber::SendEvents(const std::string& eventName, const std::string& itemName, float value,
                                             const AB::NumericParams* numbers, const AB::StringParams* texts) {
    // The item takes "fb_description" first, so a text parameter of that name throws. This happens
    // before the first app event, and nothing of the event is sent.
    Parameters parameters{{"fb_description", itemName}};
    if (texts)
        for (const auto& [key, text] : *texts) AddOnce(parameters, key, text);
    auto& appEvents = IFacebookAppEventService::Current();
    // With the event "Level", value 1 and the numbers score 10 and moves 3, this sends Level_Main
    // with 1, and the loop sends Level_score with 10 and Level_moves with 3.
    appEvents.LogAppEvent(eventName + "_Main", value, parameters);
    // Null means no numbers, and the main event goes out alone. The cast to float keeps whole
    // numbers exact up to 16,777,216; larger ones may be rounded.
    if (numbers)
        for (const auto& [key, number] : *numbers)
            appEvents.LogAppEvent(eventName + "_" + key, static_cast<float>(number), parameters);
}

void FacebookAnalyticsSubscriber::LogCustomEvent(const std::string& eventName, const std::string& itemName,
                                                 float value, const AB::NumericParams* additionalNumericParams,
                                                 const AB::StringParams* additionalStringParams) {
    // An error midway does not take back the app events already sent.
    RunLoggingErrors(LOG_PREFIX, [&] { SendEvents(eventName, itemName, value, additionalNumericParams, additionalStringParams); });
}

void FacebookAnalyticsSubscriber::LogCurrency(const char* appEvent, const std::string& itemCategory,
                                              const std::string& itemName, const std::string& virtualCurrencyName,
                                              float value) {
    // Refuses zero, negative amounts and NaN, for which the comparison is false; no app event is
    // sent and nothing is logged.
    if (!(value > 0.0f)) return;
    RunLoggingErrors(LOG_PREFIX, [&] {
        IFacebookAppEventService::Current().LogAppEvent(appEvent, value,
                                                        {{"fb_content_type", itemCategory},
                                                         {"fb_description", itemName},
                                                         {"Virtual_Currency_Name", virtualCurrencyName}});
    });
}

void FacebookAnalyticsSubscriber::LogEarnVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                                         const std::string& virtualCurrencyName, float value) {
    LogCurrency("Earn_Virtual_Currency", itemCategory, itemName, virtualCurrencyName, value);
}

// Spending is reported as a positive amount and the event name tells the direction: 50 coins spent
// go out as 50, while -50 would be dropped by LogCurrency.
void FacebookAnalyticsSubscriber::LogSpendVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                                          const std::string& virtualCurrencyName, float value) {
    LogCurrency("Spend_Virtual_Currency", itemCategory, itemName, virtualCurrencyName, value);
}

// An error here only fails the hub's task (the hub notes it); it is not caught.
void FacebookAnalyticsSubscriber::LogAdEvent(AB::AdCondition adEvent, const AB::NumericParams* additionalNumericParams,
                                             const AB::StringParams* additionalStringParams) {
    // The main event carries the value 1, so a sum over the values counts the ad events. The
    // condition's name becomes the event name, and "Ad_Event" fills the item's place.
    SendEvents(AB::NameOf(adEvent), "Ad_Event", 1.0f, additionalNumericParams, additionalStringParams);
}
