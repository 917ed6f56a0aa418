/*
 * Subscribes to the analytics hub and turns its calls into Firebase events, user properties and
 * crash report messages. Init joins the hub and then starts the dependency check, whose answer
 * runs OnDependencies and, when Available, InitializeFirebase. That sets isFirebaseInitialized,
 * the flag the analytics calls test first, so whatever comes earlier is dropped, not queued.
 * Custom events and ad steps go through SendEvent, earned and spent currency through LogCurrency.
 * Destroy leaves the hub but does not reset the flag.
 */
#include "services/FirebaseAnalyticsSubscriber.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/events/Handler.h"
#include "engine/util/Log.h"
#include "services/ICrashReportService.h"
#include "services/IFirebaseAnalyticsService.h"
#include "services/JsonLine.h"
#include "services/SubscriberErrors.h"
#include "services/VelmoraFirebaseDependencyChecker.h"

namespace {

using Parameter = IFirebaseAnalyticsService::Parameter;
using Sub = FirebaseAnalyticsSubscriber;

// Parameters in the order Firebase gets them: the item, the value, then each map in its order.
template <class Numbers, class Texts>
std::vector<Parameter> EventParameters(const std::string& itemName, float value, const Numbers* numbers,
                                       const Texts* texts) {
    std::vector<Parameter> parameters;
    // Room for the two fixed entries and both maps, where a null map counts as 0: three numbers
    // and no texts give 2 + 3 + 0 = 5.
    parameters.reserve(2 + (numbers ? numbers->size() : 0) + (texts ? texts->size() : 0));
    parameters.push_back({"item_name", itemName});
    parameters.push_back({"value", static_cast<double>(value)});
    if (numbers)
        for (const auto& [key, number] : *numbers) parameters.push_back({key, number});
    if (texts)
        for (const auto& [key, text] : *texts) parameters.push_back({key, text});
    return parameters;
}

// A list of named entries that, like a dictionary, takes each name once.
template <class V>
void AddOnce(std::vector<std::pair<std::string, V>>& entries, const std::string& key, V value) {
    // A linear search keeps the entries in the order they were added, which a sorted map would
    // not; the lists here are short.
    for (const auto& entry : entries)
        if (entry.first == key) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    entries.emplace_back(key, std::move(value));
}

// The default text of a number: no decimals for a whole number ("1500").
std::string NumberText(double number) {
    std::string text;
    JsonLine::AppendNumber(text, number);
    return text;
}

}  // namespace

AnalyticsBroadcaster::Task FirebaseAnalyticsSubscriber::Init() {
    AB::RegisterLogCustomEvent(engine::Bind(this, &Sub::LogCustomEvent));
    AB::DelegateLogEarnVirtualCurrency += engine::Bind(this, &Sub::LogEarnVirtualCurrency);
    AB::DelegateLogSpendVirtualCurrency += engine::Bind(this, &Sub::LogSpendVirtualCurrency);
    AB::DelegateSetUserProperties += engine::Bind(this, &Sub::SetUserProperties);
    AB::DelegateLogCustomError += engine::Bind(this, &Sub::LogCustomError);
    AB::DelegateLogAdEvent += engine::Bind(this, &Sub::LogAdEvent);
    AB::DelegateLogAdRevenue += engine::Bind(this, &Sub::LogAdRevenueEvent);
    // Without a checker no check is started, and the flag stays false unless InitializeFirebase is
    // called directly.
    if (VelmoraFirebaseDependencyChecker* checker = VelmoraFirebaseDependencyChecker::Instance()) {
        // The answer may come after this object is gone, so the callback holds it weakly.
        // weak_from_this gives an empty pointer if no shared_ptr owns the object, and the answer
        // would then be ignored.
        std::weak_ptr<Sub> self = weak_from_this();
        checker->CheckAndFixDependenciesAsync(
            [self](DependencyStatus status) {
                // The locked pointer keeps the subscriber alive until OnDependencies has returned.
                if (auto subscriber = self.lock()) subscriber->OnDependencies(status);
            },
            false);
    }
    // The empty task means only that the hub was joined; the dependency check may still be
    // running.
    return {};
}

AnalyticsBroadcaster::Task FirebaseAnalyticsSubscriber::Destroy() {
    // Mirrors Init line by line: a handler added there needs its removal here, or it would stay
    // registered after Destroy.
    AB::UnRegisterLogCustomEvent(engine::Bind(this, &Sub::LogCustomEvent));
    AB::DelegateLogEarnVirtualCurrency -= engine::Bind(this, &Sub::LogEarnVirtualCurrency);
    AB::DelegateLogSpendVirtualCurrency -= engine::Bind(this, &Sub::LogSpendVirtualCurrency);
    AB::DelegateSetUserProperties -= engine::Bind(this, &Sub::SetUserProperties);
    AB::DelegateLogCustomError -= engine::Bind(this, &Sub::LogCustomError);
    AB::DelegateLogAdEvent -= engine::Bind(this, &Sub::LogAdEvent);
    AB::DelegateLogAdRevenue -= engine::Bind(this, &Sub::LogAdRevenueEvent);
    return {};
}

void FirebaseAnalyticsSubscriber::OnDependencies(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        InitializeFirebase();
        return;
    }
    // Any other status leaves the flag false, so analytics calls go on being dropped while errors
    // still reach the crash reports.
    engine::Log::Error(std::string(LOG_PREFIX) + "Firebase could not resolve all Firebase dependencies: " +
                       ToString(status));
}

AnalyticsBroadcaster::Task FirebaseAnalyticsSubscriber::InitializeFirebase() {
    engine::Log::Info(std::string(LOG_PREFIX) + "Analytics initialized.");
    try {
        IFirebaseAnalyticsService::Current().SetAnalyticsCollectionEnabled(true);
    } catch (const std::exception& e) {
        // A failure leaves before the flag is set, so no event is sent to an analytics service
        // that refused to start.
        return AB::Task{true, true, e.what()};
    }
    // Set only after collection was switched on without an exception; from here on the analytics
    // calls pass their first test.
    isFirebaseInitialized = true;
    return {};
}

void FirebaseAnalyticsSubscriber::SendEvent(const std::string& eventName, const std::string& itemName, float value,
                                            const AB::NumericParams* numbers, const AB::StringParams* texts) {
    // Catches nothing itself: LogCustomEvent wraps this call in RunLoggingErrors, while LogAdEvent
    // lets an exception through to the hub.
    IFirebaseAnalyticsService::Current().LogEvent(eventName, EventParameters(itemName, value, numbers, texts));
}

void FirebaseAnalyticsSubscriber::LogCustomEvent(const std::string& eventName, const std::string& itemName,
                                                 float value, const AB::NumericParams* additionalNumericParams,
                                                 const AB::StringParams* additionalStringParams) {
    if (!isFirebaseInitialized) return;
    RunLoggingErrors(LOG_PREFIX, [&] { SendEvent(eventName, itemName, value, additionalNumericParams, additionalStringParams); });
}

void FirebaseAnalyticsSubscriber::LogCurrency(const char* firebaseEvent, const std::string& itemCategory,
                                              const std::string& itemName, const std::string& virtualCurrencyName,
                                              float value) {
    // Written as a negated comparison so that NaN is dropped along with 0 and negative amounts:
    // 0.5 is sent, while 0, -5 and NaN are not.
    if (!isFirebaseInitialized || !(value > 0.0f)) return;
    RunLoggingErrors(LOG_PREFIX, [&] {
        // Currency events have their own parameter list, with the category first, and so do not
        // use EventParameters.
        IFirebaseAnalyticsService::Current().LogEvent(firebaseEvent, {{"item_category", itemCategory},
                                                                      {"item_name", itemName},
                                                                      {"virtual_currency_name", virtualCurrencyName},
                                                                      {"value", static_cast<double>(value)}});
    });
}

void FirebaseAnalyticsSubscriber::LogEarnVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                                         const std::string& virtualCurrencyName, float value) {
    LogCurrency("earn_virtual_currency", itemCategory, itemName, virtualCurrencyName, value);
}

void FirebaseAnalyticsSubscriber::LogSpendVirtualCurrency(const std::string& itemCategory, const std::string& itemName,
                                                          const std::string& virtualCurrencyName, float value) {
    // A spent amount must come in as a positive number; the event name alone tells the direction,
    // and LogCurrency would drop -50.
    LogCurrency("spend_virtual_currency", itemCategory, itemName, virtualCurrencyName, value);
}

// An error here only fails the hub's task (the hub notes it); it is not caught.
void FirebaseAnalyticsSubscriber::LogAdEvent(AB::AdCondition adEvent, const AB::NumericParams* additionalNumericParams,
                                             const AB::StringParams* additionalStringParams) {
    if (!isFirebaseInitialized) return;
    // The step's name becomes the event name; the item and the value 1 are the same for all steps,
    // so summing the values counts the steps.
    SendEvent(AB::NameOf(adEvent), "Ad_Event", 1.0f, additionalNumericParams, additionalStringParams);
}

// A caller's key equal to a fixed one fails the whole report: nothing is sent.
void FirebaseAnalyticsSubscriber::LogAdRevenueEvent(const std::string& adPlatform, const std::string& adSource,
                                                    const std::string& adUnit, const std::string& adFormat,
                                                    const std::string&, const std::string&, const std::string&,
                                                    float value, const AB::NumericParams* additionalNumericParams,
                                                    const AB::StringParams* additionalStringParams) {
    if (!isFirebaseInitialized) return;
    // The fixed texts go in first, so a caller's "currency" meets the existing entry and AddOnce
    // throws. A vector keeps this order for the event.
    std::vector<std::pair<std::string, std::string>> texts = {{"ad_platform", adPlatform},
                                                              {"ad_source", adSource},
                                                              {"ad_unit_name", adUnit},
                                                              {"ad_format", adFormat},
                                                              {"currency", "USD"}};
    if (additionalStringParams)
        for (const auto& [key, text] : *additionalStringParams) AddOnce(texts, key, text);
    // Numbers are checked against numbers only: a caller's numeric "value" throws, but a numeric
    // "currency" does not clash with the text of that name.
    std::vector<std::pair<std::string, double>> numbers = {{"value", static_cast<double>(value)}};
    if (additionalNumericParams)
        for (const auto& [key, number] : *additionalNumericParams) AddOnce(numbers, key, number);
    // Both lists are complete before the service is used, so a duplicate key stops the report
    // before either event has gone out.
    auto& analytics = IFirebaseAnalyticsService::Current();
    // The same parameters go out under both names. Without extra maps that is 2 + 1 + 5 = 8
    // parameters each. If the first call throws, the second event is not sent, and the exception
    // reaches the caller.
    for (const char* eventName : {"ad_impression", "custom_ad_impression"})
        analytics.LogEvent(eventName, EventParameters("Ad_Revenue", value, &numbers, &texts));
}

// Sent before the dependency check has answered too.
void FirebaseAnalyticsSubscriber::LogCustomError(AB::ErrorSeverity severity, const std::string& logMessage) {
    // The severity is put in front of the text, as the crash report's Log takes a single string.
    RunLoggingErrors(LOG_PREFIX, [&] { ICrashReportService::Current().Log(std::string(AB::NameOf(severity)) + ": " + logMessage); });
}

void FirebaseAnalyticsSubscriber::SetUserProperties(const AB::StringParams* additionalStringParams,
                                                    const AB::NumericParams* additionalNumericParams) {
    if (!isFirebaseInitialized) return;
    // Texts are set before numbers, so a key found in both maps is set twice, the number last. An
    // exception ends the run and skips the properties that remain.
    RunLoggingErrors(LOG_PREFIX, [&] {
        auto& analytics = IFirebaseAnalyticsService::Current();
        if (additionalStringParams)
            for (const auto& [key, text] : *additionalStringParams) analytics.SetUserProperty(key, text);
        // User properties are texts, so numbers are converted first: 1500 is set as "1500".
        if (additionalNumericParams)
            for (const auto& [key, number] : *additionalNumericParams) analytics.SetUserProperty(key, NumberText(number));
    });
}
