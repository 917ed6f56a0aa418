#pragma once
// Passes custom events, currency movements and ad steps of the analytics hub on to the social
// network as app events: one "<event>_Main" event with the item, then one "<event>_<key>"
// event per number. It forwards from Init on, whether or not the social network has started.
#include <string>

#include "services/AnalyticsBroadcaster.h"

class FacebookAnalyticsSubscriber {
public:
    using AB = AnalyticsBroadcaster;
    static constexpr const char* LOG_PREFIX = "FacebookAnalyticsSubscriber: ";

    virtual ~FacebookAnalyticsSubscriber() = default;

    AB::Task Init();
    AB::Task Destroy();

    void LogCustomEvent(const std::string& eventName, const std::string& itemName, float value,
                        const AB::NumericParams* additionalNumericParams, const AB::StringParams* additionalStringParams);
    void LogEarnVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                const std::string& virtualCurrencyName, float value);
    void LogSpendVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                 const std::string& virtualCurrencyName, float value);
    void LogAdEvent(AB::AdCondition adEvent, const AB::NumericParams* additionalNumericParams,
                    const AB::StringParams* additionalStringParams);

private:
    void SendEvents(const std::string& eventName, const std::string& itemName, float value,
                    const AB::NumericParams* numbers, const AB::StringParams* texts);
    void LogCurrency(const char* appEvent, const std::string& itemCategory, const std::string& itemName,
                     const std::string& virtualCurrencyName, float value);
};
