/*
 * Starts GameAnalytics and translates the hub's calls into its design, resource, error and ad
 * events. Init must get through the service's Initialize before it joins the hub, so no flag is
 * needed later: handlers run only once the service has started. Both currency calls meet in
 * LogResource, and errors pass through SeverityOf. Ad steps are mapped to an action and an ad type
 * by a switch.
 */
#include "services/GameAnalyticsSubscriber.h"

#include <exception>

#include "engine/events/Handler.h"
#include "services/SubscriberErrors.h"

namespace {

using Sub = GameAnalyticsSubscriber;
using GA = IGameAnalyticsService;

}  // namespace

// An error of the start-up keeps the subscriber out of the hub.
AnalyticsBroadcaster::Task GameAnalyticsSubscriber::Init() {
    // Initialize comes before the first registration, so on an exception there is nothing to undo;
    // the task returned carries the error text.
    try {
        GA::Current().Initialize();
    } catch (const std::exception& e) {
        return AB::Task{true, true, e.what()};
    }
    AB::RegisterLogCustomEvent(engine::Bind(this, &Sub::LogCustomEvent));
    AB::DelegateLogEarnVirtualCurrency += engine::Bind(this, &Sub::LogEarnVirtualCurrency);
    AB::DelegateLogSpendVirtualCurrency += engine::Bind(this, &Sub::LogSpendVirtualCurrency);
    AB::DelegateLogCustomError += engine::Bind(this, &Sub::LogCustomError);
    AB::DelegateLogAdEvent += engine::Bind(this, &Sub::LogAdEvent);
    return {};
}

AnalyticsBroadcaster::Task GameAnalyticsSubscriber::Destroy() {
    // Each registration made in Init has its removal here; keep the two lists alike when a handler
    // is added.
    AB::UnRegisterLogCustomEvent(engine::Bind(this, &Sub::LogCustomEvent));
    AB::DelegateLogEarnVirtualCurrency -= engine::Bind(this, &Sub::LogEarnVirtualCurrency);
    AB::DelegateLogSpendVirtualCurrency -= engine::Bind(this, &Sub::LogSpendVirtualCurrency);
    AB::DelegateLogCustomError -= engine::Bind(this, &Sub::LogCustomError);
    AB::DelegateLogAdEvent -= engine::Bind(this, &Sub::LogAdEvent);
    return {};
}

void GameAnalyticsSubscriber::LogCustomEvent(const std::string& eventName, const std::string& itemName, float value,
                                             const AB::NumericParams* additionalNumericParams,
                                             const AB::StringParams* additionalStringParams) {
    RunLoggingErrors(LOG_PREFIX, [&] {
        // The suffix ends every event id of this call. Item "Map01" with the texts x, y, z and w
        // gives "Map01:x:y:z": the first three values in the map's order, without their keys.
        std::string suffix = itemName;
        if (additionalStringParams) {
            int taken = 0;
            for (auto it = additionalStringParams->begin(); it != additionalStringParams->end() && taken < 3;
                 ++it, ++taken)
                suffix += ":" + it->second;
        }
        auto& analytics = GA::Current();
        // The main event goes first and carries the value; with the event "Level_End" the id
        // becomes "Level_End:Main:Map01:x:y:z".
        analytics.NewDesignEvent(eventName + ":Main:" + suffix, value);
        // Each number becomes an event of its own, its key in the place of "Main". The service
        // takes floats, so whole numbers beyond 16777216 may be rounded.
        if (additionalNumericParams)
            for (const auto& [key, number] : *additionalNumericParams)
                analytics.NewDesignEvent(eventName + ":" + key + ":" + suffix, static_cast<float>(number));
    });
}

// Anything but exactly 0 is passed on, negative amounts too.
void GameAnalyticsSubscriber::LogResource(GA::GAResourceFlowType flow, const std::string& itemCategory,
                                          const std::string& itemName, const std::string& virtualCurrencyName,
                                          float value) {
    // NaN is not equal to 0 and so passes this test.
    if (value == 0.0f) return;
    // The argument order changes here: currency and amount go first, then the category as item
    // type and the name as item id.
    RunLoggingErrors(LOG_PREFIX,
                     [&] { GA::Current().NewResourceEvent(flow, virtualCurrencyName, value, itemCategory, itemName); });
}

void GameAnalyticsSubscriber::LogEarnVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                                     const std::string& virtualCurrencyName, float value) {
    LogResource(GA::GAResourceFlowType::Source, itemCategory, itemName, virtualCurrencyName, value);
}

void GameAnalyticsSubscriber::LogSpendVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                                      const std::string& virtualCurrencyName, float value) {
    // The amount is not negated: 50 spent goes out as Sink with 50, and 50 earned as Source with
    // 50.
    LogResource(GA::GAResourceFlowType::Sink, itemCategory, itemName, virtualCurrencyName, value);
}

GA::GAErrorSeverity GameAnalyticsSubscriber::SeverityOf(AB::ErrorSeverity severity) {
    // Translated name by name, not by a cast, so the two enums need not share their numbers. There
    // is no default case; a value outside the list also ends as Undefined.
    switch (severity) {
        case AB::ErrorSeverity::Critical: return GA::GAErrorSeverity::Critical;
        case AB::ErrorSeverity::Debug: return GA::GAErrorSeverity::Debug;
        case AB::ErrorSeverity::Error: return GA::GAErrorSeverity::Error;
        case AB::ErrorSeverity::Info: return GA::GAErrorSeverity::Info;
        case AB::ErrorSeverity::Warning: return GA::GAErrorSeverity::Warning;
        case AB::ErrorSeverity::Undefined: break;
    }
    return GA::GAErrorSeverity::Undefined;
}

void GameAnalyticsSubscriber::LogCustomError(AB::ErrorSeverity severity, const std::string& logMessage) {
    RunLoggingErrors(LOG_PREFIX, [&] { GA::Current().NewErrorEvent(SeverityOf(severity), "CustomError: " + logMessage); });
}

// The maps are not used; the SDK name and placement are both "Default".
void GameAnalyticsSubscriber::LogAdEvent(AB::AdCondition adEvent, const AB::NumericParams*, const AB::StringParams*) {
    // These start values stand unless a case changes them: interstitial steps set only the action,
    // and Interstitial_Completion goes out as Undefined with the type Interstitial.
    GA::GAAdAction action = GA::GAAdAction::Undefined;
    GA::GAAdType type = GA::GAAdType::Interstitial;
    switch (adEvent) {
        case AB::AdCondition::Rewarded_Request:
            action = GA::GAAdAction::Request;
            type = GA::GAAdType::RewardedVideo;
            break;
        case AB::AdCondition::Rewarded_Show:
            action = GA::GAAdAction::Show;
            type = GA::GAAdType::RewardedVideo;
            break;
        case AB::AdCondition::Rewarded_Completion:
            // A completed rewarded ad is reported as the reward being received.
            action = GA::GAAdAction::RewardReceived;
            type = GA::GAAdType::RewardedVideo;
            break;
        case AB::AdCondition::Interstitial_Request: action = GA::GAAdAction::Request; break;
        case AB::AdCondition::Interstitial_Show: action = GA::GAAdAction::Show; break;
        case AB::AdCondition::Interstitial_Completion: break;
    }
    // Not wrapped in RunLoggingErrors, unlike the other handlers here, so an exception reaches the
    // caller.
    GA::Current().NewAdEvent(action, type, "Default", "Default");
}
