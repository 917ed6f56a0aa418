#pragma once
// Starts GameAnalytics and passes custom events, currency movements, errors and ad steps of
// the analytics hub on to it as design, resource, error and ad events: "<event>:Main:<item>"
// (with the first three text values appended) and "<event>:<key>:<item>" per number.
#include <string>

#include "services/AnalyticsBroadcaster.h"
#include "services/IGameAnalyticsService.h"

class GameAnalyticsSubscriber {
public:
    using AB = AnalyticsBroadcaster;
    static constexpr const char* LOG_PREFIX = "GameAnalyticsSubscriber: ";

    virtual ~GameAnalyticsSubscriber() = default;

    AB::Task Init();
    AB::Task Destroy();

    void LogCustomEvent(const std::string& eventName, const std::string& itemName, float value,
                        const AB::NumericParams* additionalNumericParams, const AB::StringParams* additionalStringParams);
    void LogEarnVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                const std::string& virtualCurrencyName, float value);
    void LogSpendVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                 const std::string& virtualCurrencyName, float value);
    void LogCustomError(AB::ErrorSeverity severity, const std::string& logMessage);
    void LogAdEvent(AB::AdCondition adEvent, const AB::NumericParams* additionalNumericParams,
                    const AB::StringParams* additionalStringParams);

    // The service's severity of the same name as the game's.
    static IGameAnalyticsService::GAErrorSeverity SeverityOf(AB::ErrorSeverity severity);

private:
    void LogResource(IGameAnalyticsService::GAResourceFlowType flow, const std::string& itemCategory,
                     const std::string& itemName, const std::string& virtualCurrencyName, float value);
};
